// The compiled-code sinks, the function directory and bin files built byte by byte.
#include <cstdio>
#include <fstream>
#include <string>

#include "script/vm/bin_file.h"
#include "script/vm/tests/vm_fixture.h"

namespace script::vm::testing {
namespace {

using VK = ValueKind;

// A bin file's bytes.
class BinBytes {
 public:
  BinBytes& U16(std::uint16_t value) {
    m_bytes += static_cast<char>(value & 0xFF);
    m_bytes += static_cast<char>(value >> 8);
    return *this;
  }
  BinBytes& Header() { return U16(0xD2C2); }
  BinBytes& Function(const std::string& name, const std::vector<std::uint8_t>& code) {
    U16(0xBBBB);
    m_bytes += name;
    m_bytes += '\0';
    U16(static_cast<std::uint16_t>(code.size()));
    m_bytes.append(code.begin(), code.end());
    return U16(0xFFFF);
  }
  BinBytes& Globals(const std::vector<std::uint8_t>& bytes) {
    U16(0xCCCC).U16(static_cast<std::uint16_t>(bytes.size()));
    m_bytes.append(bytes.begin(), bytes.end());
    return U16(0xFFFF);
  }
  BinBytes& Raw(const std::string& bytes) {
    m_bytes += bytes;
    return *this;
  }
  // Writes the file and gives its path.
  std::string Write(const std::string& name) const {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << m_bytes;
    return path;
  }

 private:
  std::string m_bytes;
};

// A function that returns the long at a global address plus a constant.
Assembler ReadsGlobal(std::uint32_t address, std::int32_t plus = 0) {
  Assembler code;
  code.Enter(0).Absolute(Op::kLdAbs, VK::kLong, address).Lit(plus).Emit(Op::kAdd);
  return code.ReturnLong().Leave(0);
}

Assembler Returns(std::int32_t value) {
  Assembler code;
  return code.Enter(0).Lit(value).ReturnLong().Leave(0);
}

class CodeStore : public VmTest {
 protected:
  // One compiled unit through the hooks.
  void CompileUnit(const std::vector<std::pair<std::string, Assembler>>& functions,
                   const std::vector<std::uint8_t>& globals) {
    hooks.recordTag(bytecode::kBinFileHeaderTag);
    for (const auto& [name, code] : functions) hooks.functionDone(name, code.Code());
    hooks.globalsBegin(static_cast<std::uint32_t>(globals.size()));
    std::size_t half = globals.size() / 2;
    hooks.globalsAppend(std::span(globals).first(half));
    hooks.globalsAppend(std::span(globals).subspan(half));
    hooks.globalsEnd();
  }

  CodeStore() { InstallMemorySinks(vm, hooks); }
  bytecode::CompileHooks hooks;
};

TEST_F(CodeStore, UnitsThroughTheHooks) {
  CompileUnit({{"g", ReadsGlobal(0)}, {"h", ReadsGlobal(0, 100)}}, {7, 0, 0, 0});
  EXPECT_EQ(Call("g"), 7);
  // A later unit redefines g: calls by name run the new code with the new unit's data, while h
  // keeps the data of its own unit.
  CompileUnit({{"g", ReadsGlobal(4)}}, {0, 0, 0, 0, 9, 0, 0, 0});
  EXPECT_EQ(Call("g"), 9);
  EXPECT_EQ(Call("h"), 107);
  CompileUnit({{"B", Returns(1)}, {"a", Returns(2)}, {"A", Returns(3)}}, {});
  EXPECT_EQ(vm.functions.Names(), (std::vector<std::string>{"A", "B", "a", "g", "h"}));
}

TEST_F(CodeStore, HookSlotsAndGlobalLimits) {
  EXPECT_EQ(StopMessage([&] { SetCompileFunction(hooks, CompileHook(std::in_place_index<4>, [] {}), 6); }),
            "Unknown fn id in SetCompileFunction [6]");
  EXPECT_EQ(StopMessage([&] { SetCompileFunction(hooks, CompileHook(std::in_place_index<4>, [] {}), 0); }),
            "Unknown fn id in SetCompileFunction [0]");
  hooks.globalsBegin(2);
  EXPECT_EQ(StopMessage([&] { hooks.globalsAppend(std::vector<std::uint8_t>{1, 2, 3}); }),
            "Global data exceeds its announced size");
  EXPECT_EQ(StopMessage([&] { hooks.globalsBegin(0x10001); }),
            "Global data of 65537 bytes exceeds 65536 bytes");
}

TEST_F(CodeStore, BinFileStatuses) {
  EXPECT_EQ(LoadBinFile(vm, (::testing::TempDir() + "missing.bin").c_str()), kBinCannotOpen);
  EXPECT_EQ(LoadBinFile(vm, BinBytes().U16(0x1234).Write("notbin.bin").c_str()), kBinNotBinFile);
  EXPECT_EQ(LoadBinFile(vm, BinBytes().Raw("\xC2").Write("short.bin").c_str()), kBinNotBinFile);
  EXPECT_EQ(LoadBinFile(vm, BinBytes().Header().Write("empty.bin").c_str()), kBinLoaded);
  EXPECT_TRUE(vm.functions.Names().empty());
  // A record of an unknown tag stops the load; the functions before it stay.
  std::string path = BinBytes().Header().Function("kept", Returns(4).Code()).U16(0x1234).Write("tag.bin");
  EXPECT_EQ(LoadBinFile(vm, path.c_str()), kBinUnknownTag);
  EXPECT_EQ(Call("kept"), 4);
  EXPECT_EQ(LoadBinFile(vm, BinBytes().Header().U16(0x1234).Write("tag1.bin").c_str()), kBinUnknownTag);
}

TEST_F(CodeStore, BinFileRecords) {
  // Code length 0 files a function that does nothing; a 0 tag ends the file.
  std::string path = BinBytes().Header().Function("empty", {}).U16(0).Function("never", {}).Write("zero.bin");
  EXPECT_EQ(LoadBinFile(vm, path.c_str()), kBinLoaded);
  EXPECT_EQ(Call("empty"), 0);
  EXPECT_EQ(vm.functions.FindFunction("never"), nullptr);
  // Names keep their first 127 characters.
  std::string longName(200, 'n');
  EXPECT_EQ(LoadBinFile(vm, BinBytes().Header().Function(longName, Returns(5).Code()).Write("name.bin").c_str()),
            kBinLoaded);
  EXPECT_EQ(Call(std::string(127, 'n')), 5);
}

TEST_F(CodeStore, BinFileGlobalData) {
  // f1 gets the record after it; f2, after the last record, shares the root's (f1's) block.
  std::string path = BinBytes()
                         .Header()
                         .Function("f1", ReadsGlobal(0).Code())
                         .Globals({5, 0, 0, 0})
                         .Function("f2", ReadsGlobal(0, 1).Code())
                         .Write("globals.bin");
  EXPECT_EQ(LoadBinFile(vm, path.c_str()), kBinLoaded);
  EXPECT_EQ(Call("f1"), 5);
  EXPECT_EQ(Call("f2"), 6);
  // A file without global data: its functions use the root's block.
  EXPECT_EQ(LoadBinFile(vm, BinBytes().Header().Function("f3", ReadsGlobal(0, 2).Code()).Write("noglobals.bin").c_str()),
            kBinLoaded);
  EXPECT_EQ(Call("f3"), 7);
}

TEST_F(CodeStore, DamagedBinFilesStop) {
  std::string cut = BinBytes().Header().Function("a", Returns(1).Code()).U16(0xBBBB).Raw("b").Raw(std::string(1, '\0')).U16(10).Raw("xy").Write("cut.bin");
  EXPECT_EQ(StopMessage([&] { LoadBinFile(vm, cut.c_str()); }), "Unexpected EOF");
  EXPECT_EQ(Call("a"), 1);
  std::string term = BinBytes().Header().U16(0xCCCC).U16(2).Raw("xy").U16(0xEEEE).Write("term.bin");
  EXPECT_EQ(StopMessage([&] { LoadBinFile(vm, term.c_str()); }), "bin file in bad format! (term)");
  // JMP -128 from the end of a 3-byte instruction.
  std::string badCode = BinBytes().Header().Function("bad", {OpByte(Op::kJmp), 0x80, 0xFF}).Write("badcode.bin");
  EXPECT_EQ(LoadBinFile(vm, badCode.c_str()), kBinLoaded);
  EXPECT_EQ(StopMessage([&] { Call("bad"); }), "Bad jump target -125 in bad");
}

TEST_F(CodeStore, CodeReplacedWhileItRuns) {
  // "f" loads a bin file that redefines "f", then goes on with its own code.
  std::string path = BinBytes().Header().Function("f", Returns(2).Code()).Write("again.bin");
  std::vector<std::uint8_t> name(path.begin(), path.end());
  name.insert(name.begin(), 0);  // offset 0 is a null pointer
  name.push_back(0);
  UseGlobals(static_cast<std::uint32_t>(name.size()), name);
  Assembler f;
  f.Enter(0).Emit(Op::kResv).I16(1).Lit(1).CallHost(kBuiltinLoadBinFile, 4, CountWord(1, 1, 1), 1);
  f.Emit(Op::kDrop).I16(1);
  for (int i = 0; i < 50; ++i) f.Emit(Op::kNop);  // code the old length still covers
  f.Lit(1).ReturnLong().Leave(0);
  File("f", f);
  EXPECT_EQ(Call("f"), 1);
  EXPECT_EQ(Call("f"), 2);
  EXPECT_TRUE(vm.calls.empty());
}

}  // namespace
}  // namespace script::vm::testing
