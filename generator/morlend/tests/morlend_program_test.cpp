// The morlend program run as a user runs it: exact console output, exit code, the files written
// and their decoded contracts.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "contract/confile/con_reader.h"
#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "generator/morlend/tests/program_run.h"
#include "generator/morlend/timestamp_file.h"

namespace {

const std::string kSamples = TESTDATA_DIR "/../samples/";
// Printed once the options and the pass file are accepted, so a run that ends earlier lacks it and
// cannot be checked with ExpectRun.
constexpr char kTested[] = "Testing Report Templates...\n";

// A pass file of version 3 holding the contracts given as lines.
std::string PassFile(const std::vector<std::string>& lines) {
  std::string text = "Contract Pass File,3,\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The lines of a small contract that is written without warnings, END line included.
std::vector<std::string> SmallContract(const std::string& id) {
  // Eight lines with one section and one item. Tests drop the last one to get a contract without
  // END, so END must stay at the end.
  return {"CONTRACT01," + id + ",,", "CONTRACT03,,,,,", "CONTRACT26,Short", "CONTRACT27,Long",
          "SECTION01,0001,",         "ITEM01,0010,201-1,,,,", "ITEM02,100,2.5,CY,,,",
          "END,Y,"};
}

std::vector<std::string> Contracts(const std::vector<std::string>& ids) {
  std::vector<std::string> lines;
  for (const std::string& id : ids) {
    const std::vector<std::string> one = SmallContract(id);
    lines.insert(lines.end(), one.begin(), one.end());
  }
  return lines;
}

// The run ended with the exit code and printed exactly the text after the template test's line.
void ExpectRun(const ProgramResult& result, int exit_code, const std::string& after_test) {
  EXPECT_EQ(result.exitCode, exit_code);
  EXPECT_EQ(result.out, kTested + after_test);
}

// Contract files land in m_folder, while the configuration is kept in a folder of its own, so the
// checks on m_folder's names see only what a test or the program put there.
class MorlendProgram : public ::testing::Test {
 protected:
  // The driver's own behaviour is tested on the sample configuration without its macros, whose
  // output would stand between every line; the sample's macros have a test of their own.
  MorlendProgram() {
    const std::string config = ReadBytes(kSamples + "MORLEND.CFG");
    // Cuts from the macro heading to the end of the file, so sections placed after it in the
    // sample would be lost here too. If the heading is absent, find gives npos and the whole text
    // is kept.
    WriteBytes(m_sample / "MORLEND.CFG", config.substr(0, config.find("[Macros]")));
    WriteBytes(m_sample / "SCREENS.CFG", ReadBytes(kSamples + "SCREENS.CFG"));
  }

  void Write(const std::string& name, const std::string& bytes) { WriteBytes(m_folder / name, bytes); }

  ProgramResult Run(const std::vector<std::string>& arguments) { return RunMorlend(m_folder, arguments); }

  std::unique_ptr<CContract> Read(const std::string& name) {
    std::unique_ptr<CContract> contract;
    // A failed read is reported here but does not stop the test, so callers check the pointer
    // before they use it.
    EXPECT_EQ(ReadCon(contract, (m_folder / name).c_str()), 0) << name;
    return contract;
  }

  // The timestamp line the contract file's generation date gives.
  std::string StampOf(const std::string& con_file, const std::string& id) {
    const std::unique_ptr<CContract> contract = Read(con_file);
    // The time comes from the contract file and not from the clock, so the timestamp file can be
    // compared exactly whenever the test runs. It also ties the two together: the stamp must equal
    // the generation date stored in the contract.
    return contract ? id + ", " + TimestampTimeText(contract->dDateGenerated) + "\r\n" : "";
  }

  TempFolder m_folder;
  TempFolder m_sample;  // the sample configuration without its macros
  // Built from m_sample, so it has to stay declared after it: members are initialised in the order
  // of their declaration.
  const std::string m_sampleCfg = "/Cfg=" + m_sample.Prefix();
};

TEST_F(MorlendProgram, TheSampleGivesOneContractFileForEachContract) {
  // The pass file is read from the samples folder, but the contract files go to the current
  // folder. The hyphen of the ID becomes an underscore in the file name only; the contract itself
  // keeps "09-1234".
  const ProgramResult result = Run({m_sampleCfg, kSamples + "CONTRACT.CSV"});
  ExpectRun(result, 0,
            "Writing Contract File : 09_1234.CON\n"
            "Writing Contract File : 09_5678.CON\n"
            "2 Contracts processed.\n");
  EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"09_1234.CON", "09_5678.CON", "ContTime.csv"}));

  const std::unique_ptr<CContract> first = Read("09_1234.CON");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->pszContractID, "09-1234");
  EXPECT_EQ(first->m_Items.GetSize(), 6);
  EXPECT_EQ(first->m_Sites.GetSize(), 1);
  EXPECT_EQ(first->m_Notes.GetSize(), 1);
  ASSERT_NE(first->GetWinMeta(), nullptr);
  ASSERT_EQ(first->GetWinMeta()->m_Rows.GetSize(), 2);
  // The second row hangs below the first, so this checks that the parent link survives writing and
  // reading, not just the number of rows.
  EXPECT_EQ(first->GetWinMeta()->m_Rows.GetAt(1)->GetParent(), first->GetWinMeta()->m_Rows.GetAt(0));
  EXPECT_NE(first->FindPlate("Report Header"), nullptr);
  // The data screen has layout lines and no template lines: its layer travels all the same.
  EXPECT_TRUE(IsFlagSet(first->m_wFlags, kContractSecondLayer));
  ASSERT_NE(first->m_pWinMeta2, nullptr);
  EXPECT_EQ(first->m_pWinMeta2->GetColumnCount(), 5);  // its five layout lines

  const std::unique_ptr<CContract> second = Read("09_5678.CON");
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->pszContractID, "09-5678");
  EXPECT_EQ(second->m_Items.GetSize(), 4);

  // The entries stand in the order in which the contracts were read.
  EXPECT_EQ(ReadBytes(m_folder / "ContTime.csv"),
            StampOf("09_1234.CON", "09-1234") + StampOf("09_5678.CON", "09-5678"));
}

TEST_F(MorlendProgram, TheSampleMacrosRunTheirHooks) {
  // Takes the untrimmed sample, so the macros run in the real engine. Their line follows each
  // file's progress line, and their total comes before the driver's own count, which is therefore
  // printed after the Term hook.
  const ProgramResult result = Run({"/Cfg=" + kSamples, kSamples + "CONTRACT.CSV"});
  ExpectRun(result, 0,
            "Writing Contract File : 09_1234.CON\n"
            "  (macros: wrote 09_1234.CON)\n"
            "Writing Contract File : 09_5678.CON\n"
            "  (macros: wrote 09_5678.CON)\n"
            "Macros saw 2 contracts.\n"
            "2 Contracts processed.\n");
}

TEST_F(MorlendProgram, ThePassFileNameTakesCsvOnlyWhenItHasNoDot) {
  // The three pass files lie side by side with a different ID in each, so the file name printed
  // shows which one was opened: no argument takes CONTRACT.CSV, "named" gets the extension added,
  // and "dotted.x" is used as it is.
  Write("CONTRACT.CSV", PassFile(Contracts({"A1"})));
  Write("named.CSV", PassFile(Contracts({"B2"})));
  Write("dotted.x", PassFile(Contracts({"C3"})));
  for (const auto& [arguments, id] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{m_sampleCfg}, "A1"}, {{m_sampleCfg, "named"}, "B2"}, {{m_sampleCfg, "dotted.x"}, "C3"}}) {
    SCOPED_TRACE(id);
    ExpectRun(Run(arguments), 0, "Writing Contract File : " + id + ".CON\n1 Contract processed.\n");
  }
}

TEST_F(MorlendProgram, AMissingPassFileEndsTheRun) {
  const ProgramResult result = Run({m_sampleCfg, "nothere"});
  ExpectRun(result, 1,
            "Error: Unable to open Input file nothere.CSV.  Type MORLEND /? for help.\n");
}

TEST_F(MorlendProgram, EveryContractReadCountsAlsoRefusedAndUnendedOnes) {
  std::vector<std::string> lines = SmallContract("C1");
  lines.insert(lines.end(), {"CONTRACT01,,,", "SECTION01,0001,", "END,Y,"});
  std::vector<std::string> unended = SmallContract("C3");
  unended.pop_back();
  lines.insert(lines.end(), unended.begin(), unended.end());
  Write("P.CSV", PassFile(lines));
  const ProgramResult result = Run({m_sampleCfg, "P.CSV"});
  ExpectRun(result, 0,
            "Writing Contract File : C1.CON\n"
            "Warning: Contract file .CON not created: has no Contract ID (line 12)\n"
            "Warning: Contract file .CON not created: has no Items (line 12)\n"
            "Warning: Contract C3.CON has no END line (line 19)\n"
            "Writing Contract File : C3.CON\n"
            "3 Contracts processed.\n");
  EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"C1.CON", "C3.CON", "ContTime.csv", "P.CSV"}));
  const std::unique_ptr<CContract> unended_contract = Read("C3.CON");
  ASSERT_NE(unended_contract, nullptr);
  // The section and the item both count as entries of m_Items, so nothing read before the missing
  // END was lost.
  EXPECT_EQ(unended_contract->m_Items.GetSize(), 2);
}

TEST_F(MorlendProgram, AnEmptyPassFileProcessesNoContract) {
  // Not even the header line is there. That is no error, and as no contract was stamped, no
  // timestamp file appears.
  Write("P.CSV", "");
  const ProgramResult result = Run({m_sampleCfg, "P.CSV"});
  ExpectRun(result, 0, "0 Contracts processed.\n");
  EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"P.CSV"}));
}

TEST_F(MorlendProgram, ContIDValuesChooseTheContractsWritten) {
  Write("P.CSV", PassFile(Contracts({"961", "b2", "A12", "A1"})));
  // The two options add up, and a semicolon separates IDs within one. Case is ignored, so B2
  // admits b2. An ID has to match as a whole unless a wildcard is used: A1 does not admit A12,
  // which still counts among the four processed.
  const ProgramResult result = Run({m_sampleCfg, "/ContID=96*", "/contid=A1;B2", "P.CSV"});
  ExpectRun(result, 0,
            "Writing Contract File : 961.CON\n"
            "Writing Contract File : b2.CON\n"
            "Writing Contract File : A1.CON\n"
            "4 Contracts processed.\n");
  // Only the contracts that pass the filter are stamped.
  EXPECT_EQ(ReadBytes(m_folder / "ContTime.csv"),
            StampOf("961.CON", "961") + StampOf("b2.CON", "b2") + StampOf("A1.CON", "A1"));
}

TEST_F(MorlendProgram, TheTimestampFileKeepsItsEntriesInItsOwnForm) {
  // The quotes keep the comma inside the second ID, which becomes an underscore in the file name
  // N_1.CON.
  Write("P.CSV", PassFile(Contracts({"A1", "\"N,1\""})));
  // Each line tests one rule: A1 gets its new time in its old place, the empty line goes, the
  // blanks around B2's comma are put in order, and "X,Y" shows that the last comma separates ID
  // and time. The new ID is appended, and each line then ends in a carriage return and line feed.
  Write("stamps.csv", "A1,01-01-2009 10:00:00\n\nB2 ,  02-02-2009 11:00:00\r\nX,Y, 03-03-2009 12:00:00\n");
  const ProgramResult result = Run({m_sampleCfg, "/Timestamp=stamps.csv", "P.CSV"});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(ReadBytes(m_folder / "stamps.csv"),
            StampOf("A1.CON", "A1") + "B2, 02-02-2009 11:00:00\r\nX,Y, 03-03-2009 12:00:00\r\n" +
                StampOf("N_1.CON", "N,1"));
  EXPECT_FALSE(std::filesystem::exists(m_folder / "ContTime.csv"));
}

TEST_F(MorlendProgram, ATimestampFileThatCannotBeWrittenEndsTheRun) {
  Write("P.CSV", PassFile(Contracts({"A1"})));
  // A folder of that name cannot be opened as a file, whatever rights the test runs with. The run
  // ends before the first progress line, so no contract file is begun.
  std::filesystem::create_directory(m_folder / "stamps");
  const ProgramResult result = Run({m_sampleCfg, "/Timestamp=stamps", "P.CSV"});
  ExpectRun(result, 1,
            "Error: Unable to open Timestamp file stamps.\n");
}

TEST_F(MorlendProgram, AContractFileThatCannotBeWrittenEndsTheRunWithOneErrorPrefix) {
  Write("P.CSV", PassFile(Contracts({"A1", "B2"})));
  // A folder again blocks the name. The progress line is printed before the file is opened, so it
  // appears ahead of the error, and the run stops without trying B2.
  std::filesystem::create_directory(m_folder / "A1.CON");
  const ProgramResult result = Run({m_sampleCfg, "P.CSV"});
  ExpectRun(result, 1,
            "Writing Contract File : A1.CON\n"
            "Error: Cannot open file\n");
  EXPECT_FALSE(std::filesystem::exists(m_folder / "B2.CON"));
}

TEST_F(MorlendProgram, ContractsThatShareAFileNameDrawAWarning) {
  // Hyphen and slash both become an underscore, so the two IDs meet in A_1.CON. The run warns and
  // goes on, and the later contract replaces the earlier one.
  Write("P.CSV", PassFile(Contracts({"A-1", "A/1"})));
  const ProgramResult result = Run({m_sampleCfg, "P.CSV"});
  ExpectRun(result, 0,
            "Writing Contract File : A_1.CON\n"
            "Warning: Contract A/1 is written to A_1.CON, which already holds "
            "contract A-1 of this run\n"
            "Writing Contract File : A_1.CON\n"
            "2 Contracts processed.\n");
  const std::unique_ptr<CContract> last = Read("A_1.CON");
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->pszContractID, "A/1");
}

TEST_F(MorlendProgram, VarValuesArePrintedBeforeTheContracts) {
  Write("P.CSV", PassFile({}));
  // The option name is accepted in either case, while the variable's name and value are printed as
  // given.
  const ProgramResult result = Run({m_sampleCfg, "/Var:DIR=C:\\data", "/var:Year=2009", "P.CSV"});
  ExpectRun(result, 0,
            "Using C:\\data for variable @DIR\n"
            "Using 2009 for variable @Year\n"
            "0 Contracts processed.\n");
}

TEST_F(MorlendProgram, TheLogTakesTheProgressAndWarningsStayOnTheConsole) {
  Write("P.CSV", PassFile(Contracts({"A-1", "A/1"})));
  const ProgramResult result = Run({m_sampleCfg, "/Log=run.log", "P.CSV"});
  EXPECT_EQ(result.exitCode, 0);
  // Only the warning is left on the console; the lines that ExpectRun looks for there, the
  // template test's included, are in the log.
  EXPECT_EQ(result.out,
            "Warning: Contract A/1 is written to A_1.CON, which already holds contract A-1 of this run\n");
  EXPECT_EQ(ReadBytes(m_folder / "run.log"), std::string(kTested) +
                                                 "Writing Contract File : A_1.CON\n"
                                                 "Writing Contract File : A_1.CON\n"
                                                 "2 Contracts processed.\n");
}

TEST_F(MorlendProgram, AnUnknownFieldInAReportSectionStopsTheRunBeforeAnyContract) {
  // A configuration small enough that the unknown field is the one thing to stumble over. The
  // template test raises the error level, which turns such a field into an error.
  Write("cfg/MORLEND.CFG", "[General Options]\n[Report Header]\nPage {NO_SUCH_FIELD}\n");
  Write("P.CSV", PassFile(Contracts({"A1"})));
  const ProgramResult result = Run({"/Cfg=cfg/", "P.CSV"});
  ExpectRun(result, 1,
            "Unknown Field Name NO_SUCH_FIELD in template [Report Header]\n");
  // Neither a contract file nor a timestamp file was made, so the run stopped before the contract
  // loop. The message has no "Error:" in front, unlike the driver's own.
  EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"P.CSV", "cfg"}));
}

TEST_F(MorlendProgram, AnOptionErrorEndsTheRun) {
  const ProgramResult result = Run({"/Nonsense"});
  EXPECT_EQ(result.exitCode, 1);
  // The options are checked before the templates are tested, so the output starts with the error
  // itself.
  EXPECT_TRUE(result.out.starts_with("Error: Unknown Parameter")) << result.out;
  EXPECT_TRUE(m_folder.Names().empty());
}

// The usage text with its version and build date in place.
const std::regex kUsage(
    "MORLEND  Pelquist Contract and Vendor File Generator [0-9]+\\.[0-9]+[a-z](-[0-9]+)? QLMRX"
    "       [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}\n"
    "\n"
    "USAGE:  MORLEND \\[options\\] \\[flatfile\\]\n"
    "                 -or-\n"
    "        MORLEND /Encrypt datafile\n"
    "\n"
    "WHERE:  flatfile \\.\\.\\. If specified, is the contract export file from Korvanta\n"
    "                      Tarnhold\\.  If not specified, CONTRACT\\.CSV is assumed\\.\n"
    "        options  \\.\\.\\. 0 or more of the following:\n"
    "           /Cfg=file \\.\\.\\.\\.\\.  Specify configuration file \\(default is MORLEND\\.CFG\\)\\.\n"
    "           /ContID=str \\.\\.\\.  Only generate contract files for this contID\\.\n"
    "                             Wildcards ok\\.\n"
    "           /Timestamp=file  Specify timestamp file \\(default is ContTime\\.csv\\)\\.\n"
    "           /Encrypt \\.\\.\\.\\.\\.\\.  If specified, the datafile on the command line is\n"
    "                             encrypted and compressed to datafile\\.BIN\\.  MORLEND\n"
    "                             does no other processing if this option is used\\.\n");

TEST_F(MorlendProgram, UsageComesBeforeAnyFileIsOpenedAndGoesToTheLog) {
  // Neither the configuration folder nor the pass file exists. Exit code 0 shows that the usage is
  // printed before either is looked for.
  const ProgramResult plain = Run({"/?", "/Cfg=nowhere/", "missing.csv"});
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_TRUE(std::regex_match(plain.out, kUsage)) << plain.out;
  EXPECT_TRUE(m_folder.Names().empty());

  // The log option comes first here, and the whole text goes to the file, leaving the console
  // empty.
  const ProgramResult logged = Run({"/Log=usage.log", "/?"});
  EXPECT_EQ(logged.exitCode, 0);
  EXPECT_EQ(logged.out, "");
  EXPECT_TRUE(std::regex_match(ReadBytes(m_folder / "usage.log"), kUsage));

  // Without a data file there is nothing to pack, so the usage is shown and the run still counts
  // as a success.
  const ProgramResult encrypt_alone = Run({"/Encrypt"});
  EXPECT_EQ(encrypt_alone.exitCode, 0);
  EXPECT_TRUE(std::regex_match(encrypt_alone.out, kUsage)) << encrypt_alone.out;
}

TEST_F(MorlendProgram, TheNoticeGoesToStandardErrorFollowedByAnEmptyLine) {
  const ProgramResult result = Run({"/?"});
  EXPECT_TRUE(result.err.ends_with("\n\n")) << result.err;
  // The first line end is the last but one character, so the notice is a single line: for "X" and
  // two line ends the size is 3 and the position 1.
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 2);
}

}  // namespace
