// Region bookkeeping and the checked translation of script addresses.
#include "script/vm/address_space.h"

#include <cstring>

#include "contract/helpers/fatal_error.h"
#include "script/vm/vm_limits.h"

namespace script::vm {
namespace {

// Regions start on 16-byte boundaries, as the heap blocks of the original run time did.
constexpr std::uint64_t kRegionAlignment = 16;

}  // namespace

// Must not return: Resolve ends with this call in place of a result.
void BadAddress(std::uint32_t address, std::uint64_t length) {
  FatalError("Bad address %8.8X (%llu bytes)", address, static_cast<unsigned long long>(length));
}

// Gives the bytes the next free script address without taking ownership of them. Addresses only
// rise until Clear, so that of an unmapped region is not given to another one.
std::uint32_t AddressSpace::Map(std::uint8_t* bytes, std::uint32_t size, RegionKind kind,
                                bool writable) {
  std::uint64_t start = m_next == 0 ? kFirstRegionAddress : m_next;
  // Summed in 64 bits, so a huge size cannot wrap round and pass the limit check. The guard bytes
  // belong to no region, so access to them is refused.
  std::uint64_t end = start + size + kRegionGuardBytes;
  // Rounds up to the alignment, for example from 1001 to 1008.
  end = (end + kRegionAlignment - 1) / kRegionAlignment * kRegionAlignment;
  if (end > kHandleBase) FatalError("Script memory exhausted (%u bytes asked)", size);
  auto address = static_cast<std::uint32_t>(start);
  m_next = static_cast<std::uint32_t>(end);
  m_regions[address] = Region{address, size, bytes, writable, kind};
  // A region without native bytes is left out of the reverse lookup.
  if (bytes != nullptr) m_byNative[bytes] = address;
  return address;
}

// Takes only the start address of a region; any other is ignored.
void AddressSpace::Unmap(std::uint32_t address) {
  auto found = m_regions.find(address);
  if (found == m_regions.end()) return;
  // Has to come before the region is erased, as it reads the bytes pointer from it.
  m_byNative.erase(found->second.bytes);
  m_regions.erase(found);
  m_heap.erase(address);
}

std::uint32_t AddressSpace::AllocateHeap(std::uint32_t size) {
  // One byte more than asked keeps the bytes pointer unique even for an empty block.
  auto block = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size) + 1);
  std::uint32_t address = Map(block.get(), size, RegionKind::kHeap, true);
  // Moving the owner leaves the bytes where they are, so the pointer given to Map stays valid.
  m_heap[address] = std::move(block);
  return address;
}

// Refuses addresses inside a block and regions that are not heap blocks, and then changes nothing.
bool AddressSpace::FreeHeap(std::uint32_t address) {
  if (m_heap.count(address) == 0) return false;
  Unmap(address);
  return true;
}

const Region* AddressSpace::Find(std::uint32_t address) const {
  // The region before the first one that starts above the address is the only one that can hold
  // it.
  auto after = m_regions.upper_bound(address);
  if (after == m_regions.begin()) return nullptr;
  const Region& region = std::prev(after)->second;
  return address - region.address < region.size ? &region : nullptr;
}

std::uint8_t* AddressSpace::Resolve(std::uint32_t address, std::uint64_t length,
                                    Access access) const {
  auto after = m_regions.upper_bound(address);
  if (after != m_regions.begin()) {
    const Region& region = std::prev(after)->second;
    std::uint64_t offset = address - region.address;
    // The range must lie in one region: with 16 bytes, offset 12 and length 4 pass, offset 13 does
    // not. A zero length also needs an offset inside the region.
    if (offset + length <= region.size && (length > 0 || offset < region.size)) {
      if (access == Access::kWrite && !region.writable) {
        FatalError("Write to read-only memory at %8.8X", address);
      }
      return region.bytes + offset;
    }
  }
  BadAddress(address, length);
}

// The reverse of Resolve, searching by native address; gives nothing for a pointer outside the
// mapped regions.
std::optional<std::uint32_t> AddressSpace::ScriptAddress(const void* native) const {
  auto* pointer = static_cast<const std::uint8_t*>(native);
  auto after = m_byNative.upper_bound(pointer);
  if (after == m_byNative.begin()) return std::nullopt;
  auto candidate = std::prev(after);
  const Region& region = m_regions.at(candidate->second);
  // One past the end is a valid pointer result (a copy routine's end position).
  if (std::less_equal<>()(pointer, region.bytes + region.size)) {
    return region.address + static_cast<std::uint32_t>(pointer - region.bytes);
  }
  return std::nullopt;
}

// Frees the heap blocks and starts again at the first address, so script addresses kept from
// before may come to name new regions.
void AddressSpace::Clear() {
  m_regions.clear();
  m_byNative.clear();
  m_heap.clear();
  m_next = 0;
}

}  // namespace script::vm
