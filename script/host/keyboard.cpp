// Recording, playback and the hot keys. Buffers are script addresses, resolved on every access,
// so a buffer freed while it is recorded into stops the run instead of being written.
#include "script/host/keyboard.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "contract/helpers/fatal_error.h"
#include "script/host/terminal_keys.h"
#include "script/vm/vm_access.h"

namespace script::host {
namespace {

// The tones the keyboard sounds.
constexpr int kToneRefused = 0;
constexpr int kToneRecording = 2;
constexpr int kToneRecorded = 3;
constexpr int kToneStopped = 4;

constexpr int kFunctionPrefix = 0;
constexpr int kExtendedPrefix = 224;
// Lies outside the byte range 0 to 255, so the end of input can't be mistaken for a key.
constexpr int kEndOfInput = -1;
// Where the keys text splits into plain and extended keys.
constexpr char kExtendedKeysMark = '\xFF';

std::uint8_t* BufferByte(vm::Vm& vm, std::uint32_t address, vm::Access access) {
  return vm::DataAt(vm, nullptr, address, 1, access);
}

}  // namespace

int BeepTone(int) {
  // Output sent to a file or pipe gets no BEL byte mixed into its text. The flush is needed
  // because a BEL without a newline could otherwise stay in stdout's buffer.
  if (::isatty(STDOUT_FILENO) == 1) {
    std::fputc('\a', stdout);
    std::fflush(stdout);
  }
  return 1;
}

Keyboard::Keyboard(std::unique_ptr<KeySource> source) : m_source(std::move(source)) {}

void Keyboard::SetSource(std::unique_ptr<KeySource> source) {
  m_source = std::move(source);
  // Keys pushed back from the old source must not come out ahead of the new source's keys.
  Reset();
}

void Keyboard::Reset() {
  m_pushedBack.clear();
  m_mode = KeyMode::kOff;
  m_buffer = 0;
  m_capacity = 0;
  m_position = 0;
  m_macroLength = 0;
  m_handlerRunning = false;
}

void Keyboard::LendMacroBuffer(vm::Vm& vm) {
  // Until this has run the macro address is 0, and Start then leaves the mode off for both hot
  // keys.
  m_macroAddress = vm.memory.Map(m_macro.data(), kMacroBufferSize, vm::RegionKind::kHost, true);
}

int Keyboard::RealKey() {
  if (!m_pushedBack.empty()) {
    int key = m_pushedBack.back();
    m_pushedBack.pop_back();
    return key;
  }
  return m_source->ReadByte();
}

bool Keyboard::RealKeyWaiting() { return !m_pushedBack.empty() || m_source->ByteWaiting(); }

int Keyboard::GetKey(vm::Vm& vm) {
  if (m_mode == KeyMode::kPlaying) {
    // A real or pushed-back key ends playback for good; the macro bytes not yet played are
    // dropped.
    if (RealKeyWaiting()) {
      m_mode = KeyMode::kOff;
      return RealKey();
    }
    if (m_position < m_capacity) {
      return *BufferByte(vm, m_buffer + static_cast<std::uint32_t>(m_position++), vm::Access::kRead);
    }
    m_mode = KeyMode::kOff;
    return RealKey();
  }
  // A full buffer ends recording before the next read, which keeps the write below inside it. With
  // a capacity of 2 the third key is still returned, but not stored, and the position stays at 2.
  if (m_mode == KeyMode::kRecording && m_position >= m_capacity) m_mode = KeyMode::kOff;
  int key = RealKey();
  if (m_mode == KeyMode::kRecording && key != kEndOfInput) {
    *BufferByte(vm, m_buffer + static_cast<std::uint32_t>(m_position++), vm::Access::kWrite) =
        static_cast<std::uint8_t>(key);
  }
  return key;
}

void Keyboard::UngetKey(int key) {
  m_pushedBack.push_back(key);
  // Stepping back keeps a key from being recorded twice: 'a' stored at 0 moves the position to 1,
  // pushing it back returns it to 0, and reading it again overwrites the same byte.
  if (m_mode != KeyMode::kOff && m_capacity != 0 && m_position > 0) --m_position;
}

int Keyboard::KeyWaiting() {
  if (m_mode == KeyMode::kPlaying) return m_position < m_capacity ? 1 : 0;
  return RealKeyWaiting() ? 1 : 0;
}

int Keyboard::ReadKey(vm::Vm& vm, bool upper) {
  for (;;) {
    int code = GetKey(vm);
    if (code == kFunctionPrefix || code == kExtendedPrefix) {
      // The second byte also goes through GetKey, so an extended key takes two bytes in a
      // recording. 224 then 0x5E gives 256 + 94 = 350, which is kRecordHotKey.
      int second = GetKey(vm);
      if (second == kEndOfInput) return kEndOfInput;
      code = kExtendedKeyBase + second;
    } else if (upper && code >= 'a' && code <= 'z') {
      code -= 'a' - 'A';
    }
    if (m_handlerRunning || (code != kRecordHotKey && code != kReplayHotKey)) return code;
    int result = RunHotKey(code);
    // A handler result of 0 means the hot key is used up, and the loop reads on for a key to
    // return.
    if (result != 0) return result;
  }
}

int Keyboard::RunHotKey(int code) {
  m_handlerRunning = true;
  int result = code == kRecordHotKey ? RecordHotKey(code) : ReplayHotKey();
  m_handlerRunning = false;
  return result;
}

bool Keyboard::IntoMacroBuffer() const {
  return m_mode == KeyMode::kRecording && m_buffer == m_macroAddress && m_macroAddress != 0;
}

// The hot key's own bytes are left out of the macro; the length is kept only for a recording
// into the macro buffer, within that buffer.
int Keyboard::RecordHotKey(int code) {
  if (m_mode == KeyMode::kOff) {
    Record(m_macroAddress, kMacroBufferSize);
    BeepTone(kToneRecording);
    return 0;
  }
  // Has to be asked before Stop, which turns the mode off and would make the answer false.
  bool ours = IntoMacroBuffer();
  // By now GetKey has stored the hot key too. Recording 'a', 'b' and Ctrl+F1 leaves the position
  // at 4, and 4 - 2 keeps the two letters.
  std::int32_t length = Stop() - (code >= kExtendedKeyBase ? 2 : 1);
  if (ours) m_macroLength = std::clamp<std::int32_t>(length, 0, kMacroBufferSize);
  BeepTone(kToneStopped);
  return 0;
}

// Ctrl+F2's own bytes stay at the macro's end, so its playback starts it again until a real key.
int Keyboard::ReplayHotKey() {
  if (m_mode == KeyMode::kRecording) {
    bool ours = IntoMacroBuffer();
    std::int32_t length = Stop();
    if (ours) m_macroLength = std::clamp<std::int32_t>(length, 0, kMacroBufferSize);
    BeepTone(kToneRecorded);
    return 0;
  }
  // With no macro recorded the length is 0, so Start leaves the mode off and nothing plays.
  Play(m_macroAddress, m_macroLength);
  return 0;
}

int Keyboard::WaitForKeys(vm::Vm& vm, const char* keys, const char* extendedKeys) {
  std::string_view plain = keys == nullptr ? "" : keys;
  std::string_view extended = extendedKeys == nullptr ? "" : extendedKeys;
  // A mark inside the first text overrides the separate extended set: everything after it becomes
  // the extended keys.
  std::size_t mark = plain.find(kExtendedKeysMark);
  if (mark != std::string_view::npos) {
    extended = plain.substr(mark + 1);
    plain = plain.substr(0, mark);
  }
  Flush();
  for (;;) {
    // Letters arrive in upper case, so the plain set must list them in upper case to match.
    int code = ReadKey(vm, true);
    // Must come before the lookup: -1 is below kExtendedKeyBase and would count as a refused plain
    // key, so the loop would go on.
    if (code == kEndOfInput) FatalError("Waiting for a key, but standard input has ended");
    // An extended key is looked up by its second byte alone: code 328 is searched for as 72.
    bool accepted = code < kExtendedKeyBase
                        ? plain.find(static_cast<char>(code)) != std::string_view::npos
                        : extended.find(static_cast<char>(code & 0xFF)) != std::string_view::npos;
    if (accepted) return code;
    BeepTone(kToneRefused);
  }
}

void Keyboard::Flush() {
  // Waiting real keys stay during playback, because GetKey takes them as the signal to end it.
  if (m_mode == KeyMode::kPlaying) return;
  // Reads through RealKey and not GetKey, so discarded keys never enter a recording.
  while (RealKeyWaiting()) {
    if (RealKey() == kEndOfInput) return;
  }
}

int Keyboard::Record(std::uint32_t buffer, std::int32_t capacity) {
  return Start(KeyMode::kRecording, buffer, capacity);
}

int Keyboard::Play(std::uint32_t buffer, std::int32_t length) {
  return Start(KeyMode::kPlaying, buffer, length);
}

int Keyboard::Start(KeyMode mode, std::uint32_t buffer, std::int32_t size) {
  // A negative size also leaves the mode off. The fields below are set even then, so State reports
  // the refused values.
  m_mode = buffer == 0 || size <= 0 ? KeyMode::kOff : mode;
  m_buffer = buffer;
  m_capacity = size;
  m_position = 0;
  return 0;
}

int Keyboard::Stop() {
  m_mode = KeyMode::kOff;
  // The position survives until the next Start or Reset, so it can still be read after stopping.
  return m_position;
}

Keyboard& ModuleKeyboard() {
  // Built on the first call; later calls share this one object, and with it the macro buffer that
  // was lent.
  static Keyboard keyboard(std::make_unique<TerminalKeys>(STDIN_FILENO));
  return keyboard;
}

}  // namespace script::host
