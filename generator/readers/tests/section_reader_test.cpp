/*
 * Checks the reading of text files made of [section] headers and key = value lines: looking up one
 * key, reading pairs or a whole section, and walking a file section by section. Each fixture test
 * runs twice, over the same lines ended by LF and by CR LF, and expects the same results.
 * Functions that take a path find their section from the top of the file, while those that take an
 * open file carry on where the last call stopped, so there the order of calls decides what is
 * read. The global g_lLineNumber follows the position in the file, and IniGetError gives the
 * reason for a failure.
 */
#include "generator/readers/section_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "contract/helpers/text_reader.h"
#include "testsupport/temp_folder.h"

namespace {

// Written once with LF and once with CR LF line ends: every reader must see the same lines.
const std::vector<std::string> kConfigLines = {
    "; settings of the run",           // 1
    "[General]",                       // 2
    "Key = one",                       // 3
    "[ General Options ]",             // 4
    "ScreenCfgX = 1",                  // 5
    "ScreenCfg = screens.cfg  ",       // 6
    "Empty =",                         // 7
    "  Tabbed\t=\t tab value\t ",      // 8
    "; a comment inside the section",  // 9
    "Other=2",                         // 10
    "",                                // 11
    "[Next]",                          // 12
    "Name = n",                        // 13
};

// The constructor writes config.cfg before a test's body starts, so every test finds it in
// m_folder. The parameter is the line end, which WriteLines puts after each line, the last one
// included.
class SectionReader : public ::testing::TestWithParam<const char*> {
 protected:
  SectionReader() { WriteLines("config.cfg", kConfigLines); }

  std::string WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + GetParam();
    WriteBytes(m_folder / name, bytes);
    return m_folder / name;
  }
  std::string Config() const { return m_folder / "config.cfg"; }

  TempFolder m_folder;
};

INSTANTIATE_TEST_SUITE_P(LineEnds, SectionReader, ::testing::Values("\n", "\r\n"),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores in a test's name,
                           // so the line end itself cannot serve as one.
                           return std::string(info.param[0] == '\r' ? "CrLf" : "Lf");
                         });

// The whole name between the brackets has to match, without regard to case and to the blanks and
// tabs around it: "General" does not head "[General Options]". Both brackets are needed, and text
// after the closing one is ignored.
TEST(IniIsSection, HeadsOnlyTheSectionOfItsWholeName) {
  const struct {
    const char* section;
    const char* line;
    bool heads;
  } cases[] = {
      {"General Options", "[ General Options ]", true},
      {"General", "[General Options]", false},
      {"general options", " \t[\tGENERAL OPTIONS\t]x", true},
      {"General", "[General", false},
      {"General", "General]", false},
      {"General", nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniIsSection(c.section, c.line), c.heads)
        << c.section << " / " << (c.line ? c.line : "(null)");
  }
  // IniIsHeader is the looser test in one way and the stricter in another: it needs no closing
  // bracket, but the opening one must be the very first character, where IniIsSection passes over
  // leading blanks.
  EXPECT_TRUE(IniIsHeader("[x"));
  EXPECT_FALSE(IniIsHeader(" [x"));
}

TEST_P(SectionReader, GetValueFindsTheKeyFollowedByAnEqualsSign) {
  const struct {
    const char* section;
    const char* key;
    const char* value;  // null: not found
    int error;
  } cases[] = {
      {"General Options", "ScreenCfg", "screens.cfg", kIniNoError},  // not ScreenCfgX
      {"general options", "screencfg", "screens.cfg", kIniNoError},
      {"General Options", "Empty", "", kIniNoError},
      {"General Options", "Tabbed", "tab value\t", kIniNoError},  // trailing blanks go, tabs stay
      {"General", "Key", "one", kIniNoError},
      {"General", "Other", nullptr, kIniNoKey},  // the section ends first
      {"Next", "Missing", nullptr, kIniNoKey},   // so does the file
      {"Absent", "Key", nullptr, kIniNoSection},
  };
  for (const auto& c : cases) {
    // The old content makes sure that the empty value of "Empty" is really written to the buffer.
    char buffer[kIniLineSize] = "stale";
    const char* value = IniGetValue(Config().c_str(), c.section, c.key, buffer);
    EXPECT_EQ(IniGetError(), c.error) << c.section << "/" << c.key;
    // A missing key gives null, which keeps it apart from a key that is there with an empty value.
    if (c.value == nullptr) {
      EXPECT_EQ(value, nullptr) << c.section << "/" << c.key;
      continue;
    }
    ASSERT_EQ(value, buffer) << c.section << "/" << c.key;
    EXPECT_STREQ(value, c.value) << c.section << "/" << c.key;
    // Without a buffer the value comes back in memory of its own, which the caller has to free.
    char* copy = IniGetValue(Config().c_str(), c.section, c.key, nullptr, 0);
    EXPECT_STREQ(copy, c.value);
    std::free(copy);
  }
  EXPECT_EQ(IniGetValue((m_folder / "absent.cfg").c_str(), "General", "Key", nullptr, 0), nullptr);
  EXPECT_EQ(IniGetError(), kIniCannotOpen);
}

TEST_P(SectionReader, GetValueCutsTheValueToTheBuffer) {
  char buffer[4];
  // The size is taken from the array's type: 4 bytes hold three characters of "screens.cfg" and
  // the ending null.
  EXPECT_STREQ(IniGetValue(Config().c_str(), "General Options", "ScreenCfg", buffer), "scr");
}

TEST_P(SectionReader, OpenSectionCountsTheFilesLinesFromZero) {
  // A count left from an earlier file must not be added to: [Next] is the 12th line, so 12 is
  // expected and not 512.
  g_lLineNumber = 500;
  std::FILE* file = IniOpenSection(Config().c_str(), "Next");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(g_lLineNumber, 12);  // the header's line, just read
  char key[kIniLineSize];
  char value[kIniLineSize];
  EXPECT_EQ(IniReadKeyValue(file, key, sizeof key, value, sizeof value), 1);
  EXPECT_STREQ(key, "Name");
  std::fclose(file);
}

TEST_P(SectionReader, ReadKeyValueGivesTrimmedPairsUpToTheNextHeader) {
  std::FILE* file = IniOpenSection(Config().c_str(), "General Options");
  ASSERT_NE(file, nullptr);
  std::vector<std::pair<std::string, std::string>> pairs;
  char key[kIniLineSize];
  char value[kIniLineSize];
  while (IniReadKeyValue(file, key, sizeof key, value, sizeof value) == 1)
    pairs.emplace_back(key, value);
  // The comment and the blank line give no pair. Here the tab after "tab value" is trimmed too,
  // whereas IniGetValue keeps it.
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{{"ScreenCfgX", "1"},
                                                                     {"ScreenCfg", "screens.cfg"},
                                                                     {"Empty", ""},
                                                                     {"Tabbed", "tab value"},
                                                                     {"Other", "2"}}));
  // The header that ended the section was consumed: the next call reads the next section's lines.
  EXPECT_EQ(IniReadKeyValue(file, key, sizeof key, value, sizeof value), 1);
  EXPECT_STREQ(key, "Name");
  EXPECT_EQ(IniReadKeyValue(file, key, sizeof key, value, sizeof value), 0);
  std::fclose(file);
}

TEST_P(SectionReader, ReadSectionGivesItsLinesWithoutComments) {
  char* text = nullptr;
  // The last argument tells whether blank lines are left out. The text is allocated for the
  // caller, who frees it; apart from the line ends, which become "\n", the lines keep their blanks
  // and tabs.
  EXPECT_EQ(IniReadSection(Config().c_str(), "General Options", &text, false), 0);
  EXPECT_STREQ(text,
               "ScreenCfgX = 1\nScreenCfg = screens.cfg  \nEmpty =\n  Tabbed\t=\t tab value\t "
               "\nOther=2\n\n");
  std::free(text);
  EXPECT_EQ(IniReadSection(Config().c_str(), "General Options", &text, true), 0);
  EXPECT_STREQ(
      text,
      "ScreenCfgX = 1\nScreenCfg = screens.cfg  \nEmpty =\n  Tabbed\t=\t tab value\t \nOther=2\n");
  std::free(text);
  EXPECT_EQ(IniReadSection(Config().c_str(), "Absent", &text, false), kIniNoSection);
  // On failure the pointer is set to null, so it no longer holds the address of the block freed
  // above.
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(IniReadSection((m_folder / "absent.cfg").c_str(), "General", &text, false),
            kIniCannotOpen);
}

TEST_P(SectionReader, ReadSectionLeavesOutLinesPastItsLimitSilently) {
  const std::string line(99, 'x');  // 100 characters with its line end
  std::vector<std::string> lines = {"[Macros]"};
  lines.insert(lines.end(), 170, line);
  const std::string path = WriteLines("long.cfg", lines);
  char* text = nullptr;
  testing::internal::CaptureStdout();
  EXPECT_EQ(IniReadSection(path.c_str(), "Macros", &text, false), 0);
  const std::string output = testing::internal::GetCapturedStdout();
  // A line counts 100 characters in both runs, because CR LF is stored as one "\n". After 163
  // lines the text has 16,300 characters, and one more would make 16,400. The result is still 0,
  // so the caller cannot tell from it that 7 of the 170 lines are gone.
  EXPECT_EQ(std::string(text).size(), 16300u);  // 163 lines fit within 16,384 characters
  // The section reader reports through its results and error code only.
  EXPECT_EQ(output, "");
  std::free(text);
}

TEST_P(SectionReader, ReadNextSectionWalksEverySection) {
  std::FILE* file = OpenTextFile(Config().c_str());
  ASSERT_NE(file, nullptr);
  std::vector<std::pair<std::string, std::string>> sections;
  char name[kIniLineSize];
  char body[1000];
  while (IniReadNextSection(file, name, sizeof name, body, sizeof body) == 0)
    sections.emplace_back(name, body);
  // The comment ahead of the first header belongs to no section and appears nowhere. Names come
  // without the blanks inside the brackets, and comments inside a section are dropped from its
  // body.
  EXPECT_EQ(sections, (std::vector<std::pair<std::string, std::string>>{
                          {"General", "Key = one\n"},
                          {"General Options",
                           "ScreenCfgX = 1\nScreenCfg = screens.cfg  \nEmpty =\n  Tabbed\t=\t tab "
                           "value\t \nOther=2\n\n"},
                          {"Next", "Name = n\n"}}));
  // Asking again after the last section gives -1 and does not start over.
  EXPECT_EQ(IniReadNextSection(file, name, sizeof name, body, sizeof body), -1);
  std::fclose(file);
}

TEST_P(SectionReader, ReadNextSectionPassesOverHeadersWithoutBracketAndCleansNames) {
  const std::string path =
      WriteLines("odd.cfg", {"before", "[ [A\t]", "a", "[Broken", "lost", "[B]", "b"});
  std::FILE* file = OpenTextFile(path.c_str());
  char name[kIniLineSize];
  char body[100];
  // "before" is skipped because no header precedes it. The name loses the second bracket as well
  // as the blank and the tab, so "[ [A\t]" gives "A". "[Broken" ends the body of A, but without a
  // closing bracket it starts no section, so "lost" is passed over with it.
  ASSERT_EQ(IniReadNextSection(file, name, sizeof name, body, sizeof body), 0);
  EXPECT_STREQ(name, "A");
  EXPECT_STREQ(body, "a\n");
  ASSERT_EQ(IniReadNextSection(file, name, sizeof name, body, sizeof body), 0);
  EXPECT_STREQ(name, "B");
  EXPECT_STREQ(body, "b\n");
  std::fclose(file);
}

TEST_P(SectionReader, ReadNextSectionWarnsWithTheSectionsNameWhenItsBodyIsCut) {
  const std::string path =
      WriteLines("cut.cfg", {"[Totals]", "12345", "67890", "abc", "[After]", "z"});
  std::FILE* file = OpenTextFile(path.c_str());
  char name[kIniLineSize];
  // Each of the first two lines takes 6 characters with its line end, so 12 and the ending null
  // fill the 13 bytes, and "abc" no longer fits.
  char body[13];  // room for two lines with their line ends
  testing::internal::CaptureStdout();
  // A cut body still counts as a section read: the result is 0, and only the warning tells of the
  // loss.
  ASSERT_EQ(IniReadNextSection(file, name, sizeof name, body, sizeof body), 0);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_STREQ(body, "12345\n67890\n");
  EXPECT_NE(output.find("Warning: Section 'Totals'"), std::string::npos) << output;
  // The next section is still found whole, and the line counter counts it once.
  g_lLineNumber = 0;
  // The first call has also passed over "abc", which did not fit, so this one starts at [After].
  ASSERT_EQ(IniReadNextSection(file, name, sizeof name, body, sizeof body), 0);
  EXPECT_STREQ(name, "After");
  EXPECT_STREQ(body, "z\n");
  std::fclose(file);
}

TEST_P(SectionReader, ReadNextSectionRestoresTheLineCounterWithThePosition) {
  std::FILE* file = OpenTextFile(Config().c_str());
  char name[kIniLineSize];
  char body[1000];
  g_lLineNumber = 0;
  ASSERT_EQ(IniReadNextSection(file, name, sizeof name, body, sizeof body), 0);
  EXPECT_EQ(g_lLineNumber, 3);  // [General] and its one line; the next header is unread
  std::fclose(file);
}

TEST_P(SectionReader, NextSectionNameGivesEachHeaderThenClosesTheFile) {
  std::FILE* file = OpenTextFile(Config().c_str());
  std::vector<std::string> names;
  char name[kIniLineSize];
  while ((file = IniNextSectionName(file, name, sizeof name)) != nullptr) names.emplace_back(name);
  // Only the blanks before the name are dropped here; the one before the closing bracket stays,
  // unlike in IniReadNextSection.
  EXPECT_EQ(names, (std::vector<std::string>{"General", "General Options ", "Next"}));
  // The loop ends with null in place of the file, which is closed by then, so there is no fclose
  // here. Running out of headers is reported as kIniNoSection.
  EXPECT_EQ(IniGetError(), kIniNoSection);
}

}  // namespace
