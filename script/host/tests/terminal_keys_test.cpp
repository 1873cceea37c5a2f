// Terminal input under a pseudo-terminal: raw mode, escape sequences as console codes, and the
// settings given back.
#include "script/host/terminal_keys.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace script::host::testing {
namespace {

// Checks TerminalKeys on the slave end of a pseudo-terminal, where the test writes to the master
// end as a keyboard would, and on a pipe, whose bytes must pass unchanged. Tests on the terminal
// must leave its settings restored, because the saved ones are process-wide: while they are held,
// EnterRawMode returns at once and the next terminal would stay canonical.
class PseudoTerminal : public ::testing::Test {
 protected:
  PseudoTerminal() { EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
  ~PseudoTerminal() override {
    // Comes before the closing, since the settings go back through the slave's descriptor.
    RestoreConsole();
    ::close(master);
    ::close(slave);
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  bool Canonical() {
    termios settings{};
    ::tcgetattr(slave, &settings);
    return (settings.c_lflag & ICANON) != 0;
  }
  int master = -1;
  int slave = -1;
};

TEST_F(PseudoTerminal, EscapeSequencesGiveTheConsolesTwoByteCodes) {
  TerminalKeys keys(slave);
  EXPECT_TRUE(Canonical());
  EXPECT_FALSE(keys.ByteWaiting());  // enters raw mode
  EXPECT_FALSE(Canonical());
  Type("\x1b[Aq\x1b[1;5P\x1b[1;5Q\x1bOP\x7f\x1b[9~");
  // The last sequence is not in the table, so its four bytes come back as they were typed.
  const int expected[] = {224, 72, 'q', 0, 0x5E, 0, 0x5F, 0, 59, 8, 0x1b, '[', '9', '~'};
  for (int byte : expected) EXPECT_EQ(keys.ReadByte(), byte);
  Type("\x1b");
  EXPECT_EQ(keys.ReadByte(), 0x1b);  // a lone ESC, once no more bytes follow
  RestoreConsole();
  EXPECT_TRUE(Canonical());
}

TEST(PlainInput, BytesOfAPipeAreNotDecodedAndItsEndIsReported) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "\x1b[A", 3), 3);
  ::close(ends[1]);
  TerminalKeys keys(ends[0]);
  EXPECT_TRUE(keys.ByteWaiting());
  EXPECT_EQ(keys.ReadByte(), 0x1b);
  EXPECT_EQ(keys.ReadByte(), '[');
  EXPECT_EQ(keys.ReadByte(), 'A');
  EXPECT_EQ(keys.ReadByte(), -1);
  // The read that met the end is remembered; a poll could still report the closed writer's hang-up
  // as input.
  EXPECT_FALSE(keys.ByteWaiting());
  ::close(ends[0]);
}

}  // namespace
}  // namespace script::host::testing
