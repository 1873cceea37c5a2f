// Remark identifiers.
#include "editor/core/remark_ids.h"

#include <cstdio>

namespace editor {
namespace {

// The generator's largest number, and the largest four-digit number an identifier part holds.
constexpr double kRandomMax = Random15::kMax;
constexpr double kPartMax = 9999.0;
constexpr int kIdParts = 7;
// Four digits per part and the terminating NUL.
constexpr std::size_t kPartTextSize = 5;

}  // namespace

std::string RemarkIdGenerator::NextId() {
  std::string id;
  id.reserve(kRemarkIdLength);
  for (int i = 0; i < kIdParts; ++i) {
    const auto nPart = static_cast<unsigned>(NextRandom() / kRandomMax * kPartMax);
    char szPart[kPartTextSize];
    std::snprintf(szPart, sizeof szPart, "%.4u", nPart);
    id += szPart;
  }
  return id;
}

}  // namespace editor
