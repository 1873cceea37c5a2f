// RC4 (11100-11102) and the check value's CRC (11200-11201). The key comes from the script; the
// program keeps only the cipher state, never the key.
#include <cstring>
#include <utility>

#include "contract/checks/check_value.h"
#include "contract/helpers/fatal_error.h"
#include "script/host/library_groups.h"
#include "script/host/library_state.h"
#include "script/vm/host_adapter.h"

namespace script::host {
namespace {

using vm::ScriptBytes;

// An empty key has no bytes to repeat: it schedules as the single byte 0, so the cipher never
// divides by a zero length.
void Key(const char* key) {
  Rc4State& rc4 = ModuleLibraryState().rc4;
  std::size_t length = key == nullptr ? 0 : std::strlen(key);
  for (int k = 0; k < 256; ++k) rc4.permutation[k] = static_cast<std::uint8_t>(k);
  std::uint8_t j = 0;
  for (std::size_t k = 0; k < 256; ++k) {
    std::uint8_t keyByte = length == 0 ? 0 : static_cast<std::uint8_t>(key[k % length]);
    j = static_cast<std::uint8_t>(j + rc4.permutation[k] + keyByte);
    std::swap(rc4.permutation[k], rc4.permutation[j]);
  }
  rc4.i = 0;
  rc4.j = 0;
}

std::uint8_t* Crypt(ScriptBytes buffer, ScriptBytes data, int n) {
  if (n <= 0) return buffer.data;
  auto count = static_cast<std::size_t>(n);
  if (count > buffer.size || count > data.size) FatalError("RC4: %d bytes overrun their area", n);
  Rc4State& rc4 = ModuleLibraryState().rc4;
  for (std::size_t k = 0; k < count; ++k) {
    rc4.i = static_cast<std::uint8_t>(rc4.i + 1);
    rc4.j = static_cast<std::uint8_t>(rc4.j + rc4.permutation[rc4.i]);
    std::swap(rc4.permutation[rc4.i], rc4.permutation[rc4.j]);
    std::uint8_t stream =
        rc4.permutation[static_cast<std::uint8_t>(rc4.permutation[rc4.i] + rc4.permutation[rc4.j])];
    buffer.data[k] = data.data[k] ^ stream;
  }
  return buffer.data + count;
}

std::uint8_t* KeyAndCrypt(ScriptBytes buffer, ScriptBytes data, int n, const char* key) {
  Key(key);
  return Crypt(buffer, data, n);
}

int CrcOfByte(std::uint32_t crc, int byte) {
  return static_cast<int>(CrcByte(crc, static_cast<std::uint8_t>(byte)));
}

int CrcOfText(std::uint32_t crc, const char* text) {
  return static_cast<int>(CrcUpdate(crc, text, 0));
}

}  // namespace

void RegisterCodingFunctions(vm::HostRegistry& r) {
  using namespace vm;
  RegisterNative<&KeyAndCrypt>(r, 11100, kReturnPointer);
  RegisterNative<&Crypt>(r, 11101, kReturnPointer);
  RegisterNative<&Key>(r, 11102, kReturnVoid);
  RegisterNative<&CrcOfByte>(r, 11200, kReturnInt);
  RegisterNative<&CrcOfText>(r, 11201, kReturnInt);
}

}  // namespace script::host
