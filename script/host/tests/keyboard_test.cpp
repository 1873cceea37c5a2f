// The keyboard's recording, playback and hot keys on injected keys.
#include "script/host/keyboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "contract/helpers/fatal_error.h"
#include "script/host/tests/fake_keys.h"
#include "script/vm/script_vm.h"
#include "script/vm/vm_access.h"

namespace script::host::testing {
namespace {

// Runs Keyboard on scripted keys and checks which codes come out, what lands in script memory and
// when the mode changes. FakeKeys holds a reference to pressed, so keys a test adds later still
// reach the keyboard already built; pressed bytes count as waiting, while typed ones come only
// when a read finds no pressed byte left. The stack is allocated and the macro buffer lent before
// a test body runs, and the virtual machine is shut down after it.
class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() : keyboard(std::make_unique<FakeKeys>(pressed)) {
    vm::VMAllocStack(vm, 64);
    keyboard.LendMacroBuffer(vm);
  }
  ~KeyboardTest() override { vm::VMShutdown(vm); }

  std::uint32_t Buffer(std::uint32_t size) { return vm.memory.AllocateHeap(size); }
  std::uint8_t ByteAt(std::uint32_t address) {
    return *vm::DataAt(vm, nullptr, address, 1, vm::Access::kRead);
  }
  // Joins the codes in decimal with a space after each, so the keys a and b give "97 98 ".
  std::string ReadKeys(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += std::to_string(keyboard.ReadKey(vm, false)) + " ";
    return keys;
  }

  vm::Vm vm;
  FakeKeys::Pressed pressed;
  // Declared after pressed so that it is destroyed first, as its key source refers to that member.
  Keyboard keyboard;
};

TEST_F(KeyboardTest, RecordingEndsSilentlyWhenTheBufferIsFull) {
  std::uint32_t buffer = Buffer(kMacroBufferSize);
  keyboard.Record(buffer, kMacroBufferSize);
  pressed.Press(std::string(kMacroBufferSize, 'k') + "z");
  // Filling the last byte does not yet end the recording; the key after it does.
  for (std::uint32_t i = 0; i < kMacroBufferSize; ++i) keyboard.GetKey(vm);
  EXPECT_EQ(keyboard.Mode(), KeyMode::kRecording);
  EXPECT_EQ(keyboard.GetKey(vm), 'z');  // read from the console, not recorded
  EXPECT_EQ(keyboard.Mode(), KeyMode::kOff);
  EXPECT_EQ(keyboard.Position(), static_cast<std::int32_t>(kMacroBufferSize));
  EXPECT_EQ(ByteAt(buffer + kMacroBufferSize - 1), 'k');
}

TEST_F(KeyboardTest, PlaybackGivesRecordedCodesUntilARealKey) {
  std::uint32_t buffer = Buffer(8);
  keyboard.Record(buffer, 8);
  pressed.Press("\xE0\x48q");  // an extended key recorded as 224, 72, then q
  // The extended key takes two of these calls, one for each byte, which is why Stop counts 3 for
  // two keys.
  keyboard.GetKey(vm);
  keyboard.GetKey(vm);
  keyboard.GetKey(vm);
  EXPECT_EQ(keyboard.Stop(), 3);
  keyboard.Play(buffer, 3);
  EXPECT_EQ(keyboard.KeyWaiting(), 1);
  EXPECT_EQ(keyboard.ReadKey(vm, false), 256 + 72);
  pressed.Press("r");
  EXPECT_EQ(keyboard.ReadKey(vm, false), 'r');  // a real key stops the playback and comes through
  EXPECT_EQ(keyboard.Mode(), KeyMode::kOff);
}

TEST_F(KeyboardTest, CtrlF1RecordsAMacroThatCtrlF2Replays) {
  pressed.Press(kCtrlF1 + "ab" + kCtrlF1 + "c");
  EXPECT_EQ(ReadKeys(3), "97 98 99 ");  // the hot keys never reach the script
  pressed.Press(kCtrlF2);
  EXPECT_EQ(ReadKeys(2), "97 98 ");
  EXPECT_EQ(keyboard.KeyWaiting(), 0);  // the macro has been played
  pressed.Press("d");
  EXPECT_EQ(ReadKeys(1), "100 ");
}

TEST_F(KeyboardTest, AMacroEndingInCtrlF2RepeatsUntilARealKey) {
  pressed.Press(kCtrlF1 + "a" + kCtrlF2 + kCtrlF2);
  // The first 97 is the key as it was pressed; a was pressed only once, so the other three come
  // from the replay.
  EXPECT_EQ(ReadKeys(4), "97 97 97 97 ");
  pressed.Press("z");
  EXPECT_EQ(ReadKeys(1), "122 ");
}

TEST_F(KeyboardTest, OnlyRecordingsIntoTheMacroBufferSetTheMacro) {
  std::uint32_t buffer = Buffer(16);
  keyboard.Record(buffer, 16);
  pressed.Press("xy" + kCtrlF1 + kCtrlF2 + "w");
  EXPECT_EQ(ReadKeys(2), "120 121 ");
  EXPECT_EQ(ReadKeys(1), "119 ");  // Ctrl+F1 stopped the recording, Ctrl+F2 had nothing to play
  EXPECT_EQ(ByteAt(buffer + 1), 'y');
  // Ctrl+F1 is the two bytes 0 and 0x5E, so after x and y its second byte is at offset 3.
  EXPECT_EQ(ByteAt(buffer + 3), 0x5E);
  EXPECT_EQ(keyboard.Mode(), KeyMode::kOff);
}

TEST_F(KeyboardTest, UngetAtTheStartOfARecordingStaysInTheBuffer) {
  keyboard.Record(Buffer(4), 4);
  keyboard.UngetKey('u');
  EXPECT_EQ(keyboard.Position(), 0);
  EXPECT_EQ(keyboard.KeyWaiting(), 1);
  EXPECT_EQ(keyboard.GetKey(vm), 'u');
  EXPECT_EQ(keyboard.Position(), 1);
  // One key has been read by now, so putting one back moves the position from 1 to 0.
  keyboard.UngetKey('v');
  EXPECT_EQ(keyboard.Position(), 0);
}

TEST_F(KeyboardTest, WaitingForKeysRefusesOthersAndStopsAtTheEndOfInput) {
  pressed.Press("N");  // waiting keys are flushed first
  // The x is refused and the y is accepted as Y; an unflushed N would have been the answer
  // instead.
  pressed.Type("xy");
  EXPECT_EQ(keyboard.WaitForKeys(vm, "YN", ""), 'Y');
  // The zero prefix is cut from kCtrlF1 because a plain "\0" literal would add nothing to the
  // string.
  pressed.Type("a" + kCtrlF1.substr(0, 1) + "\x48");  // an extended key 256 + 0x48
  EXPECT_EQ(keyboard.WaitForKeys(vm, "Q\xFF\x48", "z"), 256 + 0x48);
  try {
    keyboard.WaitForKeys(vm, "YN", "");
    ADD_FAILURE() << "no stop at the end of input";
  } catch (const FatalErrorException& stop) {
    EXPECT_EQ(stop.Message(), "Waiting for a key, but standard input has ended");
  }
}

TEST_F(KeyboardTest, RecordingIntoAFreedBufferStopsTheRun) {
  std::uint32_t buffer = Buffer(4);
  keyboard.Record(buffer, 4);
  // Unmaps the block, and Map does not hand its address out again, so the recording's write cannot
  // land in a newer block.
  vm.memory.FreeHeap(buffer);
  pressed.Press("a");
  EXPECT_THROW(keyboard.GetKey(vm), FatalErrorException);
}

}  // namespace
}  // namespace script::host::testing
