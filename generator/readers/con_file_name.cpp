/*
 * Cleans and shortens a copy of the ID, adds the extension, and only then fills the destination.
 */
#include "generator/readers/con_file_name.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "generator/readers/run_state.h"

namespace {

bool IsFileNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

int MakeConFileName(char* destination, std::size_t size, const char* contract_id) {
  if (destination == nullptr || size == 0) return 0;
  const std::string id = contract_id != nullptr ? contract_id : "";
  std::string name = id;
  for (char& c : name) {
    if (!IsFileNameChar(c)) c = '_';
  }
  const std::size_t extension_length = std::strlen(kConFileExtension);
  // A size of 10 leaves 9 - 4 = 5 characters for the ID; the comparison keeps the unsigned
  // subtraction from wrapping in smaller buffers.
  const std::size_t room = size - 1 > extension_length ? size - 1 - extension_length : 0;
  const bool cut = name.size() > room;
  if (cut) name.resize(room);
  name += kConFileExtension;
  // Below five bytes even the extension is cut: size 3 gives ".C".
  name.resize(std::min(name.size(), size - 1));
  std::memcpy(destination, name.c_str(), name.size() + 1);
  if (cut)
    ReportWarning("Contract ID %s is too long for a file name, cut to %s", id.c_str(), destination);
  return 0;
}
