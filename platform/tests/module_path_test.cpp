/*
 * Checks that an empty provider makes GetModulePath report the running program's absolute path,
 * and that a set provider replaces that answer until an empty one is set again.
 */
#include "platform/module_path.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ModulePath, DefaultsToTheRunningProgram) {
  SetModulePathProvider({});
  const std::filesystem::path path = GetModulePath();
  EXPECT_TRUE(path.is_absolute());
  EXPECT_EQ(path.filename(), "platform_tests");
}

TEST(ModulePath, ProviderOverridesAndResets) {
  SetModulePathProvider([] { return std::string("/opt/tessaly/TESSALY.EXE"); });
  EXPECT_EQ(GetModulePath(), "/opt/tessaly/TESSALY.EXE");
  SetModulePathProvider({});
  EXPECT_NE(GetModulePath(), "/opt/tessaly/TESSALY.EXE");
}
