// The keyboard functions as scripts call them, on injected keys.
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "script/engine/tests/engine_fixture.h"
#include "script/host/terminal_keys.h"
#include "script/host/keyboard.h"
#include "script/host/tests/fake_keys.h"

namespace script::engine::testing {
namespace {

using host::testing::FakeKeys;

// Runs short scripts against the keyboard host functions and checks what they print and how the
// run ends. The fixture puts a fake key source into the module keyboard before each test and swaps
// it for an empty one afterwards, so a test queues keys in pressed and its script reads them. The
// last test works on a pseudo-terminal instead, because it checks terminal settings and not keys.
constexpr char kDeclarations[] =
    "long printf(char *format) : 110;\n"
    "long GetKey(void) : 10500;\n"
    "long UngetKey(long key) : 10501;\n"
    "long ReadKey(long upper) : 10503;\n"
    "long WaitKeys(char *keys, char *extended) : 10504;\n"
    "long Record(char *buffer, long capacity) : 10508;\n"
    "long Play(char *buffer, long length) : 10509;\n"
    "long Stop(void) : 10510;\n"
    "long State(char **buffer, long *capacity, long *position) : 10511;\n";

class KeyboardFunctions : public EngineTest {
 protected:
  KeyboardFunctions() { host::ModuleKeyboard().SetSource(std::make_unique<FakeKeys>(pressed)); }
  ~KeyboardFunctions() override { host::ModuleKeyboard().SetSource(std::make_unique<FakeKeys>(none)); }
  FakeKeys::Pressed pressed;
  FakeKeys::Pressed none;
};

// GetKey records a and b into keys, so State reports the script's own buffer, capacity 8 and
// position 2, and Stop returns 2. Play feeds the two bytes back, where ReadKey(1) raises a to A
// and ReadKey(0) leaves b. WaitKeys then takes the x and returns it as X.
TEST_F(KeyboardFunctions, RecordAndPlayBackAScriptBuffer) {
  pressed.Press("ab");
  pressed.Type("x");
  Run(kDeclarations,
      {"", "char keys[8] = \"\";\n"
           "void main(void) { char *b; long c; long p; Record(keys, 8); GetKey(); GetKey();\n"
           "  State(&b, &c, &p); printf(\"%d %d %d \", b == keys, c, p); printf(\"%d \", Stop());\n"
           "  Play(keys, 2); printf(\"%c\", ReadKey(1)); printf(\"%c \", ReadKey(0));\n"
           "  printf(\"%c\\n\", WaitKeys(\"X\", \"\")); }",
       "1 8 2 2 Ab X\n", 0, ""});
}

TEST_F(KeyboardFunctions, WaitingAtTheEndOfInputEndsTheRun) {
  Run(kDeclarations, {"", "void main(void) { WaitKeys(\"YN\", \"\"); }", "", 1,
                      "Error: Waiting for a key, but standard input has ended"});
}

TEST_F(KeyboardFunctions, ExitGivesTheTerminalItsSettingsBack) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  host::EnterRawMode(slave);
  termios settings{};
  ::tcgetattr(slave, &settings);
  // Shows that raw mode took effect, as otherwise the check after the run would pass without any
  // restoring.
  EXPECT_EQ(settings.c_lflag & ICANON, 0u);
  Run("long exit(long status) : 600;\n", {"", "void main(void) { exit(4); }", "", 4, ""});
  ::tcgetattr(slave, &settings);
  EXPECT_NE(settings.c_lflag & ICANON, 0u);
  ::close(master);
  ::close(slave);
}

}  // namespace
}  // namespace script::engine::testing
