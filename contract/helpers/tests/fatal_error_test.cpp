#include "contract/helpers/fatal_error.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(FatalErrorDeathTest, PrintsToStandardOutputAndExitsWithOne) {
  // The message goes to standard output; the death test reads standard error, so point one at the
  // other inside the dying process.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        FatalError("cannot open %s (%d)", "MORLEND.CFG", 2);
      },
      ::testing::ExitedWithCode(1), "^Error: cannot open MORLEND.CFG \\(2\\)\n$");
}

TEST(FatalErrorDeathTest, ANullFormatGivesTheBarePrefix) {
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        FatalError(nullptr);
      },
      ::testing::ExitedWithCode(1), "^Error: \n$");
}

}  // namespace
