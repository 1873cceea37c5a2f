// Places a codec's state in the caller's work area (or in a buffer of its own
// when the caller gives none).
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "platform/codec_types.h"

template <typename T>
constexpr bool FitsWorkArea() {
  return sizeof(T) + alignof(T) - 1 <= kCodecWorkAreaSize;
}

// The state's scalars are left for the caller to set; its arrays need no
// clearing because nothing reads a byte before it was written.
template <typename T>
T* PlaceInWorkArea(void* pWorkArea, std::unique_ptr<std::uint8_t[]>& owned) {
  static_assert(std::is_trivially_default_constructible_v<T> && FitsWorkArea<T>());
  if (pWorkArea == nullptr) {
    owned.reset(new (std::nothrow) std::uint8_t[kCodecWorkAreaSize]);
    if (!owned) return nullptr;
    pWorkArea = owned.get();
  }
  const auto address = reinterpret_cast<std::uintptr_t>(pWorkArea);
  const std::uintptr_t aligned = (address + alignof(T) - 1) & ~(std::uintptr_t{alignof(T)} - 1);
  return new (reinterpret_cast<void*>(aligned)) T;
}
