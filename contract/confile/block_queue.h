// Blocks of bytes handed from one thread to another through a short queue: the contract file is
// compressed or decompressed on a thread of its own while the records are laid out or read.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class BlockQueue {
 public:
  // At most nMaxQueued blocks wait at a time, which bounds the memory in flight.
  explicit BlockQueue(std::size_t nMaxQueued) : m_nMaxQueued(nMaxQueued) {}

  // Producer: queues the block's bytes, waiting for room (once the queue is full, until it is
  // half empty), and leaves the block empty (with the capacity of a block already taken, when there is
  // one). False, and the block emptied, once the consumer has given up.
  bool Push(std::string& block);
  // Producer: no more blocks will come.
  void EndPushing();

  // Consumer: the next block, waiting for one; its previous contents' capacity is recycled. False
  // once the producer has ended and every block was taken.
  bool Pop(std::string& block);
  // Consumer: wants no more blocks; a waiting or later Push returns false.
  void Abandon();

 private:
  std::size_t RefillLevel() const { return m_nMaxQueued / 2; }

  const std::size_t m_nMaxQueued;
  std::mutex m_mutex;
  std::condition_variable m_roomFreed;
  std::condition_variable m_blockQueued;
  std::deque<std::string> m_queue;
  std::vector<std::string> m_spare;
  bool m_bEnded = false;
  bool m_bAbandoned = false;
  // Each side is woken only while it waits, so a hand-off between two busy threads costs no call
  // into the kernel.
  bool m_bProducerWaiting = false;
  bool m_bConsumerWaiting = false;
};
