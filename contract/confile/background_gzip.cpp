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
  m_queue.EndPushing();
  if (m_thread.joinable()) m_thread.join();
  return Status();
}

void BackgroundGzip::Run() {
  std::string block;
  while (m_queue.Pop(block)) {
    const auto nSize = static_cast<unsigned>(block.size());
    if (gzwrite(m_file, block.data(), nSize) == static_cast<int>(nSize)) continue;
    m_nStatus = ConWriteStatusOf(ZlibError(m_file));
    m_queue.Abandon();
    return;
  }
}

BackgroundGunzip::BackgroundGunzip(gzFile file, std::size_t nBlockSize)
    : m_file(file), m_thread([this, nBlockSize] { Run(nBlockSize); }) {}

BackgroundGunzip::~BackgroundGunzip() {
  m_queue.Abandon();
  if (m_thread.joinable()) m_thread.join();
}

void BackgroundGunzip::Run(std::size_t nBlockSize) {
  std::string block;
  for (;;) {
    block.resize(nBlockSize);
    const int n = gzread(m_file, block.data(), static_cast<unsigned>(nBlockSize));
    if (n <= 0) {
      m_nStatus = ConReadStatusOf(ZlibError(m_file));
      break;
    }
    block.resize(static_cast<std::size_t>(n));
    if (!m_queue.Push(block)) return;
  }
  m_queue.EndPushing();
}
