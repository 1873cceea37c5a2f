// The contract bindings as hooks use them: the current contract, its sections and the two file
// names.
#include <cstring>
#include <string>

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "generator/readers/run_state.h"
#include "script/engine/tests/engine_fixture.h"

namespace script::engine::testing {
namespace {

// Each prototype ends in ": number", which ties the script name to the host function registered
// under that number. The tests put this text before their own script.
constexpr char kBindings[] =
    "long printf(char *format) : 110;\n"
    "char *strcpy(char *d, char *s) : 204;\n"
    "char *SectionText(char *name) : 1000;\n"
    "long RemoveSection(char *name) : 1001;\n"
    "long CopySection(char *to, char *from) : 1002;\n"
    "long CountSection(char *name, long on) : 1003;\n"
    "char *PassFile(void) : 1004;\n"
    "long SetPassFile(char *name) : 1005;\n"
    "char *Contract(void) : 1008;\n"
    "char *ConFile(void) : 1009;\n"
    "long SetConFile(char *name) : 1010;\n";

class ContractBindings : public EngineTest {
 protected:
  // Every test starts with one section, "Head", and with known file names in the generator's
  // global buffers.
  ContractBindings() {
    m_contract.AddPlate("Head", "head text");
    std::strcpy(g_szPassFileName, "in.txt");
    std::strcpy(g_szConFileName, "out.con");
  }
  // This body runs before m_contract is destroyed, so the engine is not left pointing at a dead
  // contract.
  ~ContractBindings() override { ScriptSetContract(nullptr); }
  CContract m_contract;
};

// ScriptSetContract is deliberately absent: passing a contract as the hook's argument does not
// make it the current one, so the section functions give 0 and the contract stays unchanged.
TEST_F(ContractBindings, WithoutACurrentContractNothingIsReachedOrChanged) {
  Compile(std::string(kBindings) +
          "long Init(char *c) { printf(\"%d %d %d %d %d %d\\n\", !SectionText(\"Head\"),\n"
          "  RemoveSection(\"Head\"), CopySection(\"New\", \"Head\"), CountSection(\"Head\", 0),\n"
          "  !Contract(), !c); return 1; }\n");
  EXPECT_EQ(ScriptCallContract("Init", &m_contract), 1);
  EXPECT_EQ(Output(), "1 0 0 0 1 0\n");  // the argument is the template contract
  EXPECT_NE(m_contract.FindPlate("Head"), nullptr);
  EXPECT_EQ(m_contract.FindPlate("New"), nullptr);
}

TEST_F(ContractBindings, SectionsOfTheCurrentContract) {
  Compile(std::string(kBindings) +
          "long PostReadProp(char *c) { printf(\"%s|%d|%d|%d|%d\\n\", SectionText(\"Head\"),\n"
          "  CopySection(\"Copy\", \"Head\"), CopySection(\"None\", \"Missing\"),\n"
          "  CountSection(\"Head\", 0), RemoveSection(\"Gone\"));\n"
          "  return Contract() == c; }\n"
          "long Again(void) { CountSection(\"Head\", 1); return RemoveSection(\"Copy\"); }\n");
  ScriptSetContract(&m_contract);
  // The 1 is the script's own comparison: Contract() and the hook's argument give the same pointer
  // value for one contract.
  EXPECT_EQ(ScriptCallContract("PostReadProp", &m_contract), 1);
  // After the text come the copy made, the copy refused for its missing source, the result of
  // CountSection, and nothing removed for "Gone".
  EXPECT_EQ(Output(), "head text|1|0|1|0\n");
  ASSERT_NE(m_contract.FindPlate("Copy"), nullptr);
  EXPECT_STREQ(m_contract.FindPlate("Copy")->pszText, "head text");
  EXPECT_EQ(m_contract.FindPlate("None"), nullptr);
  // Flag 0 works the other way round from the script's argument: CountSection with 0 sets it, and
  // with 1 clears it again below.
  EXPECT_TRUE(IsFlagSet(m_contract.FindPlate("Head")->m_wFlags, 0));
  EXPECT_EQ(ScriptCall("Again"), 1);
  EXPECT_FALSE(IsFlagSet(m_contract.FindPlate("Head")->m_wFlags, 0));
  EXPECT_EQ(m_contract.FindPlate("Copy"), nullptr);
}

TEST_F(ContractBindings, FileNamesAreReadAndReplacedUpTo255Characters) {
  Compile(std::string(kBindings) +
          "char long_name[300] = \"\";\n"
          "long PreWriteProp(char *c) { long i; printf(\"%s %s\\n\", PassFile(), ConFile());\n"
          "  SetConFile(\"renamed.con\"); strcpy(PassFile(), \"direct.txt\"); return 0; }\n"
          "long Long(void) { long i; for (i = 0; i < 299; i = i + 1) long_name[i] = 'x';\n"
          "  long_name[299] = 0; return SetPassFile(long_name); }\n");
  ScriptCallContract("PreWriteProp", &m_contract);
  EXPECT_EQ(Output(), "in.txt out.con\n");
  EXPECT_STREQ(g_szConFileName, "renamed.con");
  // PassFile gives the script the buffer itself, so strcpy through the pointer changes the name
  // without SetPassFile.
  EXPECT_STREQ(g_szPassFileName, "direct.txt");
  EXPECT_EQ(ScriptCall("Long"), 1);
  // The script passes 299 characters; the first 255 are kept, and the call still returns 1.
  EXPECT_EQ(std::string(g_szPassFileName), std::string(255, 'x'));
}

}  // namespace
}  // namespace script::engine::testing
