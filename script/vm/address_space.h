// The script's 32-bit address space above the global window: the regions that scripts may load
// from and store to (the VM stack, script-heap blocks, host buffers and texts lent to a script),
// each checked on every access.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace script::vm {

// What a region holds; a heap region is owned by the address space.
enum class RegionKind : std::uint8_t { kGlobals, kStack, kHeap, kHost };

// One mapped region: its script address, its size and where its bytes live.
struct Region {
  std::uint32_t address = 0;
  std::uint32_t size = 0;
  std::uint8_t* bytes = nullptr;
  bool writable = true;
  RegionKind kind = RegionKind::kHost;
};

// Whether an access reads or writes.
enum class Access : std::uint8_t { kRead, kWrite };

class AddressSpace {
 public:
  // Maps size bytes that live elsewhere at a fresh script address and gives that address.
  std::uint32_t Map(std::uint8_t* bytes, std::uint32_t size, RegionKind kind, bool writable);

  // Removes the region that starts at the address (a heap region's bytes are freed).
  void Unmap(std::uint32_t address);

  // A zero-filled script-heap block of size bytes; its script address.
  std::uint32_t AllocateHeap(std::uint32_t size);

  // Frees the heap block that starts at the address; false when none starts there.
  bool FreeHeap(std::uint32_t address);

  // The region that holds the address, or null.
  const Region* Find(std::uint32_t address) const;

  // The bytes of [address, address + length), all inside one region that allows the access;
  // stops the run otherwise.
  std::uint8_t* Resolve(std::uint32_t address, std::uint64_t length, Access access) const;

  // The script address of a native pointer into a region, or none.
  std::optional<std::uint32_t> ScriptAddress(const void* native) const;

  // Forgets every region.
  void Clear();

 private:
  std::map<std::uint32_t, Region> m_regions;          // by script address
  std::map<const std::uint8_t*, std::uint32_t> m_byNative;  // region start -> script address
  std::map<std::uint32_t, std::unique_ptr<std::uint8_t[]>> m_heap;
  std::uint32_t m_next = 0;  // first address not yet handed out above the last region
};

// Stops the run for an access outside the script's memory.
[[noreturn]] void BadAddress(std::uint32_t address, std::uint64_t length);

}  // namespace script::vm
