// Library archives (".zvl") for tests, laid out field by field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contract/lists/library_archive.h"

namespace library_fixture {

using Bytes = std::vector<std::uint8_t>;

struct Member {
  std::string strName;
  Bytes data;
};

// The low byte goes first whatever the host's byte order, so 0x12345678 becomes 78 56 34 12.
inline void PutDword(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutWord(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The zero byte alone marks the end, so a text holding a zero would seem to end there.
inline void PutText(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// An archive of the members; nCount -1 writes the number of members.
inline Bytes Archive(const std::vector<Member>& members, int nCount = -1,
                     const std::string& comment = "bids of the March letting") {
  Bytes out(kLibraryHeaderText, kLibraryHeaderText + kLibraryHeaderSize);
  PutDword(out, 0);  // first entry offset, patched below
  PutDword(out, 0);
  // A count of 0 or more is written as given, even when it disagrees with the members that follow.
  PutWord(out, static_cast<std::uint16_t>(nCount < 0 ? members.size() : nCount));
  PutWord(out, 101);
  PutText(out, comment);
  const auto first = static_cast<std::uint32_t>(out.size());
  // The offset is known only after the comment is written. Index 30 is the first placeholder as
  // long as the header text is 30 bytes; the default comment of 25 characters then gives 30 + 12 +
  // 26 = 68.
  for (int i = 0; i < 4; ++i) out[30 + i] = static_cast<std::uint8_t>(first >> (8 * i));
  for (const Member& m : members) {
    out.insert(out.end(), {'G', 'N', 'U', '!'});
    const std::size_t offsetAt = out.size();
    PutDword(out, 0);  // data offset, patched below
    PutDword(out, 0);
    // Counts the data alone, without the four signature bytes in front of it.
    PutDword(out, static_cast<std::uint32_t>(m.data.size()));
    PutDword(out, 0);
    PutWord(out, 0);
    PutDword(out, 0x12345678);
    PutWord(out, 0);
    PutText(out, m.strName);
    PutText(out, "second text");
    // Taken before the second signature is written, so the offset leads to that signature and the
    // data starts 4 bytes later.
    const auto data = static_cast<std::uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) out[offsetAt + i] = static_cast<std::uint8_t>(data >> (8 * i));
    out.insert(out.end(), {'G', 'N', 'U', '!'});
    out.insert(out.end(), m.data.begin(), m.data.end());
  }
  return out;
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace library_fixture
