// The script hooks around the run and the contract loop, seen by an engine that records every call
// and can answer for a hook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "contract/records/contract.h"
#include "generator/morlend/morlend_main.h"
#include "generator/morlend/script_hooks.h"
#include "generator/readers/run_state.h"
#include "testsupport/temp_folder.h"

namespace {

// The sample configuration is used with its macros in place, but the hooks go to the recording
// engine given to MorlendMain, so no line printed by the macros appears in the output.
const std::string kSampleCfg = "/Cfg=" TESTDATA_DIR "/../samples/";

// Tells a missing contract ("none") from one that has no ID ("-"); the contract passed to Init is
// of the second kind.
std::string IdOf(const CContract* contract) {
  if (contract == nullptr) return "none";
  return contract->pszContractID != nullptr ? contract->pszContractID : "-";
}

// Records "name(argument) current" for each hook (current: none, the argument itself, or some
// contract while the hook has no argument) and "set ID" for each change of the current
// contract; a hook with an action runs it and yields its result.
class RecordingEngine final : public morlend::ScriptHooks {
 public:
  // The null contract is what makes Hook answer "current" instead of comparing pointers.
  long ScriptCall(const char* name) override { return Hook(name, "", nullptr); }
  long ScriptCallContract(const char* name, CContract* contract) override {
    return Hook(name, IdOf(contract), contract);
  }
  // Notes "new" and not the ID, because the driver sets the contract before PreReadProp, and the
  // ID is first seen in PostReadProp.
  void ScriptSetContract(CContract* contract) override {
    m_current = contract;
    m_calls.push_back("set " + (contract != nullptr ? std::string("new") : "none"));
  }
  bool ScriptIsReady() override { return true; }
  void ScriptTerm() override { m_calls.push_back("term"); }

  std::vector<std::string> m_calls;
  // Keyed by hook name. A hook without an entry yields 0, as a function the macros do not define
  // does.
  std::map<std::string, std::function<long(CContract*)>> m_actions;
  CContract* m_current = nullptr;

 private:
  // Compares pointers only. With no current contract it notes "none", as at Init; with one but no
  // argument "current", as at PreReadProp; with both, "same" or "other". An "other" would mean
  // that the host functions work on a different contract than the one the hook was given.
  long Hook(const std::string& name, const std::string& argument, CContract* contract) {
    const char* current = m_current == nullptr   ? "none"
                          : contract == nullptr  ? "current"
                          : m_current == contract ? "same"
                                                  : "other";
    // Recorded before the action runs, so the call is in the list whatever the action does.
    m_calls.push_back(name + "(" + argument + ") " + current);
    const auto action = m_actions.find(name);
    return action != m_actions.end() ? action->second(contract) : 0;
  }
};

// Runs the program inside the test process, with a temporary folder as the current one, because
// the pass file, the contract files and the timestamp file are named relative to it.
class HookProtocol : public ::testing::Test {
 protected:
  HookProtocol() : m_previous(std::filesystem::current_path()) { std::filesystem::current_path(m_folder.Path()); }
  // The log is closed and the old folder restored in the body, which runs before m_folder is
  // destroyed; the process must not still stand in that folder by then.
  ~HookProtocol() override {
    CloseLogFile();
    std::filesystem::current_path(m_previous);
  }

  void WritePassFile(const std::string& name, const std::vector<std::string>& ids) {
    std::string text = "Contract Pass File,3,\n";
    for (const std::string& id : ids) {
      text += "CONTRACT01," + id + ",,\nCONTRACT03,,,,,\nCONTRACT26,Short\nCONTRACT27,Long\nSECTION01,0001,\n"
              "ITEM01,0010,201-1,,,,\nITEM02,100,2.5,CY,,,\nEND,Y,\n";
    }
    WriteBytes(m_folder / name, text);
  }

  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "morlend");
    // Filled only after the arguments are complete: the pointers refer to the strings' own
    // buffers, and a later insertion could move them. The closing null marks the end, as in a real
    // argv.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // RunProgramMain wraps the call as in the real program, so a fatal error comes back as an exit
    // code instead of leaving the test. Standard error is captured only to keep it off the
    // console.
    const int code = RunProgramMain([&] { return MorlendMain(argv.data(), m_engine); });
    m_output = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return code;
  }

  TempFolder m_folder;
  std::filesystem::path m_previous;
  RecordingEngine m_engine;
  std::string m_output;
};

TEST_F(HookProtocol, EachContractIsCurrentFromItsFirstHookUntilItIsDeleted) {
  WritePassFile("CONTRACT.CSV", {"A1", "B2"});
  ASSERT_EQ(Run({kSampleCfg}), 0) << m_output;
  // Two contracts give three "set new": the driver makes a contract current before it reads, and
  // the third read finds the end of the pass file, so only PreReadProp runs for it. Term runs with
  // no current contract, and the engine is shut down last.
  const std::vector<std::string> expected = {
      "Init(-) none",
      "set new", "PreReadProp() current",
      "PostReadProp(A1) same", "SkipCont(A1) same", "PreWriteProp(A1) same", "PostWriteProp(A1) same",
      "set none", "set new", "PreReadProp() current",
      "PostReadProp(B2) same", "SkipCont(B2) same", "PreWriteProp(B2) same", "PostWriteProp(B2) same",
      "set none", "set new", "PreReadProp() current",
      "set none", "Term() none", "term"};
  EXPECT_EQ(m_engine.m_calls, expected);
  EXPECT_EQ(m_engine.m_current, nullptr);
}

TEST_F(HookProtocol, ASkippedContractHasItsTimestampButNoFile) {
  WritePassFile("CONTRACT.CSV", {"A1", "B2"});
  // A nonzero answer from SkipCont suppresses the file and its progress line. A1 is still counted
  // and still stamped.
  m_engine.m_actions["SkipCont"] = [](CContract* contract) { return IdOf(contract) == "A1" ? 1L : 0L; };
  ASSERT_EQ(Run({kSampleCfg}), 0);
  EXPECT_EQ(m_output, "Testing Report Templates...\nWriting Contract File : B2.CON\n2 Contracts processed.\n");
  EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"B2.CON", "CONTRACT.CSV", "ContTime.csv"}));
  // Position 0 means that the timestamp file begins with A1's entry.
  EXPECT_EQ(ReadBytes(m_folder / "ContTime.csv").find("A1, "), 0u);
}

TEST_F(HookProtocol, InitCanMoveThePassFileAndPreWritePropTheContractFile) {
  WritePassFile("CONTRACT.CSV", {"A1"});
  WritePassFile("OTHER.CSV", {"B2"});
  // Init runs before the pass file is opened, so the changed name takes effect: A1 in CONTRACT.CSV
  // is never read, and the count is 1.
  m_engine.m_actions["Init"] = [](CContract*) {
    std::snprintf(g_szPassFileName, sizeof g_szPassFileName, "OTHER.CSV");
    return 0L;
  };
  // PreWriteProp runs before the progress line and the opening of the file, so both use the new
  // name.
  m_engine.m_actions["PreWriteProp"] = [](CContract*) {
    std::snprintf(g_szConFileName, sizeof g_szConFileName, "renamed.con");
    return 0L;
  };
  ASSERT_EQ(Run({kSampleCfg}), 0);
  EXPECT_EQ(m_output, "Testing Report Templates...\nWriting Contract File : renamed.con\n1 Contract processed.\n");
  EXPECT_TRUE(std::filesystem::exists(m_folder / "renamed.con"));
}

TEST_F(HookProtocol, TheUsageAndThePackerCallNoHook) {
  ASSERT_EQ(Run({"/?"}), 0);
  WriteBytes(m_folder / "list.txt", "VENDOR  Acme\n");
  ASSERT_EQ(Run({"/Encrypt", "list.txt"}), 0);
  EXPECT_EQ(m_output, "Encrypting and Compressing list.txt to list.bin ...\nDone.\n");
  // The list is empty after both runs, without even the closing "term": these two ways through the
  // program end before the engine is used.
  EXPECT_TRUE(m_engine.m_calls.empty());
}

}  // namespace
