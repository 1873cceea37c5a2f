// A gzip file written on a thread of its own: the writer hands over filled blocks and goes on laying
// out records while zlib compresses the blocks before them, so a write costs about what
// compressing costs instead of compressing plus laying out.
#pragma once

#include <zlib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class BackgroundGzip {
 public:
  // Starts the thread; the file stays the caller's to close once Finish has returned.
  explicit BackgroundGzip(gzFile file);
  // Finishes what was handed over (as Finish) if Finish was not called.
  ~BackgroundGzip();
  BackgroundGzip(const BackgroundGzip&) = delete;
  BackgroundGzip& operator=(const BackgroundGzip&) = delete;

  // Takes the block's bytes to be written in turn and leaves the block empty for refilling (its
  // capacity may come from a block written earlier). Waits while many blocks are still queued, so
  // memory stays bounded. Does nothing once a write failed.
  void Submit(std::string& block);

  // 0 while every write has succeeded, else the contract-file status of the first failure.
  int Status();

  // Waits until every block handed over is written and ends the thread; gives Status().
  int Finish();

 private:
  // How many blocks may wait: enough to keep the compressor busy, few enough to bound memory.
  static constexpr std::size_t kMaxQueued = 4;

  void Run();

  gzFile m_file;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::string> m_queue;
  std::vector<std::string> m_spare;  // written blocks kept for their capacity
  bool m_bDone = false;              // no more blocks will come
  int m_nStatus = 0;
  std::thread m_thread;
};
