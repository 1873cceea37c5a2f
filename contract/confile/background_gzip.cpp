#include "contract/confile/background_gzip.h"

#include <utility>

#include "contract/confile/con_status.h"

BackgroundGzip::BackgroundGzip(gzFile file) : m_file(file), m_thread([this] { Run(); }) {}

BackgroundGzip::~BackgroundGzip() { Finish(); }

void BackgroundGzip::Submit(std::string& block) {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_queue.size() < kMaxQueued || m_nStatus != 0; });
  if (m_nStatus != 0) {
    block.clear();
    return;
  }
  m_queue.push_back(std::move(block));
  block.clear();
  if (!m_spare.empty()) {
    block = std::move(m_spare.back());
    m_spare.pop_back();
  }
  m_changed.notify_all();
}

int BackgroundGzip::Status() {
  const std::lock_guard lock(m_mutex);
  return m_nStatus;
}

int BackgroundGzip::Finish() {
  {
    const std::lock_guard lock(m_mutex);
    m_bDone = true;
  }
  m_changed.notify_all();
  if (m_thread.joinable()) m_thread.join();
  return m_nStatus;
}

void BackgroundGzip::Run() {
  for (;;) {
    std::string block;
    {
      std::unique_lock lock(m_mutex);
      m_changed.wait(lock, [this] { return !m_queue.empty() || m_bDone; });
      if (m_queue.empty()) return;
      block = std::move(m_queue.front());
      m_queue.pop_front();
    }
    const auto nSize = static_cast<unsigned>(block.size());
    int nStatus = 0;
    if (gzwrite(m_file, block.data(), nSize) != static_cast<int>(nSize)) {
      int nError = Z_OK;
      gzerror(m_file, &nError);
      nStatus = ConWriteStatusOf(nError);
    }
    const std::lock_guard lock(m_mutex);
    if (nStatus != 0) {
      m_nStatus = nStatus;
      m_queue.clear();
    }
    block.clear();
    m_spare.push_back(std::move(block));
    m_changed.notify_all();
  }
}
