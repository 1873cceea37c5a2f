// What the pass-file tests share: a pass file written with the line end of the test's parameter,
// read contract by contract into copies of the sample configuration's template contract, with the
// messages each read printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/text_reader.h"
#include "contract/records/contract.h"
#include "generator/config/config_loader.h"
#include "generator/passfile/pass_file_reader.h"
#include "testsupport/temp_folder.h"

// The sample configuration, loaded once for the whole test program.
struct SampleConfiguration {
  ConfigLoader loader;
  CContract contract;

  static const SampleConfiguration& Get() {
    static const SampleConfiguration* sample = [] {
      auto* loaded = new SampleConfiguration;
      testing::internal::CaptureStdout();  // the sample's redefinition warning
      LoadConfiguration(loaded->loader, loaded->contract, TESTDATA_DIR "/config/", "morlend");
      testing::internal::GetCapturedStdout();
      return loaded;
    }();
    return *sample;
  }
};

// A header line of version 3 and the lines of one small contract that is written, numbered from
// line 1: the header, CONTRACT01 (line 2), SECTION01 (3), ITEM01 (4), ITEM02 (5) and, after the
// lines given, the END line (none for null).
inline std::vector<std::string> SmallContract(const std::vector<std::string>& middle = {},
                                              const char* end = "END,Y,") {
  std::vector<std::string> lines = {"Contract Pass File,3,", "CONTRACT01,C1,,",
                                    "SECTION01,0001,", "ITEM01,0010,201-1,,,,",
                                    "ITEM02,100,2.5,CY,,,"};
  lines.insert(lines.end(), middle.begin(), middle.end());
  if (end != nullptr) lines.emplace_back(end);
  return lines;
}

class PassFileTest : public ::testing::TestWithParam<const char*> {
 protected:
  PassFileTest() : m_config(SampleConfiguration::Get().loader) {}

  // Writes the lines, each ended with the parameter's line end, and opens the file to be read
  // from its start.
  void Open(const std::vector<std::string>& lines) { OpenBytes(Joined(lines)); }
  void OpenBytes(const std::string& bytes) {
    WriteBytes(m_folder / "CONTRACT.CSV", bytes);
    m_file = OpenTextModeFile((m_folder / "CONTRACT.CSV").c_str());
    ASSERT_NE(m_file, nullptr);
    g_lLineNumber = 1;
    m_reader = std::make_unique<PassFileReader>(m_config);
    m_first = true;
  }
  std::string Joined(const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + GetParam();
    return bytes;
  }

  // Reads the next contract into a new copy of the template contract. Returns the result, or -1
  // when the run ended; what the read printed is in m_output, a fatal error's message in m_fatal.
  int Next() {
    m_contract = std::make_unique<CContract>();
    m_contract->Copy(SampleConfiguration::Get().contract);
    if (m_prepare) m_prepare(*m_contract);
    m_fatal.clear();
    int result = -1;
    testing::internal::CaptureStdout();
    try {
      result = ReadContract(*m_reader, *m_file, *m_contract, m_first);
    } catch (const FatalErrorException& error) {
      m_fatal = error.Message();
    }
    m_output = testing::internal::GetCapturedStdout();
    m_first = false;
    return result;
  }

  // The fatal message of reading the first contract of the lines.
  std::string FatalOf(const std::vector<std::string>& lines) {
    Open(lines);
    EXPECT_EQ(Next(), -1) << "the read did not stop";
    return m_fatal;
  }

  CContract& Contract() { return *m_contract; }
  CItem& Item(int index) { return *m_contract->m_Items.GetAt(index); }
  CSubcontract& Row(int index) { return *m_contract->m_pWinMeta->m_Rows.GetAt(index); }

  ConfigLoader m_config;  // the reader's description formats, the sample's unless a test changes them
  TempFolder m_folder;
  std::unique_ptr<TextModeFile> m_file;
  std::unique_ptr<PassFileReader> m_reader;
  std::unique_ptr<CContract> m_contract;
  bool m_first = true;
  std::function<void(CContract&)> m_prepare;  // changes each new contract before it is read
  std::string m_output;
  std::string m_fatal;
};

inline std::string LineEndName(const ::testing::TestParamInfo<const char*>& info) {
  return info.param[0] == '\r' ? "CrLf" : "Lf";
}

#define INSTANTIATE_LINE_ENDS(suite) \
  INSTANTIATE_TEST_SUITE_P(LineEnds, suite, ::testing::Values("\n", "\r\n"), LineEndName)

inline bool Bit(std::uint16_t flags, int bit) { return (flags >> bit & 1u) != 0; }

inline std::string TextOf(const char* text) { return text != nullptr ? text : "(null)"; }
