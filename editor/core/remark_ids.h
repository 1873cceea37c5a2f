// Identifiers of subcontractor and sub-item remarks: 28 decimal digits from the project's own
// 15-bit pseudo-random generator, so they do not depend on the C library.
#pragma once

#include <cstdint>
#include <string>

#include "contract/helpers/random15.h"

namespace editor {

// Digits of one identifier: seven numbers of four digits each.
inline constexpr std::size_t kRemarkIdLength = 28;

class RemarkIdGenerator {
 public:
  // One generator serves the whole run, so identifiers made within one second still differ.
  explicit RemarkIdGenerator(std::uint32_t dwSeed) : m_random(dwSeed) {}

  // The next pseudo-random number, 0 to 32767.
  int NextRandom() { return m_random.Next(); }
  // A new remark identifier.
  std::string NextId();

 private:
  Random15 m_random;
};

}  // namespace editor
