#include "contract/records/block_pool.h"

#include <algorithm>

namespace {

// Large enough that slabs are few, small enough that a pool of rarely used records holds little.
constexpr std::size_t kSlabBytes = 64 * 1024;

// The size rounded up to a multiple of the alignment, so that every block of a slab is aligned.
std::size_t RoundUp(std::size_t nSize, std::size_t nAlignment) {
  return (nSize + nAlignment - 1) / nAlignment * nAlignment;
}

}  // namespace

// A free block holds the link to the next, so every block has room and alignment for one.
CBlockPool::CBlockPool(std::size_t nBlockSize, std::size_t nAlignment)
    : m_nAlignment(std::max(nAlignment, alignof(FreeBlock))),
      m_nBlockSize(RoundUp(std::max(nBlockSize, sizeof(FreeBlock)), m_nAlignment)) {}

CBlockPool::~CBlockPool() {
  for (std::byte* slab : m_Slabs) ::operator delete(slab, std::align_val_t(m_nAlignment));
}

void* CBlockPool::Take() {
  if (m_pFree != nullptr) {
    FreeBlock* block = m_pFree;
    m_pFree = block->pNext;
    return block;
  }
  if (m_pUnused == m_pSlabEnd) {
    const std::size_t bytes = std::max<std::size_t>(1, kSlabBytes / m_nBlockSize) * m_nBlockSize;
    // The slot first, so that a slab once made is always held for release.
    m_Slabs.push_back(nullptr);
    m_Slabs.back() = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(m_nAlignment)));
    m_pUnused = m_Slabs.back();
    m_pSlabEnd = m_pUnused + bytes;
  }
  void* block = m_pUnused;
  m_pUnused += m_nBlockSize;
  return block;
}

void CBlockPool::Give(void* pBlock) {
  auto* block = static_cast<FreeBlock*>(pBlock);
  block->pNext = m_pFree;
  m_pFree = block;
}
