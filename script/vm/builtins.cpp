// The built-ins work on the frame words themselves: their own arguments lie below the type
// word, the running function's arguments in its frame at iSF.
#include "script/vm/builtins.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "script/vm/bin_file.h"
#include "script/vm/frame_words.h"
#include "script/vm/vm_call.h"

namespace script::vm {
namespace {

// The frame words of the running function, below its saved iSF.
constexpr int kFrameCountWord = -3;
constexpr int kFrameTypeWord = -4;

// Bytes per row of the memory dump.
constexpr std::uint32_t kDumpRowBytes = 16;

// Argument k of the built-in's own call; every built-in takes one-word arguments.
std::int32_t OwnArgument(Vm& vm, const HostFrame& frame, int k) {
  return StackWord(vm, frame.ArgumentsTop() - 1 - k);
}

// The stack index of the running function's argument k (its low word for a double).
std::int64_t RunningArgumentIndex(Vm& vm, std::int64_t k) {
  std::int32_t typeWord = StackWord(vm, std::int64_t{vm.iSF} + kFrameTypeWord);
  std::int64_t index = std::int64_t{vm.iSF} + kFrameTypeWord;
  // Arguments differ in width, so the walk starts at the type word and steps down over each
  // argument up to and including k. With a two-word double as argument 0 and a one-word argument
  // 1, k = 0 gives iSF - 6 and k = 1 gives iSF - 7.
  for (std::int64_t j = 0; j <= k; ++j) index -= ArgumentWords(ArgumentTypeCode(typeWord, j));
  return index;
}

void StackDump(Vm& vm, const InternalFunc&) {
  HostFrame frame = ReadHostFrame(vm);
  std::int32_t count = OwnArgument(vm, frame, 0);
  std::fprintf(vm.out, "-----------------------[Stack Dump]-----------------------\n");
  std::fprintf(vm.out, "iSF=%4.4x  iSP=%4.4x\n", vm.iSF, vm.iSP);
  // Goes from the top of the stack down and ends after count words or at the bottom; a count of
  // zero or less prints none. The first three words shown are the size, count and type words of
  // this call itself, followed by its argument.
  for (std::int32_t i = 0; i < count && i < vm.iSP; ++i) {
    std::int32_t word = vm.stack[vm.iSP - 1 - i];
    std::fprintf(vm.out, "[%4.4x] %8.8X (%ld)\n", vm.iSP - i + 1, static_cast<std::uint32_t>(word),
                 static_cast<long>(word));
  }
  std::fprintf(vm.out, "----------------------------------------------------------\n");
}

void MemoryDump(Vm& vm, const InternalFunc&) {
  HostFrame frame = ReadHostFrame(vm);
  GlobalBlock* globals = CurrentGlobals(vm);
  std::uint32_t address =
      AbsoluteAddress(globals, static_cast<std::uint32_t>(OwnArgument(vm, frame, 0)));
  std::int32_t length = OwnArgument(vm, frame, 1);
  // A length of zero or less becomes 0, which asks for no memory and leaves bytes null; every cell
  // below then counts as not shown, so the null is not read.
  std::uint64_t inRange = length > 0 ? static_cast<std::uint64_t>(length) : 0;
  const std::uint8_t* bytes =
      inRange > 0 ? DataAt(vm, globals, address, inRange, Access::kRead) : nullptr;
  std::fprintf(vm.out, "Dump: ADDR:%8.8X  LEN:%ld\n", address, static_cast<long>(length));
  std::fprintf(vm.out, "------------------------------------\n");
  // Rows start at multiples of 16, and the sums are 64-bit so that a range reaching the top of the
  // address space does not wrap. Address 0x1005 with length 20 ends at 0x1018: row 0x1000 has 5
  // blank cells and 11 bytes, row 0x1010 has 9 bytes and 7 blanks. With nothing in range, last is
  // the address itself and one blank row appears.
  std::uint64_t first = address / kDumpRowBytes * kDumpRowBytes;
  std::uint64_t last = inRange > 0 ? address + inRange - 1 : address;
  for (std::uint64_t row = first; row <= last; row += kDumpRowBytes) {
    std::string hex;
    std::string text;
    for (std::uint64_t at = row; at < row + kDumpRowBytes; ++at) {
      bool shown = at >= address && at < address + inRange;
      std::uint8_t byte = shown ? bytes[at - address] : 0;
      char cell[4];
      std::snprintf(cell, sizeof cell, "%2.2x ", byte);
      hex += shown ? cell : "   ";
      text += !shown ? ' ' : (byte >= 0x20 && byte <= 0x7F ? static_cast<char>(byte) : '.');
    }
    std::fprintf(vm.out, "%8.8X: %s   %s\n", static_cast<std::uint32_t>(row), hex.c_str(),
                 text.c_str());
  }
}

void ArgumentCount(Vm& vm, const InternalFunc&) {
  HostFrame frame = ReadHostFrame(vm);
  // Read from the frame at iSF, because frame.countWord belongs to the built-in's own call.
  std::int32_t countWord = StackWord(vm, std::int64_t{vm.iSF} + kFrameCountWord);
  StoreReturnWord(vm, frame, 0, WrittenArguments(countWord));
}

void ArgumentType(Vm& vm, const InternalFunc&) {
  HostFrame frame = ReadHostFrame(vm);
  std::int32_t typeWord = StackWord(vm, std::int64_t{vm.iSF} + kFrameTypeWord);
  StoreReturnWord(vm, frame, 0, ArgumentTypeCode(typeWord, OwnArgument(vm, frame, 0)));
}

void ArgumentWord(Vm& vm, const InternalFunc&) {
  HostFrame frame = ReadHostFrame(vm);
  StoreReturnWord(vm, frame, 0, StackWord(vm, RunningArgumentIndex(vm, OwnArgument(vm, frame, 0))));
}

void ArgumentDouble(Vm& vm, const InternalFunc&) {
  HostFrame frame = ReadHostFrame(vm);
  std::int64_t low = RunningArgumentIndex(vm, OwnArgument(vm, frame, 0));
  std::int32_t lowWord = StackWord(vm, low);
  std::int32_t highWord = StackWord(vm, low + 1);
  StoreReturnWord(vm, frame, 0, lowWord);
  StoreReturnWord(vm, frame, 1, highWord);
}

// Each field of a count word lowered by one (the name is no longer an argument).
std::int32_t CountWordWithoutName(std::int32_t countWord) {
  std::uint32_t word = static_cast<std::uint32_t>(countWord);
  std::uint32_t result = word & 0xFF000000u;
  // Each of the three low bytes is lowered and masked on its own, so that no borrow reaches its
  // neighbour, and the top byte is kept: 0x00030303 becomes 0x00020202, while a field of 0 turns
  // into 0xFF.
  for (int shift = 0; shift <= 16; shift += 8) {
    result |= ((((word >> shift) & 0xFF) - 1) & 0xFF) << shift;
  }
  return static_cast<std::int32_t>(result);
}

// Turns its own call into a call of the named function: the arguments below the name stay where
// they are, and no result is stored here.
void CallByName(Vm& vm, const InternalFunc&) {
  HostFrame frame = ReadHostFrame(vm);
  std::string name(TextAt(vm, static_cast<std::uint32_t>(OwnArgument(vm, frame, 0))));
  ScriptFunc* function = vm.functions.FindFunction(name);
  if (function == nullptr) FunctionNotFound(name);
  // Size, count, type word and the name's word give way to the frame words of the rest.
  vm.iSP -= 4;
  // Type codes take 3 bits each with argument 0 lowest, so the shift drops the name's code and
  // makes argument 1 the new argument 0; it is unsigned so that zeros come in from above. The
  // three pushes start on the name's word and overwrite the old frame words, which is why frame is
  // read first.
  vm.stack[vm.iSP++] = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame.typeWord) >> 3);
  vm.stack[vm.iSP++] = CountWordWithoutName(frame.countWord);
  vm.stack[vm.iSP++] = frame.sizeWord + 1;
  EnterFunction(vm, *function, true);
}

void LoadBin(Vm& vm, const InternalFunc&) {
  HostFrame frame = ReadHostFrame(vm);
  // The copy provides the closing NUL that c_str() promises and a view does not.
  std::string path(TextAt(vm, static_cast<std::uint32_t>(OwnArgument(vm, frame, 0))));
  StoreReturnWord(vm, frame, 0, LoadBinFile(vm, path.c_str()));
}

void FunctionExists(Vm& vm, const InternalFunc&) {
  HostFrame frame = ReadHostFrame(vm);
  std::string_view name = TextAt(vm, static_cast<std::uint32_t>(OwnArgument(vm, frame, 0)));
  StoreReturnWord(vm, frame, 0, vm.functions.FindFunction(name) != nullptr ? 1 : 0);
}

void CurrentFunction(Vm& vm, const InternalFunc&) {
  HostFrame frame = ReadHostFrame(vm);
  ScriptFunc* function = vm.calls.empty() ? nullptr : vm.calls.back().function;
  StoreReturnWord(vm, frame, 0, static_cast<std::int32_t>(vm.handles.Handle(function)));
}

}  // namespace

void RegisterVMFunctions(HostRegistry& registry) {
  struct Row {
    HostThunk function;
    BuiltinId id;
  };
  // Each row ties a thunk to its id, so the order of the rows has no meaning; a new built-in needs
  // an id in BuiltinId and a row here.
  constexpr Row kRows[] = {
      {StackDump, kBuiltinStackDump},         {MemoryDump, kBuiltinMemoryDump},
      {ArgumentCount, kBuiltinArgumentCount}, {ArgumentType, kBuiltinArgumentType},
      {ArgumentWord, kBuiltinArgumentWord},   {ArgumentDouble, kBuiltinArgumentDouble},
      {CallByName, kBuiltinCallByName},       {LoadBin, kBuiltinLoadBinFile},
      {FunctionExists, kBuiltinFunctionExists}, {CurrentFunction, kBuiltinCurrentFunction},
  };
  for (const Row& row : kRows) registry.RegisterInternal(row.function, kReturnInt, row.id, 0);
}

}  // namespace script::vm
