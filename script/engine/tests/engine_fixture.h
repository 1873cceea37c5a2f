// The engine as the generator drives it: started, handed one macro text, hooks called by name;
// what the scripts print is collected.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/text_reader.h"
#include "script/engine/script_engine.h"
#include "script/frontend/tests/captured_output.h"
#include "script/vm/script_vm.h"
#include "testsupport/temp_folder.h"

namespace script::engine::testing {

// One macro program: main runs as a hook; what printf wrote, the exit code morlend's main gives,
// and the start of what it prints for a stop ("" when none).
struct Program {
  const char* name;
  const char* source;
  const char* output;
  int exitCode;
  const char* stop;
};

class EngineTest : public ::testing::Test {
 protected:
  static constexpr int kStackWords = 6144;

  ~EngineTest() override {
    ScriptTerm();
    vm::ModuleVm().out = stdout;  // the captured output closes with the test
  }

  // Starts the engine and compiles the text as the "Macros" section of macros.cfg, whose
  // header is line 1: the text's first line is line 2.
  void Compile(const std::string& text, int stackWords = kStackWords) {
    ScriptInit(0, 255, 0, stackWords);
    vm::ModuleVm().out = m_output.File();
    WriteBytes(m_folder / "macros.cfg", text);
    std::FILE* source = OpenTextFile((m_folder / "macros.cfg").c_str());
    ASSERT_NE(source, nullptr);
    g_lLineNumber = 1;
    ScriptCompile(source, "macros.cfg", g_lLineNumber);
    std::fclose(source);
  }

  // Everything the scripts printed so far.
  std::string Output() const { return m_output.Text(); }

  // The exit code that morlend's main gives when the action runs as its body, with what it
  // printed on standard output.
  static int ExitCode(const std::function<void()>& action, std::string* printed = nullptr) {
    ::testing::internal::CaptureStdout();
    int code = RunProgramMain([&] {
      action();
      return 0;
    });
    std::string text = ::testing::internal::GetCapturedStdout();
    if (printed != nullptr) *printed = text;
    return code;
  }

  // Compiles the declarations and the program, runs main and checks the outcome.
  void Run(const char* declarations, const Program& p) {
    Compile(std::string(declarations) + p.source);
    std::string printed;
    EXPECT_EQ(ExitCode([] { ScriptCall("main"); }, &printed), p.exitCode);
    EXPECT_EQ(Output(), p.output);
    EXPECT_EQ(printed.substr(0, std::string(p.stop).size()), p.stop) << printed;
  }

  TempFolder m_folder;

 private:
  CapturedOutput m_output;
};

}  // namespace script::engine::testing
