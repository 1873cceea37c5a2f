/*
 * Tests the command-line option block, which is state shared by the whole process: ArgBuildBlk
 * defines the options from a specification, ArgParseLine or ArgParse adds values to them, and the
 * query functions read values and the last error back. Building has to come first, and values pile
 * up until the block is built again or freed, so the table tests rebuild it for every row. Most
 * tests compare one flat list made by Parsed, which shows plain arguments and option values
 * together.
 */
#include "generator/readers/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Entries are separated by blanks: '*' lets a name be abbreviated, '^' ignores its case, and a
// closing '%' or ':' is the type that says how the value is attached. "?" and "*^Encrypt" have no
// type character and are plain switches.
constexpr char kGeneratorOptions[] = "? *^Cfg% *^Encrypt *^ContID% *^Timestamp% *^Log% *^Var:";

// Every value given for the option, a switch's as "(switch)".
std::vector<std::string> Values(const char* name) {
  std::vector<std::string> values;
  for (int i = 0; i < ArgCount(name); ++i) {
    const char* value = ArgGetValue(name, i);
    values.push_back(value != nullptr ? value : "(switch)");
  }
  return values;
}

// The plain arguments followed by every option's values, as "name=value" texts.
std::vector<std::string> Parsed() {
  std::vector<std::string> parsed = Values(nullptr);
  const std::vector<ArgOption>* rows = nullptr;
  ArgGetBlk(&rows, nullptr);
  for (const ArgOption& row : *rows) {
    for (const std::string& value : Values(row.m_strName.c_str()))
      parsed.push_back(row.m_strName + "=" + value);
  }
  return parsed;
}

class GeneratorOptions : public ::testing::Test {
 protected:
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and cannot
  // be used in a constructor.
  GeneratorOptions() { EXPECT_EQ(ArgBuildBlk(kGeneratorOptions), kArgNoError); }
  // The block outlives the fixture object, so it is emptied here for the next test.
  ~GeneratorOptions() override { ArgFreeBlk(); }
};

// Among the rows, "/e" and "/TIME" are abbreviations in another case, blanks around the ':' of
// "/Var : A=1" are dropped, and a lone '-' yields nothing.
TEST_F(GeneratorOptions, CommandLinesGiveTheirValues) {
  const struct {
    const char* line;
    std::vector<std::string> parsed;
  } cases[] = {
      {"/cfg=a.cfg /CONTID=12* /contid:34 x.csv",
       {"x.csv", "Cfg=a.cfg", "ContID=12*", "ContID=34"}},
      {"/e", {"Encrypt=(switch)"}},
      {"/? ", {"?=(switch)"}},
      {"/Var:A=1 /Var:B=2", {"Var=A=1", "Var=B=2"}},
      {"/Var : A=1", {"Var=A=1"}},
      {"/Cfg a.cfg /Log:\"my log.txt\" in.csv", {"in.csv", "Cfg=a.cfg", "Log=my log.txt"}},
      {"\"my file.csv\" - second", {"my file.csv", "second"}},
      {"/TIME=t.txt", {"Timestamp=t.txt"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    // Drops the values of the row before, which would otherwise be added to this row's.
    ArgBuildBlk(kGeneratorOptions);
    EXPECT_EQ(ArgParseLine(c.line), kArgNoError) << c.line << ": " << ArgGetErrorText();
    EXPECT_EQ(Parsed(), c.parsed) << c.line;
  }
}

// The quoted text starts after the option's '/' and runs on through the rest of the line, as "Cfg
// /Log=x" shows. "/c=x" is ambiguous because both Cfg and ContID may be shortened to it.
TEST_F(GeneratorOptions, FaultyCommandLinesGiveTheErrorLine) {
  const struct {
    const char* line;
    int code;
    const char* text;
  } cases[] = {
      {"/Foo=1", kArgUnknown, "Unknown Parameter, or, argument required for : \"Foo=1\""},
      {"/c=x", kArgAmbiguous, "Ambiguous Parameter : \"c=x\""},
      {"/Cfg /Log=x", kArgValueExpected, "Value expected but not found : \"Cfg /Log=x\""},
      {"/Cfg", kArgValueExpected, "Value expected but not found : \"Cfg\""},
      {"/Var=A=1", kArgBadForm, "Parameter in bad form : \"Var=A=1\""},
      {"/Encrypt=yes", kArgBadForm, "Parameter in bad form : \"Encrypt=yes\""},
      {"/Log=\"\"", kArgBadForm, "Parameter in bad form : \"Log=\"\"\""},
      {"/?x", kArgUnknown, "Unknown Parameter, or, argument required for : \"?x\""},
  };
  for (const auto& c : cases) {
    ArgBuildBlk(kGeneratorOptions);
    EXPECT_EQ(ArgParseLine(c.line), c.code) << c.line;
    EXPECT_EQ(ArgGetError(), c.code) << c.line;
    EXPECT_STREQ(ArgGetErrorText(), c.text) << c.line;
  }
}

TEST_F(GeneratorOptions, AnErrorStopsParsingAndKeepsWhatCameBefore) {
  // Cfg is stored before /Foo fails, and Log after it is never reached.
  EXPECT_EQ(ArgParseLine("/Cfg=a /Foo /Log=b"), kArgUnknown);
  EXPECT_EQ(Parsed(), (std::vector<std::string>{"Cfg=a"}));
}

TEST_F(GeneratorOptions, TheOffendingTextIsCutTo126Characters) {
  const std::string line = "/Foo=" + std::string(200, 'x');
  ArgParseLine(line.c_str());
  // Of the 204 characters after the '/', 126 are kept: "Foo=" and 122 of the 200 x's.
  EXPECT_EQ(std::string(ArgGetErrorText()),
            "Unknown Parameter, or, argument required for : \"" + line.substr(1, 126) + "\"");
}

TEST_F(GeneratorOptions, ValuesAccumulateAndTheLastIsAtMinusOne) {
  ASSERT_EQ(ArgParseLine("/ContID=1 /ContID=2"), kArgNoError);
  // A second parse without a rebuild adds to the first, so ContID ends with 1, 2 and 3.
  ASSERT_EQ(ArgParseLine("/ContID=3"), kArgNoError);
  // The '^' of the specification holds for queries too, so lower case finds ContID.
  EXPECT_EQ(ArgCount("contid"), 3);
  EXPECT_STREQ(ArgGetValue("ContID", -1), "3");
  EXPECT_STREQ(ArgGetValue("ContID", 0), "1");
  EXPECT_EQ(ArgGetError(), kArgNoError);
}

// Two errors are told apart: kArgNotDefined for a name outside the specification, kArgNotEntered
// for a defined option without a value at that index. Plain arguments have no name to define, yet
// an index past their end gives kArgNotDefined.
TEST_F(GeneratorOptions, QueriesOfMissingNamesAndValues) {
  ASSERT_EQ(ArgParseLine("/Cfg=a x.csv"), kArgNoError);
  EXPECT_EQ(ArgCount("Opt"), 0);
  EXPECT_EQ(ArgGetError(), kArgNotDefined);
  EXPECT_EQ(ArgGetValue("Opt", 0), nullptr);
  EXPECT_EQ(ArgGetError(), kArgNotDefined);
  EXPECT_EQ(ArgGetValue("Cfg", 1), nullptr);
  EXPECT_EQ(ArgGetError(), kArgNotEntered);
  EXPECT_EQ(ArgGetValue("Log", -1), nullptr);
  EXPECT_EQ(ArgGetError(), kArgNotEntered);
  EXPECT_EQ(ArgGetValue(nullptr, 1), nullptr);
  EXPECT_EQ(ArgGetError(), kArgNotDefined);
  // Queries compare over the whole name: no abbreviation.
  EXPECT_EQ(ArgCount("Cf"), 0);
  EXPECT_EQ(ArgGetError(), kArgNotDefined);
}

// Freeing removes the option rows themselves, so even Cfg becomes undefined, but the block still
// counts as built: queries do not answer kArgNotBuilt and ArgGetBlk succeeds.
TEST_F(GeneratorOptions, FreeingEmptiesTheBlockOnceAndKeepsItBuilt) {
  ASSERT_EQ(ArgParseLine("/Cfg=a x.csv"), kArgNoError);
  ArgFreeBlk();
  ArgFreeBlk();
  EXPECT_EQ(ArgCount("Cfg"), 0);
  EXPECT_EQ(ArgGetError(), kArgNotDefined);
  EXPECT_EQ(ArgCount(nullptr), 0);
  EXPECT_TRUE(ArgGetBlk(nullptr, nullptr));
}

TEST_F(GeneratorOptions, EachValueRecordsItsItem) {
  // The null entry ends the list. Items are numbered by their place in argv with the program as 0,
  // so "x.csv" is item 3. The program's leading '/' does not make it an option.
  const char* argv[] = {"/usr/bin/morlend", "/Cfg=a", "/?", "x.csv", "/ContID=9", nullptr};
  ASSERT_EQ(ArgParse(argv), kArgNoError);
  EXPECT_STREQ(ArgGetProgram(), "/usr/bin/morlend");
  const std::vector<ArgOption>* rows = nullptr;
  const std::deque<ArgEntry>* plain = nullptr;
  ASSERT_TRUE(ArgGetBlk(&rows, &plain));
  ASSERT_EQ(plain->size(), 1u);
  EXPECT_EQ(plain->front().m_iItem, 3);
  EXPECT_EQ((*rows)[0].m_Values.at(0).m_iItem, 2);  // "?"
  EXPECT_EQ((*rows)[1].m_Values.at(0).m_iItem, 1);  // "Cfg"
  EXPECT_EQ((*rows)[3].m_Values.at(0).m_iItem, 4);  // "ContID"
}

// ArgParse joins the elements into one line, so an element with a blank must be kept together and
// a path starting with '/' must not be taken for an option. The rows cover both, alone and as
// option values.
TEST_F(GeneratorOptions, ArgParseQuotesElementsWithBlanksAndAbsolutePaths) {
  const struct {
    std::vector<const char*> argv;
    std::vector<std::string> parsed;
  } cases[] = {
      {{"my file.csv"}, {"my file.csv"}},
      {{"/home/u/pass file.csv"}, {"/home/u/pass file.csv"}},
      {{"/home/u/x.csv", "/?"}, {"/home/u/x.csv", "?=(switch)"}},
      {{"/Cfg=/etc/morlend.cfg"}, {"Cfg=/etc/morlend.cfg"}},
      {{"/Cfg=my dir/m.cfg"}, {"Cfg=my dir/m.cfg"}},
      {{"/Var:A=1 2", "-Log", "run.log"}, {"Log=run.log", "Var=A=1 2"}},
      {{"/ContID=12/34"}, {"ContID=12/34"}},
      {{"/Encrypt", "data.txt"}, {"data.txt", "Encrypt=(switch)"}},
  };
  for (const auto& c : cases) {
    ArgBuildBlk(kGeneratorOptions);
    // The first element is taken as the program and not parsed, so each row's own arguments start
    // at index 1.
    std::vector<const char*> argv = {"morlend"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    argv.push_back(nullptr);
    EXPECT_EQ(ArgParse(argv.data()), kArgNoError) << c.argv[0] << ": " << ArgGetErrorText();
    EXPECT_EQ(Parsed(), c.parsed) << c.argv[0];
  }
}

TEST_F(GeneratorOptions, AnAbsolutePathIsAnOptionValueOnlyThroughArgParse) {
  // Typed into a line the value would be the start of the next option.
  EXPECT_EQ(ArgParseLine("/Cfg=/etc/morlend.cfg"), kArgValueExpected);
}

TEST_F(GeneratorOptions, TheJoinedLineIsCutTo4095Characters) {
  const std::string value(5000, 'v');
  const std::string element = "/Var:" + value;
  const char* argv[] = {"morlend", element.c_str(), nullptr};
  ASSERT_EQ(ArgParse(argv), kArgNoError);
  // "/Var:" uses 5 of the 4095 characters, leaving 4090 for the value; the program name takes no
  // room in the line.
  EXPECT_EQ(std::string(ArgGetValue("Var", 0)), std::string(4095 - 5, 'v'));
}

// One short option per type. '@' takes its value directly attached, '$' after a blank, and '#'
// accepts values starting with '/' or '-', which '%' refuses for '/'. '?' makes the value
// optional. '-' switches can be run together: "/STS" gives S, T and S, listed as S, S, T because
// Parsed goes by option.
TEST(OptionTypes, EachTypeReadsItsForm) {
  ASSERT_EQ(ArgBuildBlk("D@ N$ H# K& Q? S- T- E= C: P% W"), kArgNoError);
  const struct {
    const char* line;
    int code;
    std::vector<std::string> parsed;
  } cases[] = {
      {"/Dvalue /D/x", kArgNoError, {"D=value", "D=/x"}},
      {"/N x", kArgNoError, {"N=x"}},
      {"/Nx", kArgUnknown, {}},
      {"/N -x", kArgValueExpected, {}},
      {"/H=/tmp/a /H -b", kArgNoError, {"H=/tmp/a", "H=-b"}},
      {"/P=/tmp/a", kArgValueExpected, {}},
      {"/P::=v", kArgNoError, {"P=v"}},
      {"/K:/x /K=y", kArgNoError, {"K=/x", "K=y"}},
      {"/K y", kArgUnknown, {}},  // the form does not fit and K may not be abbreviated
      {"/Q /Q=v /Q:w", kArgNoError, {"Q=(switch)", "Q=v", "Q=w"}},
      {"/Q=/v", kArgValueExpected, {}},
      {"/STS", kArgNoError, {"S=(switch)", "S=(switch)", "T=(switch)"}},
      {"-S /", kArgNoError, {"S=(switch)"}},
      {"/E = v /C:w", kArgNoError, {"E=v", "C=w"}},
      {"/E:v", kArgUnknown, {}},
      {"/W", kArgNoError, {"W=(switch)"}},
      {"/w", kArgUnknown, {}},                // no '^': the case counts
      {"/SWS", kArgUnknown, {"S=(switch)"}},  // a plain switch needs a blank or the end after it
  };
  for (const auto& c : cases) {
    ArgBuildBlk("D@ N$ H# K& Q? S- T- E= C: P% W");
    EXPECT_EQ(ArgParseLine(c.line), c.code) << c.line << ": " << ArgGetErrorText();
    EXPECT_EQ(Parsed(), c.parsed) << c.line;
  }
}

// The pairs differ in one point each: "/Lo=x" works for "*Log%", fails without the '*', and
// becomes ambiguous once Load is defined beside Log.
TEST(OptionTypes, AbbreviationNeedsAStarAndATypeOtherThanAtOrDash) {
  const struct {
    const char* specification;
    const char* line;
    int code;
  } cases[] = {
      {"*Log%", "/Lo=x", kArgNoError},
      {"Log%", "/Lo=x", kArgUnknown},
      {"*D@", "/Dx", kArgNoError},  // the full name with its value, not an abbreviation
      {"*Dir@", "/Dx", kArgUnknown},
      {"*Strip-", "/St", kArgUnknown},
      {"*Log% *Load%", "/Lo=x", kArgAmbiguous},
      {"*^Log%", "/lO=x", kArgNoError},
  };
  for (const auto& c : cases) {
    ArgBuildBlk(c.specification);
    EXPECT_EQ(ArgParseLine(c.line), c.code) << c.specification << " " << c.line;
  }
}

// Each stored row is turned back into text and compared; a plain switch has a blank as its type,
// hence "a ". With a leading quote the last character is dropped whatever it is, so "A$ B# without
// a closing quote loses the '#' and B becomes a plain switch. Rows read before an error stay.
TEST(OptionSpecification, EntriesGiveTheirRows) {
  const struct {
    const char* specification;
    int code;
    std::vector<std::string> rows;  // flags, name and type as "*^name%"
  } cases[] = {
      {kGeneratorOptions,
       kArgNoError,
       {"? ", "*^Cfg%", "*^Encrypt ", "*^ContID%", "*^Timestamp%", "*^Log%", "*^Var:"}},
      {"\"A$ B#\"", kArgNoError, {"A$", "B#"}},  // the quote and the last character go
      {"\"A$ B#", kArgNoError, {"A$", "B "}},
      {"a\tb\nc", kArgNoError, {"a ", "b ", "c "}},
      {"%x% --", kArgNoError, {"%x%", "--"}},  // the first character is always part of the name
      {"  ", kArgNoError, {}},
      {"A% *^", kArgEndBeforeName, {"A%"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ArgBuildBlk(c.specification), c.code) << c.specification;
    const std::vector<ArgOption>* rows = nullptr;
    // ASSERT stops the test here, since the loop below would otherwise dereference a null pointer.
    ASSERT_TRUE(ArgGetBlk(&rows, nullptr));
    std::vector<std::string> texts;
    for (const ArgOption& row : *rows) {
      texts.push_back(std::string(row.m_bAbbrev ? "*" : "") + (row.m_bNoCase ? "^" : "") +
                      row.m_strName + row.m_cType);
    }
    EXPECT_EQ(texts, c.rows) << c.specification;
  }
  // A null specification gives kArgNotBuilt even though the rows above have built the block.
  EXPECT_EQ(ArgBuildBlk(nullptr), kArgNotBuilt);
  EXPECT_STREQ(ArgGetErrorText(), "ArgBuildBlk must be called first : \"\"");
}

TEST(OptionBlockDeathTest, EveryOperationNeedsTheBlockBuilt) {
  // A fresh process, so that no earlier test has built the block.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An EXPECT failing in the child process would not reach the parent, so the checks are folded
  // into the exit code: 0 when every operation refused, 1 otherwise. Each ArgGetError must
  // directly follow the call whose code it reads.
  EXPECT_EXIT(
      {
        const bool refused = ArgCount("Cfg") == 0 && ArgGetError() == kArgNotBuilt &&
                             ArgGetValue(nullptr, 0) == nullptr && ArgGetError() == kArgNotBuilt &&
                             ArgParseLine("/x") == kArgNotBuilt && !ArgGetBlk(nullptr, nullptr);
        std::exit(refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
