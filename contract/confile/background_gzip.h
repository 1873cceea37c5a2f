// A gzip file written or read on a thread of its own, so that laying out or reading the records
// overlaps compressing or decompressing the blocks next to them: a write costs about what
// compressing costs, a read about what building the records costs.
#pragma once

#include <zlib.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

#include "contract/confile/block_queue.h"

// How many blocks may wait between the two threads: enough to keep both busy while the one that
// waited is woken (on a busy machine that takes as long as a block or two), few enough to bound
// the memory in flight.
inline constexpr std::size_t kGzipBlocksInFlight = 8;

class BackgroundGzip {
 public:
  // Starts the thread; the file stays the caller's to close once Finish has returned.
  explicit BackgroundGzip(gzFile file);
  // Finishes what was handed over (as Finish) if Finish was not called.
  ~BackgroundGzip();
  BackgroundGzip(const BackgroundGzip&) = delete;
  BackgroundGzip& operator=(const BackgroundGzip&) = delete;

  // Takes the block's bytes to be written in turn and leaves the block empty for refilling. Waits
  // while several blocks are still queued. Does nothing once a write failed.
  void Submit(std::string& block) { m_queue.Push(block); }

  // 0 while every write has succeeded, else the contract-file status of the first failure.
  int Status() const { return m_nStatus.load(); }

  // Waits until every block handed over is written and ends the thread; gives Status().
  int Finish();

 private:
  void Run();

  gzFile m_file;
  BlockQueue m_queue{kGzipBlocksInFlight};
  std::atomic<int> m_nStatus{0};
  std::thread m_thread;
};

class BackgroundGunzip {
 public:
  // Reads the first block of nBlockSize bytes and starts reading ahead; the file stays the caller's
  // to close once this is gone.
  BackgroundGunzip(gzFile file, std::size_t nBlockSize);
  // Stops reading ahead and ends the thread.
  ~BackgroundGunzip();
  BackgroundGunzip(const BackgroundGunzip&) = delete;
  BackgroundGunzip& operator=(const BackgroundGunzip&) = delete;

  // The next block of decompressed bytes; false at the end of the stream or after a failed read.
  bool Next(std::string& block) { return m_queue.Pop(block); }

  // Once Next has given false: 0 for the end of a sound stream, else the contract-file status.
  int Status() const { return m_nStatus.load(); }

 private:
  // The next block of the stream; false at its end or on a failed read, which sets the status.
  bool ReadBlock(std::string& block, std::size_t nBlockSize);
  void Run(std::size_t nBlockSize);

  gzFile m_file;
  BlockQueue m_queue{kGzipBlocksInFlight};
  std::atomic<int> m_nStatus{0};
  std::thread m_thread;
};
