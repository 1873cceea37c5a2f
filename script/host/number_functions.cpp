// The evaluator and number functions (10401-10411).
#include <cstdint>

#include "contract/helpers/no_value.h"
#include "contract/helpers/number_format.h"
#include "report/evaluator/evaluator.h"
#include "script/host/library_groups.h"
#include "script/host/script_heap.h"
#include "script/vm/host_adapter.h"
#include "script/vm/vm_access.h"

namespace script::host {
namespace {

using vm::ScriptBytes;
using vm::Vm;

// Differences of amounts: above a half cent they differ (3), above this they differ a little (2).
constexpr double kCentTolerance = 0.005;
// Catches binary rounding noise: 0.1 + 0.2 against 0.3 leaves about 5.6e-17, far below this, so
// the two count as equal.
constexpr double kRoundingTolerance = 0.000005;

double Load(Vm& vm, std::uint32_t address) { return vm::Load<double>(vm, vm::CurrentGlobals(vm), address); }

double Evaluate(const char* text) { return EvalExpression(text); }
int Valued(double value) { return HasValue(value) ? 1 : 0; }
void StoreNoValue(Vm& vm, std::uint32_t address) {
  vm::Store(vm, vm::CurrentGlobals(vm), address, NoValue());
}

// Grades the difference from 1 (equal) to 3 and ignores its sign, so a script learns that amounts
// differ but not which is larger. 10.00 against 10.004 gives d = -0.004, hence 2; 10.00 against
// 10.01 gives 3.
int CompareAmounts(Vm& vm, std::uint32_t a, std::uint32_t b) {
  double left = Load(vm, a);
  double right = Load(vm, b);
  // 0 means that no comparison was possible, not that the amounts are equal. The test comes before
  // the subtraction so that a no-value marker never enters it.
  if (!HasValue(left) || !HasValue(right)) return 0;
  double d = left - right;
  // The wider tolerance has to be tested first: a difference of 1.00 also passes the next test and
  // would come back as 2.
  if (d > kCentTolerance || d < -kCentTolerance) return 3;
  if (d > kRoundingTolerance || d < -kRoundingTolerance) return 2;
  return 1;
}

char* Format(ScriptBytes buffer, double value, int width, int decimals, int commas) {
  // A null buffer yields null instead of stopping the run; otherwise the area's own size is the
  // limit handed to FormatNumber.
  if (buffer.data == nullptr) return nullptr;
  return FormatNumber(reinterpret_cast<char*>(buffer.data), buffer.size, value, width, decimals,
                      commas != 0, false);
}

// The message reaches the script as a heap copy.
int GetError(Vm& vm, std::uint32_t messageAddress, std::uint32_t offsetAddress) {
  const char* message = nullptr;
  int offset = 0;
  int code = EvalGetError(&message, &offset);
  // An address of 0 means the script does not want that result. Without a message address no heap
  // copy is made, so the script has nothing to free.
  if (messageAddress != 0) {
    vm::Store(vm, vm::CurrentGlobals(vm), messageAddress, HeapCopy(vm, message));
  }
  if (offsetAddress != 0) vm::Store(vm, vm::CurrentGlobals(vm), offsetAddress, std::int32_t{offset});
  return code;
}

int DefineMacro(const char* name, const char* text) { return EvalDefineMacro(name, text) ? 1 : 0; }
int DefineConstant(const char* name, double value) { return EvalDefineConstant(name, value) ? 1 : 0; }
int SetVariable(const char* name, double value) { return EvalSetVariable(name, value) ? 1 : 0; }

// Both failures record an error and return the no-value marker, which a script can detect with
// Valued. A null name, an unknown name and a symbol of kind 0 are treated alike.
double SymbolValue(const char* name) {
  const EvalSymbol* symbol = name == nullptr ? nullptr : EvalFindSymbol(name, false);
  if (symbol == nullptr || symbol->m_cKind == 0) {
    EvalSetError(kEvalIllegalValue, name);
    return NoValue();
  }
  // Only kinds 'V' and 'C' get as far as the read of m_dValue; a symbol of another kind is
  // reported as a conflict.
  if (symbol->m_cKind != 'V' && symbol->m_cKind != 'C') {
    EvalSetError(kEvalKindConflict, name);
    return NoValue();
  }
  return symbol->m_dValue;
}

// The flag is inverted: 0 turns the mode on and every other value turns it off. The setting is a
// global, not part of a Vm.
void PercentMode(int flag) { g_bEvalPercentMode = flag == 0; }

}  // namespace

void RegisterNumberFunctions(vm::HostRegistry& r) {
  using namespace vm;
  // The return kind must agree with the C++ result type of the function: double with
  // kReturnDouble, char* with kReturnPointer, void with kReturnVoid.
  RegisterNative<&Evaluate>(r, 10401, kReturnDouble);
  RegisterNative<&Valued>(r, 10402, kReturnInt);
  RegisterNative<&StoreNoValue>(r, 10403, kReturnVoid);
  RegisterNative<&CompareAmounts>(r, 10404, kReturnInt);
  RegisterNative<&Format>(r, 10405, kReturnPointer);
  RegisterNative<&GetError>(r, 10406, kReturnInt);
  RegisterNative<&DefineMacro>(r, 10407, kReturnInt);
  RegisterNative<&DefineConstant>(r, 10408, kReturnInt);
  RegisterNative<&SetVariable>(r, 10409, kReturnInt);
  RegisterNative<&SymbolValue>(r, 10410, kReturnDouble);
  RegisterNative<&PercentMode>(r, 10411, kReturnVoid);
}

}  // namespace script::host
