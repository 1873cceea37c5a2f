#include "contract/records/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "contract/helpers/string_helpers.h"
#include "contract/records/cell_data.h"
#include "contract/records/item.h"
#include "contract/records/sub_item.h"

namespace {

bool IsAligned(const void* p, std::size_t nAlignment) {
  return reinterpret_cast<std::uintptr_t>(p) % nAlignment == 0;
}

// Enough blocks of each size to fill several slabs, so that a fault at a slab's end shows.
constexpr int kManyBlocks = 5000;

TEST(BlockPool, BlocksAreAlignedDistinctAndDoNotOverlap) {
  struct Shape {
    std::size_t size;
    std::size_t alignment;
  };
  // A block smaller than the free list's link, one not a multiple of its alignment, and sizes of
  // the pooled records.
  for (const Shape shape : {Shape{1, 1}, Shape{3, 2}, Shape{24, 8}, Shape{40, 16}, Shape{240, 8}}) {
    SCOPED_TRACE(shape.size);
    CBlockPool pool(shape.size, shape.alignment);
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < kManyBlocks; ++i) {
      auto* block = static_cast<unsigned char*>(pool.Take());
      ASSERT_TRUE(IsAligned(block, shape.alignment));
      std::memset(block, i & 0xFF, shape.size);
      blocks.push_back(block);
    }
    // Every block still holds its own pattern: no later block was placed over an earlier one.
    for (int i = 0; i < kManyBlocks; ++i) {
      for (std::size_t b = 0; b < shape.size; ++b) ASSERT_EQ(blocks[i][b], i & 0xFF);
    }
    EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (unsigned char* block : blocks) pool.Give(block);
  }
}

TEST(BlockPool, GivenBlocksAreHandedOutAgainNewestFirstBeforeNewOnes) {
  CBlockPool pool(32, 8);
  void* first = pool.Take();
  void* second = pool.Take();
  void* third = pool.Take();
  pool.Give(first);
  pool.Give(third);
  EXPECT_EQ(pool.Take(), third);
  EXPECT_EQ(pool.Take(), first);
  void* fresh = pool.Take();
  EXPECT_NE(fresh, first);
  EXPECT_NE(fresh, second);
  EXPECT_NE(fresh, third);
}

TEST(BlockPool, PooledRecordsStartAsNewOnesAfterTheirBlocksWereReused) {
  // A deleted record's block serves the next record, which must come out as a fresh one.
  for (int round = 0; round < 3; ++round) {
    auto* cell = new CCellData;
    EXPECT_EQ(cell->m_psz, nullptr);
    EXPECT_EQ(cell->m_i, -1);
    EXPECT_EQ(cell->m_wFlags, 0);
    cell->m_i = 7;
    ReplaceString(&cell->m_psz, "left behind");
    delete cell;

    auto* sub_item = new CSubItem;
    EXPECT_EQ(sub_item->m_wFlags, 0);
    EXPECT_EQ(sub_item->m_fQuan, 0);
    EXPECT_TRUE(sub_item->m_strRemarks.empty());
    sub_item->m_wFlags = 9;
    sub_item->m_strRemarks = "a remark longer than sixteen";
    delete sub_item;

    auto* item = new CItem;
    EXPECT_EQ(item->m_wFlags, 0);
    EXPECT_EQ(item->pszUnit, nullptr);
    EXPECT_EQ(item->fQuantity, 0);
    item->fQuantity = 3;
    ReplaceString(&item->pszUnit, "EACH");
    delete item;
  }
}

}  // namespace
