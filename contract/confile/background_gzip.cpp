/*
 * Runs zlib's blocking reads and writes on a worker thread that shares a bounded queue and an
 * atomic status with its owner. Writing ends by closing the queue and joining; reading ends by
 * abandoning it.
 */
#include "contract/confile/background_gzip.h"

#include "contract/confile/con_status.h"

namespace {

int ZlibError(gzFile file) {
  int nError = Z_OK;
  gzerror(file, &nError);
  return nError;
}

}  // namespace

BackgroundGzip::BackgroundGzip(gzFile file) : m_file(file), m_thread([this] { Run(); }) {}

BackgroundGzip::~BackgroundGzip() { Finish(); }

int BackgroundGzip::Finish() {
  // The queue must be ended before the join, or the worker would wait in Pop forever. The joinable
  // check lets the destructor call this again.
  m_queue.EndPushing();
  if (m_thread.joinable()) m_thread.join();
  return Status();
}

void BackgroundGzip::Run() {
  std::string block;
  while (m_queue.Pop(block)) {
    const auto nSize = static_cast<unsigned>(block.size());
    if (gzwrite(m_file, block.data(), nSize) == static_cast<int>(nSize)) continue;
    // Set before Abandon, so a producer released by it already finds the failure.
    m_nStatus = ConWriteStatusOf(ZlibError(m_file));
    m_queue.Abandon();
    return;
  }
}

BackgroundGunzip::BackgroundGunzip(gzFile file, std::size_t nBlockSize) : m_file(file) {
  // The first block is read here: the reader needs it at once, and a new thread takes longer than
  // that to start on a busy machine.
  std::string block;
  if (!ReadBlock(block, nBlockSize)) {
    m_queue.EndPushing();
    return;
  }
  m_queue.Push(block);
  m_thread = std::thread([this, nBlockSize] { Run(nBlockSize); });
}

BackgroundGunzip::~BackgroundGunzip() {
  // Frees a worker waiting on a full queue, which the join would otherwise wait for endlessly.
  m_queue.Abandon();
  if (m_thread.joinable()) m_thread.join();
}

bool BackgroundGunzip::ReadBlock(std::string& block, std::size_t nBlockSize) {
  block.resize(nBlockSize);
  const int n = gzread(m_file, block.data(), static_cast<unsigned>(nBlockSize));
  if (n <= 0) {
    m_nStatus = ConReadStatusOf(ZlibError(m_file));
    return false;
  }
  block.resize(static_cast<std::size_t>(n));
  return true;
}

void BackgroundGunzip::Run(std::size_t nBlockSize) {
  std::string block;
  while (ReadBlock(block, nBlockSize)) {
    if (!m_queue.Push(block)) return;
  }
  m_queue.EndPushing();
}
