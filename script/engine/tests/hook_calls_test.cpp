// Hook calls: results, the stack left as it was, missing hooks, the engine off, the contract
// argument and the current contract.
#include "contract/records/contract.h"
#include "script/engine/tests/engine_fixture.h"

namespace script::engine::testing {
namespace {

TEST(EngineOff, EveryHookDoesNothingAndGivesZero) {
  CContract contract;
  EXPECT_EQ(ScriptIsReady(), 0);
  EXPECT_EQ(ScriptCall("Term"), 0);
  EXPECT_EQ(ScriptCallContract("SkipCont", &contract), 0);
  ScriptTerm();  // harmless when the engine never started
}

TEST(CompilerOptions, AnUnknownOptionStopsTheRun) {
  try {
    SetCompilerOption(9, 1);
    ADD_FAILURE() << "no stop";
  } catch (const FatalErrorException& stop) {
    EXPECT_EQ(stop.Message(), "unknown compiler option [9]");
  }
}

class Hooks : public EngineTest {};

TEST_F(Hooks, ResultsComeFromTheReturnStatementAndTheStackStaysPut) {
  Compile(
      "int calls = 0;\n"
      "int SkipCont(int c) { calls = calls + 1; return calls * 10; }\n"
      "int PostReadProp(int c) { int local; local = 5; return 0; }\n"
      "int Term(void) { return calls; }\n"
      "void Nothing(void) { }\n");
  EXPECT_EQ(ScriptIsReady(), 1);
  CContract contract;
  std::int32_t stackTop = vm::ModuleVm().iSP;
  EXPECT_EQ(ScriptCallContract("SkipCont", &contract), 10);
  EXPECT_EQ(ScriptCallContract("SkipCont", &contract), 20);
  EXPECT_EQ(ScriptCallContract("PostReadProp", &contract), 0);
  EXPECT_EQ(ScriptCall("Nothing"), 0);
  EXPECT_EQ(ScriptCall("PreReadProp"), 0);  // not defined: nothing runs
  for (int i = 0; i < 10000; ++i) ScriptCall("Term");  // a small stack serves any number of calls
  EXPECT_EQ(ScriptCall("Term"), 2);
  EXPECT_EQ(vm::ModuleVm().iSP, stackTop);
}

TEST_F(Hooks, TheContractArgumentIsOnePointerInTheFrame) {
  Compile(
      "long argc(void) : 32002;\nlong argtype(long k) : 32003;\n"
      "long SkipCont(char *c) { return argc() * 10 + argtype(0); }\n"
      "long Term(void) { return argc() * 10 + 1; }\n");
  CContract contract;
  EXPECT_EQ(ScriptCallContract("SkipCont", &contract), 14);  // one argument, a pointer
  EXPECT_EQ(ScriptCall("Term"), 1);
}

}  // namespace
}  // namespace script::engine::testing
