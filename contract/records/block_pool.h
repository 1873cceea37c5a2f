// Fixed-size blocks for records that are made and deleted by the thousand, such as a row's cells
// and sub-items: carved from large slabs in turn and, once freed, kept for the next record of the
// class instead of going back to the heap one by one.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

class CBlockPool {
 public:
  // Blocks of at least nBlockSize bytes, each aligned as nAlignment asks (a power of two).
  CBlockPool(std::size_t nBlockSize, std::size_t nAlignment);
  CBlockPool(const CBlockPool&) = delete;
  CBlockPool& operator=(const CBlockPool&) = delete;
  // Releases every slab, and with them every block, whether given back or not.
  ~CBlockPool();

  // A block given back most recently, or else the next unused one of the current slab.
  void* Take();
  // The block (taken from this pool or any of the same size) becomes the next that Take hands out.
  void Give(void* pBlock);

 private:
  struct FreeBlock {
    FreeBlock* pNext;
  };

  std::size_t m_nAlignment;
  std::size_t m_nBlockSize;
  FreeBlock* m_pFree = nullptr;
  std::byte* m_pUnused = nullptr;  // the current slab's blocks not yet handed out
  std::byte* m_pSlabEnd = nullptr;
  std::vector<std::byte*> m_Slabs;
};

// Class-level allocation of a record type through its thread's pool. A block freed on another
// thread joins that thread's pool, which serves it again: blocks of one size are interchangeable.
// The pools live as long as the program, so that a record deleted at exit still has its pool;
// what a thread's pool holds when the thread ends stays reserved. Under AddressSanitizer the
// records come from the heap, so that every record's lifetime is still checked.
template <class T>
struct PooledRecord {
  static void* operator new(std::size_t nSize) {
    if constexpr (kPoolRecords) {
      if (nSize == sizeof(T)) return Pool().Take();
    }
    return ::operator new(nSize);
  }
  static void operator delete(void* pBlock, std::size_t nSize) {
    if constexpr (kPoolRecords) {
      if (nSize == sizeof(T)) return Pool().Give(pBlock);
    }
    ::operator delete(pBlock);
  }

 private:
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kPoolRecords = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  static constexpr bool kPoolRecords = false;
#else
  static constexpr bool kPoolRecords = true;
#endif
#else
  static constexpr bool kPoolRecords = true;
#endif

  static CBlockPool& Pool() {
    thread_local CBlockPool* pool = new CBlockPool(sizeof(T), alignof(T));
    return *pool;
  }
};
