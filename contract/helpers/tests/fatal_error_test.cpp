/*
 * Follows a fatal error from the place it is raised to the end of the program. FatalError formats
 * its message and throws it; RunProgramMain runs the body, turns that exception into a line on
 * standard output and exit code 1, and turns a ProgramExitException into the code it carries.
 * Other exceptions pass through to the caller.
 */
#include "contract/helpers/fatal_error.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// The message FatalError raises for the arguments.
template <typename... Arguments>
std::string RaisedMessage(const char* format, Arguments... arguments) {
  try {
    FatalError(format, arguments...);
  } catch (const FatalErrorException& error) {
    return error.Message();
  }
}

TEST(FatalError, RaisesTheFormattedMessage) {
  EXPECT_EQ(RaisedMessage("cannot open %s (%d)", "MORLEND.CFG", 2), "cannot open MORLEND.CFG (2)");
  EXPECT_EQ(RaisedMessage(nullptr), "");
  EXPECT_EQ(RaisedMessage("%s", "100% of %d"), "100% of %d");  // input stays an argument
  // Long enough to show a cut if the message went through a fixed buffer of ordinary size.
  const std::string longName(10000, 'n');
  EXPECT_EQ(RaisedMessage("Could not find Section %s in file %s", longName.c_str(), "S.CFG"),
            "Could not find Section " + longName + " in file S.CFG");
  // The explicit length of 3 keeps the zero byte in the expected text; a plain literal would end
  // after the bar.
  EXPECT_EQ(RaisedMessage("%c|%c", 'a', '\0'), std::string("a|\0", 3));
}

TEST(FatalError, IsARuntimeErrorWithTheMessage) {
  try {
    FatalError("Unexpected EOF");
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unexpected EOF");
  }
}

TEST(RunProgramMain, GivesTheBodysExitCodeAndPrintsNothing) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunProgramMain([] { return 0; }), 0);
  EXPECT_EQ(RunProgramMain([] { return 3; }), 3);
  EXPECT_EQ(RunProgramMain([]() -> int { throw ProgramExitException(7); }), 7);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(RunProgramMain, LetsOtherExceptionsThrough) {
  EXPECT_THROW(RunProgramMain([]() -> int { throw std::logic_error("not ours"); }), std::logic_error);
}

// The message goes to standard output; the death test reads standard error, so point one at the
// other inside the dying process.
TEST(FatalErrorDeathTest, PrintsToStandardOutputAndExitsWithOne) {
  // The statement runs in a child process, so redirecting the output and exiting leave the test
  // program alone. The pattern is anchored at both ends, so extra output would fail it.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::exit(RunProgramMain([]() -> int { FatalError("cannot open %s (%d)", "MORLEND.CFG", 2); }));
      },
      ::testing::ExitedWithCode(1), "^Error: cannot open MORLEND.CFG \\(2\\)\n$");
}

TEST(FatalErrorDeathTest, ANullFormatGivesTheBarePrefix) {
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::exit(RunProgramMain([]() -> int { FatalError(nullptr); }));
      },
      ::testing::ExitedWithCode(1), "^Error: \n$");
}

}  // namespace
