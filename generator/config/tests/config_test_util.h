// What the configuration tests share: files written with either line end, and fatal messages.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "testsupport/temp_folder.h"

// The message of the fatal error the call raises, or "(no error)".
inline std::string FatalMessage(const std::function<void()>& call) {
  try {
    call();
  } catch (const FatalErrorException& error) {
    return error.Message();
  }
  return "(no error)";
}

// A temporary folder whose files are written with the line end of the test's parameter.
class ConfigFiles : public ::testing::TestWithParam<const char*> {
 protected:
  std::string Write(const std::string& name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + GetParam();
    WriteBytes(m_folder / name, bytes);
    return m_folder / name;
  }

  TempFolder m_folder;
};

inline std::string LineEndName(const ::testing::TestParamInfo<const char*>& info) {
  return info.param[0] == '\r' ? "CrLf" : "Lf";
}

#define INSTANTIATE_LINE_ENDS(suite) \
  INSTANTIATE_TEST_SUITE_P(LineEnds, suite, ::testing::Values("\n", "\r\n"), LineEndName)
