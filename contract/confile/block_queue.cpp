#include "contract/confile/block_queue.h"

#include <utility>

bool BlockQueue::Push(std::string& block) {
  std::unique_lock lock(m_mutex);
  if (m_queue.size() >= m_nMaxQueued) {
    // A full queue is refilled once it has half drained: a wake-up per half queueful rather than
    // per block, and the other half keeps the consumer busy while the producer gets going again.
    m_bProducerWaiting = true;
    m_roomFreed.wait(lock, [this] { return m_queue.size() <= RefillLevel() || m_bAbandoned; });
    m_bProducerWaiting = false;
  }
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
  if (m_bConsumerWaiting) m_blockQueued.notify_one();
  return true;
}

void BlockQueue::EndPushing() {
  const std::lock_guard lock(m_mutex);
  m_bEnded = true;
  m_blockQueued.notify_one();
}

bool BlockQueue::Pop(std::string& block) {
  std::unique_lock lock(m_mutex);
  block.clear();
  if (block.capacity() > 0) m_spare.push_back(std::move(block));
  if (m_queue.empty() && !m_bEnded && !m_bAbandoned) {
    m_bConsumerWaiting = true;
    m_blockQueued.wait(lock, [this] { return !m_queue.empty() || m_bEnded || m_bAbandoned; });
    m_bConsumerWaiting = false;
  }
  if (m_queue.empty() || m_bAbandoned) return false;
  block = std::move(m_queue.front());
  m_queue.pop_front();
  if (m_bProducerWaiting && m_queue.size() <= RefillLevel()) m_roomFreed.notify_one();
  return true;
}

void BlockQueue::Abandon() {
  const std::lock_guard lock(m_mutex);
  m_bAbandoned = true;
  m_queue.clear();
  m_roomFreed.notify_one();
}
