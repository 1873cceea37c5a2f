#include "contract/confile/block_queue.h"

#include <utility>

bool BlockQueue::Push(std::string& block) {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_queue.size() < m_nMaxQueued || m_bAbandoned; });
  if (m_bAbandoned) {
    block.clear();
    return false;
  }
  m_queue.push_back(std::move(block));
  block.clear();
  if (!m_spare.empty()) {
    block = std::move(m_spare.back());
    m_spare.pop_back();
  }
  m_changed.notify_all();
  return true;
}

void BlockQueue::EndPushing() {
  const std::lock_guard lock(m_mutex);
  m_bEnded = true;
  m_changed.notify_all();
}

bool BlockQueue::Pop(std::string& block) {
  std::unique_lock lock(m_mutex);
  block.clear();
  if (block.capacity() > 0) m_spare.push_back(std::move(block));
  m_changed.wait(lock, [this] { return !m_queue.empty() || m_bEnded || m_bAbandoned; });
  if (m_queue.empty() || m_bAbandoned) return false;
  block = std::move(m_queue.front());
  m_queue.pop_front();
  m_changed.notify_all();
  return true;
}

void BlockQueue::Abandon() {
  const std::lock_guard lock(m_mutex);
  m_bAbandoned = true;
  m_queue.clear();
  m_changed.notify_all();
}
