// The host-function registry and the typed bridge to native functions.
#include <cstring>
#include <string>

#include "script/vm/host_adapter.h"
#include "script/vm/tests/vm_fixture.h"

namespace script::vm::testing {
namespace {

using VK = ValueKind;

std::string g_seen;  // what the natives below were given

int ReturnsWide() { return 0x1234; }
int Compare(const char* a, const char* b) { return std::strcmp(a, b); }
int TakesDouble(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%f", value);
  g_seen = text;
  return 1;
}
int Mixed(int n, const char* text, double value) {
  g_seen = std::to_string(n) + (text == nullptr ? " null " : " text ") + std::to_string(value);
  return 0;
}
int Twelve(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j, int k, int l) {
  return ((((((((((a * 2 + b) * 2 + c) * 2 + d) * 2 + e) * 2 + f) * 2 + g) * 2 + h) * 2 + i) * 2 +
            j) * 2 + k) * 2 + l;
}
double Half(int n) {
  g_seen = "ran";
  return n / 2.0;
}
// Gives back its argument: a script address must come back as the same script address.
const char* Identity(const char* text) { return text; }
const char* Outside(int) {
  static const char kText[] = "host";
  return kText;
}
int Fill(ScriptBytes area, int byte) {
  std::memset(area.data, byte, area.size);
  return static_cast<int>(area.size);
}
int SumList(HostArgs rest) {
  int sum = 0;
  for (int i = 0; i < rest.Count(); ++i) {
    sum += rest.TypeCode(i) == 1 ? static_cast<int>(rest.Double(i)) : rest.Word(i);
  }
  return sum;
}
int First() { return 1; }
int Second() { return 2; }

class HostBridge : public VmTest {
 protected:
  HostBridge() { g_seen.clear(); }

  // The long result of CALLX id with one-word arguments (argument 0 first) of the type word.
  std::int32_t CallHost(int id, std::vector<std::int32_t> arguments, std::int32_t typeWord = 0,
                        int passed = -1) {
    return Eval([&](Assembler& c) {
      int n = static_cast<int>(arguments.size());
      c.Emit(Op::kResv).I16(1);
      for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) c.Lit(*it);
      c.CallHost(id, typeWord, CountWord(n, passed < 0 ? n : passed, n), 1);
    });
  }
};

TEST_F(HostBridge, ReturnCodesCutTheResult) {
  RegisterNative<&ReturnsWide>(vm.hosts, 100, kReturnChar);
  RegisterNative<&ReturnsWide>(vm.hosts, 101, kReturnShort);
  RegisterNative<&ReturnsWide>(vm.hosts, 102, kReturnInt);
  EXPECT_EQ(vm.hosts.FindInternal(102)->returnType, kReturnLong);
  EXPECT_EQ(CallHost(100, {}), 0x34);
  EXPECT_EQ(CallHost(101, {}), 0x1234);
  EXPECT_EQ(CallHost(102, {}), 0x1234);
}

TEST_F(HostBridge, IntegerResultsKeptUnderAPointerCode) {
  // Global offset 0 is a null pointer, so the texts start further on.
  UseGlobals(16, {0, 0, 0, 0, 'a', 0, 'b', 0});
  RegisterNative<&Compare>(vm.hosts, 203, kReturnPointer);
  EXPECT_LT(CallHost(203, {4, 6}, 4 | 4 << 3), 0);
  EXPECT_GT(CallHost(203, {6, 4}, 4 | 4 << 3), 0);
  EXPECT_EQ(CallHost(203, {6, 6}, 4 | 4 << 3), 0);
}

TEST_F(HostBridge, ArgumentsByTheNativeSignature) {
  UseGlobals(16, {0, 'h', 'i', 0});
  RegisterNative<&TakesDouble>(vm.hosts, 110, kReturnInt);
  RegisterNative<&Mixed>(vm.hosts, 111, kReturnInt);
  RegisterNative<&Twelve>(vm.hosts, 112, kReturnInt);
  RegisterNative<&Identity>(vm.hosts, 113, kReturnPointer);
  Eval([](Assembler& c) { c.Emit(Op::kResv).I16(1).LitD(2.5).CallHost(110, 1, CountWord(1, 1, 2), 1); });
  EXPECT_EQ(g_seen, "2.500000");
  // Only argument 0 written and passed: the pointer is null and the double 0.0.
  CallHost(111, {1}, 0, 1);
  EXPECT_EQ(g_seen, "1 null 0.000000");
  CallHost(111, {7, 1}, 4 << 3, 2);
  EXPECT_EQ(g_seen, "7 text 0.000000");
  EXPECT_EQ(CallHost(112, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}), (1 << 11) + 2 + 1);
  // A pointer to a global reaches the native inside the global block and comes back absolute.
  std::uint32_t back = static_cast<std::uint32_t>(CallHost(113, {1}, 4));
  EXPECT_EQ(back, vm.functions.FindFunction("eval")->globals->address + 1);
  EXPECT_EQ(CallHost(113, {0}, 4, 0), 0);  // null stays null
}

TEST_F(HostBridge, AreasVariableListsAndStops) {
  GlobalBlock* globals = UseGlobals(8);
  RegisterNative<&Fill>(vm.hosts, 120, kReturnInt);
  RegisterNative<&SumList>(vm.hosts, 121, kReturnInt);
  RegisterNative<&Half>(vm.hosts, 122, kReturnDouble);
  RegisterNative<&Outside>(vm.hosts, 123, kReturnPointer);
  RegisterNative<&TakesDouble>(vm.hosts, 124, kReturnInt);
  // The area ends with its region: 8 bytes of globals from address 3 are 5.
  EXPECT_EQ(CallHost(120, {3, 0x55}, 4), 5);
  EXPECT_EQ(globals->bytes[2], 0);
  EXPECT_EQ(globals->bytes[7], 0x55);
  EXPECT_EQ(Eval([](Assembler& c) {
              c.Emit(Op::kResv).I16(1).Lit(5).LitD(2.9).Lit(1);
              c.CallHost(121, 1 << 3, CountWord(3, 3, 4), 1);
            }),
            8);
  EXPECT_EQ(StopMessage([&] { CallHost(122, {3}); }), "Float return not implemented!");
  EXPECT_EQ(g_seen, "ran");
  EXPECT_EQ(StopMessage([&] { CallHost(123, {0}); }),
            "Host function 123 returned an address outside the script's memory");
  EXPECT_EQ(StopMessage([&] { CallHost(124, {5}); }),
            "Argument 0 of host function 124 does not match its declaration");
  EXPECT_EQ(StopMessage([&] { CallHost(120, {0x10000000, 1}, 4); }),
            "Bad address 10000000 (1 bytes)");
}

TEST_F(HostBridge, RegistryIsDeterministic) {
  // The first registration of an id stands, as the contract getter under id 1000 must.
  vm.hosts.RegisterInternal(&adapter::Adapter<&First>, kReturnPointer, 1000, 0);
  vm.hosts.RegisterInternal(&adapter::Adapter<&Second>, kReturnInt, 1000, 0);
  EXPECT_EQ(CallHost(1000, {}), 1);
  EXPECT_EQ(vm.hosts.FindInternal(1000)->returnType, kReturnPointer);
  EXPECT_EQ(StopMessage([&] { CallHost(32009, {}); }), "Internal Function not implemented: 32009");
  vm.hosts.FreeInternals();
  EXPECT_EQ(vm.hosts.FindInternal(32000), nullptr);
}

}  // namespace
}  // namespace script::vm::testing
