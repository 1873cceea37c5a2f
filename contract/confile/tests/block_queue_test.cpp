/*
 * Runs a producer thread against a consumer on a small queue, once up to the normal end of pushing
 * and once with the consumer giving up midway.
 */
#include "contract/confile/block_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(BlockQueue, BlocksArriveInOrderAndTheEndIsSeen) {
  BlockQueue queue(2);
  std::thread producer([&queue] {
    for (int i = 0; i < 100; ++i) {
      std::string block = "block " + std::to_string(i);
      ASSERT_TRUE(queue.Push(block));
      EXPECT_TRUE(block.empty());
    }
    queue.EndPushing();
  });
  std::vector<std::string> received;
  std::string block;
  while (queue.Pop(block)) received.push_back(block);
  producer.join();
  ASSERT_EQ(received.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(received[static_cast<std::size_t>(i)], "block " + std::to_string(i));
  // The end is lasting: a Pop after it returns false again instead of waiting for a block.
  EXPECT_FALSE(queue.Pop(block));
}

TEST(BlockQueue, AConsumerThatGivesUpReleasesAWaitingProducer) {
  // The reader stops at a bad record while the decompressor is still reading ahead: the
  // decompressor must not wait for room forever.
  BlockQueue queue(1);
  int nPushed = 0;
  std::thread producer([&queue, &nPushed] {
    for (;;) {
      std::string block(1000, 'x');
      if (!queue.Push(block)) return;
      ++nPushed;
    }
  });
  std::string block;
  ASSERT_TRUE(queue.Pop(block));
  queue.Abandon();
  producer.join();
  // The producer counts without a lock, so nPushed is read only after the join. Its final value
  // depends on timing, hence a lower bound.
  EXPECT_GE(nPushed, 1);
  EXPECT_FALSE(queue.Pop(block));
}

}  // namespace
