// The header, the version, and how the data lines are cut, counted and dispatched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/passfile/tests/pass_file_test_util.h"

namespace {

using PassHeader = PassFileTest;
INSTANTIATE_LINE_ENDS(PassHeader);

// A file without any line is a quiet end, not the fatal error of a file that begins with the wrong
// record.
TEST_P(PassHeader, AnEmptyFileHasNoContract) {
  OpenBytes("");
  EXPECT_EQ(Next(), kPassFileEnded);
  EXPECT_EQ(m_output, "");
}

// The header's name is matched without regard to case or a blank before the comma. The versions 1,
// 2 and 3 are read; with the others the file ends at the first call, without a message.
TEST_P(PassHeader, TheHeaderGivesTheVersionTimesAHundred) {
  const struct {
    const char* header;
    int version;
    bool read;  // whether the file's contracts are read
  } cases[] = {
      {"Contract Pass File,3,2009", 300, true},
      {"contract pass file , 2 ,", 200, true},
      {"Contract Pass File,1", 100, true},  // a version that ends the line is read too
      {"Contract Pass File,4,", 400, false},
      {"Contract Pass File,2.5,", 250, false},
      {"Contract Pass File,x,", 0, false},
      {"Contract Pass File", 0, false},  // a header without a version has none that is read
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = SmallContract();
    lines[0] = c.header;
    Open(lines);
    if (c.read) {
      EXPECT_EQ(Next(), kContractRead) << c.header;
      EXPECT_EQ(Contract().iPassFileVersion, c.version) << c.header;
      EXPECT_STREQ(Contract().pszContractID, "C1");
    }
    // For a version that is read this is the second call, after the only contract; for the others
    // it is the first.
    EXPECT_EQ(Next(), kPassFileEnded) << c.header;
    EXPECT_EQ(m_output, "") << c.header;
    // The reader keeps the version even when it does not read the file's contracts.
    EXPECT_EQ(m_reader->m_iVersion, c.version) << c.header;
  }
}

TEST_P(PassHeader, EveryContractOfTheRunCarriesTheVersion) {
  std::vector<std::string> lines = SmallContract();
  const std::vector<std::string> second = SmallContract();
  // The second contract is added without its header line, as a file has just one header.
  lines.insert(lines.end(), second.begin() + 1, second.end());
  Open(lines);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Next(), kContractRead);
    // Next() makes a new contract for each read, so the version of the second one has to come from
    // the reader.
    EXPECT_EQ(Contract().iPassFileVersion, 300) << "contract " << i + 1;
  }
  EXPECT_EQ(Next(), kPassFileEnded);
}

// LETTING01 is a valid type further down, but it cannot open a file: it is reported as unknown and
// the run stops.
TEST_P(PassHeader, AFileBeginningWithAnUnknownRecordIsNoPassFile) {
  std::vector<std::string> lines = SmallContract();
  lines[0] = "LETTING01,07/04/2009,";
  EXPECT_EQ(FatalOf(lines), "File Not an ZVT Pass File");
  EXPECT_EQ(m_output, "Warning: Skipping Unknown Line:LETTING01, Line 1\n");
}

TEST_P(PassHeader, AnOlderFormatFileIsVersion100ReadFromItsFirstLine) {
  // Blank lines before the first record are read again too, so the line count stays right.
  std::vector<std::string> lines = {"", "  ", "pr1,old header,", "CONTRACT01,C7,,", "SECTION01,0001,",
                                    "ITEM01,,201-1,,,,"};
  EXPECT_EQ(FatalOf(lines), "ITEM01 at line 6 cannot have a blank Line Number");

  // An older record name alone on its line counts too.
  Open({"PR1", "CONTRACT01,C7,,", "SECTION01,0001,", "ITEM01,0010,201-1,,,,", "END,Y,"});
  EXPECT_EQ(Next(), kContractRead);
  EXPECT_EQ(Contract().iPassFileVersion, 100);
  EXPECT_STREQ(Contract().pszContractID, "C7");
}

TEST_P(PassHeader, CommentsBlankLinesAndUnknownTypesAreSkipped) {
  Open(SmallContract({"  ;CONTRACT25,comment", "   ", "\t", "FOO,bar", "PR2,older", "CONTRACT25,here"}));
  EXPECT_EQ(Next(), kContractRead);
  EXPECT_STREQ(Contract().pszLocation, "here");
  EXPECT_EQ(m_output, "Warning: Contract C1.CON has no Short Description (line 12)\n"
                      "Warning: Contract C1.CON has no Long Description (line 12)\n");
}

TEST_P(PassHeader, FieldsAreSplitAtCommasOutsideQuotes) {
  Open(SmallContract({"CONTRACT25,\"Route 9, north\"", "CONTRACT25,  a ,b", "CONTRACT25,\"say \"\"hi\"\"\",",
                      "item08,x", "CONTRACT26,"}));
  EXPECT_EQ(Next(), kContractRead);
  // Quotes protect the comma and a doubled quote stands for one. Blanks before an unquoted field
  // are cut, those after it are kept.
  EXPECT_STREQ(Contract().pszLocation, "Route 9, north\na \nsay \"hi\"");
  EXPECT_STREQ(Contract().pszShortDescription, "");
  EXPECT_STREQ(Item(1).pszLongDescription, "x");
  EXPECT_EQ(m_output.substr(0, m_output.find("Warning: Contract C1")),
            "Warning: Too many columns for line type CONTRACT25 line 7\n"
            "Warning: Too many columns for line type CONTRACT25 line 8\n");
}

TEST_P(PassHeader, ALineWithTooFewFieldsStopsTheRunNamingItsTypeAsWritten) {
  EXPECT_EQ(FatalOf(SmallContract({"item02,1,2"})), "Not enough columns for line type item02 line 6");
  // SUB10 fills fifteen cells, so fourteen values are one too few.
  EXPECT_EQ(FatalOf(SmallContract({"SUB10,1,2,3,4,5,6,7,8,9,10,11,12,13,14"})),
            "Not enough columns for line type SUB10 line 6");
}

TEST_P(PassHeader, OnlyTheFirst511CharactersOfALineAreUsed) {
  const std::string text(600, 'x');
  Open(SmallContract({"CONTRACT27," + text, "CONTRACT25,next"}));
  EXPECT_EQ(Next(), kContractRead);
  // "CONTRACT27," takes 11 of the 511 characters, which leaves 500 of the 600.
  EXPECT_EQ(TextOf(Contract().pszLongDescription), std::string(511 - 11, 'x'));
  EXPECT_STREQ(Contract().pszLocation, "next");
  EXPECT_NE(m_output.find("has no Short Description (line 8)"), std::string::npos) << m_output;
}

// Unknown types and comments after the last END do not begin another contract.
TEST_P(PassHeader, AfterTheLastEndTheFileEndsUnlessAListedLineFollows) {
  std::vector<std::string> lines = SmallContract();
  lines.insert(lines.end(), {"FOO,1", "  ;comment"});
  Open(lines);
  EXPECT_EQ(Next(), kContractRead);
  EXPECT_EQ(Next(), kPassFileEnded);
  EXPECT_EQ(m_output, "");

  lines.emplace_back("CONTRACT01,C2,,");
  Open(lines);
  EXPECT_EQ(Next(), kContractRead);
  // CONTRACT01 begins a contract, but the file stops before its END line. The result tells this
  // apart from a complete contract, and what was read is still there.
  EXPECT_EQ(Next(), kContractUnended);
  EXPECT_STREQ(Contract().pszContractID, "C2");
  EXPECT_EQ(Next(), kPassFileEnded);
}

TEST_P(PassHeader, CarriageReturnsAreNoPartOfTheFields) {
  Open(SmallContract({"CONTRACT25,end of line"}));
  EXPECT_EQ(Next(), kContractRead);
  // With "\r\n" the carriage return directly follows this field and would otherwise end up in the
  // location.
  EXPECT_STREQ(Contract().pszLocation, "end of line");
  EXPECT_STREQ(Item(1).pszUnit, "CY");
}

}  // namespace
