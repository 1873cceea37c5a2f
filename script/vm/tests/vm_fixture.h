// A machine with a small stack, the built-ins, hand-assembled functions and host-style calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "script/vm/builtins.h"
#include "script/vm/code_sinks.h"
#include "script/vm/script_vm.h"
#include "script/vm/tests/assembler.h"
#include "script/vm/vm_access.h"
#include "script/vm/vm_call.h"

namespace script::vm::testing {

class VmTest : public ::testing::Test {
 public:
  static constexpr int kStackWords = 512;

 protected:

  VmTest() {
    VMAllocStack(vm, kStackWords);
    RegisterVMFunctions(vm.hosts);
    m_output = std::tmpfile();
    vm.out = m_output;
  }
  ~VmTest() override {
    VMShutdown(vm);
    std::fclose(m_output);
  }

  // A global data block for the functions filed after it.
  GlobalBlock* UseGlobals(std::uint32_t size, std::vector<std::uint8_t> bytes = {}) {
    m_globals = NewGlobalBlock(vm, size, bytes);
    return m_globals;
  }

  void File(const std::string& name, const Assembler& code) {
    vm.functions.AddFunction(name, CodeRef::Make(code.Code()), m_globals);
  }

  // Calls a function as the host does: two return words, long arguments, the frame words;
  // gives return word 0 and leaves the stack as it was.
  std::int32_t Call(const std::string& name, const std::vector<std::int32_t>& arguments = {}) {
    std::int32_t saved = vm.iSP;
    PushFrame(arguments);
    VMCall(vm, name, false);
    std::int32_t result = vm.stack[saved];
    EXPECT_EQ(vm.iSP, saved + 2 + static_cast<int>(arguments.size()) + kArgumentFrameWords)
        << "the callee left the stack unbalanced";
    vm.iSP = saved;
    return result;
  }

  // Both return words read as a double.
  double CallDouble(const std::string& name) {
    std::int32_t saved = vm.iSP;
    PushFrame({});
    VMCall(vm, name, false);
    double result = WordsToDouble(&vm.stack[saved]);
    vm.iSP = saved;
    return result;
  }

  // A function of one expression: the body leaves one word, which it returns.
  std::int32_t Eval(const std::function<void(Assembler&)>& body) {
    Assembler code;
    code.Enter(0);
    body(code);
    code.ReturnLong().Leave(0);
    File("eval", code);
    return Call("eval");
  }

  // The message of the stop that the action ends in ("" when it does not stop).
  static std::string StopMessage(const std::function<void()>& action) {
    try {
      action();
    } catch (const FatalErrorException& stop) {
      return stop.Message();
    }
    return "";
  }

  // Everything the built-ins printed so far.
  std::string Output() {
    std::fflush(m_output);
    std::rewind(m_output);
    std::string text;
    for (int c = std::fgetc(m_output); c != EOF; c = std::fgetc(m_output)) text += static_cast<char>(c);
    return text;
  }

  Vm vm;

 private:
  void PushFrame(const std::vector<std::int32_t>& arguments) {
    VMPush(vm, 0);
    VMPush(vm, 0);
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) VMPush(vm, *it);
    int n = static_cast<int>(arguments.size());
    VMPush(vm, 0);
    VMPush(vm, CountWord(n, n, n));
    VMPush(vm, -(2 + n + kArgumentFrameWords + 1));
  }

  GlobalBlock* m_globals = nullptr;
  std::FILE* m_output = nullptr;
};

}  // namespace script::vm::testing
