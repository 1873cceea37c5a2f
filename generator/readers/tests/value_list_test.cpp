/*
 * Checks a linked list of name and value texts: cutting a line into a pair, storing and looking up
 * pairs, putting values in place of @name in a text, and filling the list from a file, one section
 * or a delimited string. An empty list is a null pointer, and the storing calls take its address
 * so that they can set the first node. Nodes stay in the order in which their names were first
 * stored; storing a name again, in any case, changes the value of its node.
 */
#include "generator/readers/value_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "testsupport/temp_folder.h"

namespace {

// A list freed at the end of the test, filled through writable copies of the texts.
class ValueList : public ::testing::Test {
 protected:
  ~ValueList() override { KvFree(m_list); }

  // KvSet trims its arguments in place, so it needs writable text. Both strings end with this
  // call, so the nodes must hold copies and not point into them.
  char* Set(std::string name, std::string value) {
    return KvSet(&m_list, name.data(), value.data());
  }

  // The nodes as "name=value" texts, in list order ("name" alone without value).
  std::vector<std::string> Nodes() const {
    std::vector<std::string> nodes;
    for (const KvNode* node = m_list; node != nullptr; node = node->pNext) {
      nodes.push_back(std::string(node->pszName) +
                      (node->pszValue ? std::string("=") + node->pszValue : ""));
    }
    return nodes;
  }

  KvNode* m_list = nullptr;
  TempFolder m_folder;
};

// The first '=' parts name and value, and a ';' ends the value. Leading blanks and tabs are
// dropped but trailing blanks stay: " \tk =\t v;c" gives "k " and "v". Text without '=' is all
// name, and null gives two empty texts.
TEST(KvSplit, CutsNameAndValue) {
  const struct {
    const char* text;
    const char* name;
    const char* value;
  } cases[] = {
      {"Data = 1ABC ; note", "Data ", "1ABC "},
      {"a=b=c", "a", "b=c"},
      {" \tk =\t v;c", "k ", "v"},
      {"k=", "k", ""},
      {"  alone", "alone", ""},
      {"", "", ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    char name[64] = "stale";
    char value[64] = "stale";
    EXPECT_EQ(KvSplit(name, sizeof name, value, sizeof value, c.text), name);
    EXPECT_STREQ(name, c.name) << (c.text ? c.text : "(null)");
    EXPECT_STREQ(value, c.value) << (c.text ? c.text : "(null)");
  }
  char name[3];
  char value[3];
  KvSplit(name, sizeof name, value, sizeof value, "long=value");
  EXPECT_STREQ(name, "lo");
  EXPECT_STREQ(value, "va");
}

TEST_F(ValueList, SetTrimsAndReplacesWithoutRegardToCase) {
  char name[] = "  Path\t";
  char value[] = " /usr/lib ";
  EXPECT_STREQ(KvSet(&m_list, name, value), "/usr/lib");
  EXPECT_STREQ(name, "Path");  // trimmed in place
  EXPECT_STREQ(value, "/usr/lib");
  Set("Count", "12abc");
  Set("PATH", "/opt");
  // "PATH" finds the node of "Path", which keeps its place and its first spelling and only takes
  // the new value.
  EXPECT_EQ(Nodes(), (std::vector<std::string>{"Path=/opt", "Count=12abc"}));
  // The number is read from the leading digits: "12abc" gives 12.
  EXPECT_EQ(m_list->pNext->lNumber, 12);
  EXPECT_STREQ(KvGetValue(m_list, " path "), "/opt");
  EXPECT_EQ(KvGetValue(m_list, "Missing"), nullptr);
}

TEST_F(ValueList, WithoutCopyTheListOwnsTheCallersText) {
  char name[] = "Owned";
  // The list releases this text later, so it has to be allocated memory; name is a local array and
  // cannot be given away.
  char* value = strdup("first");
  EXPECT_EQ(KvSetEx(&m_list, name, value, false, false), value);
  EXPECT_EQ(KvGetValue(m_list, "Owned"), value);
  // Storing the very text again must not release it; a new one releases the old.
  KvSetEx(&m_list, name, value, false, false);
  KvSetEx(&m_list, name, strdup("second"), false, false);
  EXPECT_STREQ(KvGetValue(m_list, "Owned"), "second");
  // A name stored without value has the number 0.
  KvSetEx(&m_list, name, nullptr, false, true);
  EXPECT_EQ(m_list->pszValue, nullptr);
  EXPECT_EQ(m_list->lNumber, 0);
}

TEST_F(ValueList, GetCopiesIntoTheBufferOrEmptiesIt) {
  Set("Key", "value");
  char name[] = " key ";
  char buffer[16] = "stale";
  EXPECT_EQ(KvGet(m_list, name, buffer, sizeof buffer), buffer);
  EXPECT_STREQ(buffer, "value");
  EXPECT_STREQ(name, "key");
  char missing[] = "Other";
  EXPECT_EQ(KvGet(m_list, missing, buffer, sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "");
  char without_buffer[] = "Key";
  // Without a buffer the result is the node's own text and not a copy: the caller must not free
  // it, and it lasts only until the value is replaced or the list freed.
  EXPECT_EQ(KvGet(m_list, without_buffer, nullptr, 0), m_list->pszValue);
}

TEST_F(ValueList, IsTrueReadsTheUsualSpellings) {
  const struct {
    const char* value;
    bool truth;
  } cases[] = {
      {"No", false}, {"false", false}, {"0", false}, {"null", false},  {"NULL", false}, {"", false},
      {"Yes", true}, {"1", true},      {"T", true},  {"nullx", false}, {"x", true},
  };
  for (const auto& c : cases) {
    Set("Flag", c.value);
    EXPECT_EQ(KvIsTrue(m_list, "Flag"), c.truth) << '"' << c.value << '"';
  }
  EXPECT_FALSE(KvIsTrue(m_list, "Missing"));
}

TEST_F(ValueList, SubstituteReplacesKnownNames) {
  Set("DIR", "C:\\d");
  Set("Ext", "txt");
  // The temporary name ends with this statement, so the node needs its own copy. Having no value,
  // "@Bare" stays in the text as written.
  KvSetEx(&m_list, std::string("Bare").data(), nullptr, false, true);
  // Even with an empty name in the list, a lone '@' must stay as it is.
  Set("", "empty name");
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"path @DIR\\x", "path C:\\d\\x"},
      {"@dir:@EXT;@ext@Ext", "C:\\d:txt;txttxt"},
      {"@Missing,x @Bare @", "@Missing,x @Bare @"},
      {"a.@Ext\t@DIR", "a.txt\tC:\\d"},
      {"mail@ x@", "mail@ x@"},
  };
  // A name ends at a character such as ':', ';', a tab or the next '@', and case does not matter:
  // in "@dir:@EXT;@ext@Ext" the ':' and ';' are kept and the four names replaced.
  for (const auto& c : cases) {
    char result[64];
    EXPECT_STREQ(KvSubstitute(result, sizeof result, c.text, m_list), c.result) << c.text;
  }
  char result[64];
  EXPECT_STREQ(KvSubstitute(result, sizeof result, "path @DIR\\x", nullptr), "path @DIR\\x");
  char small[6];
  EXPECT_STREQ(KvSubstitute(small, sizeof small, "path @DIR\\x", m_list), "path ");
}

TEST_F(ValueList, LoadFileStopsAtTheFirstHeader) {
  WriteBytes(m_folder / "vars.txt",
             "a = 1\r\n; comment\r\nnot a pair\r\n b=2 \r\n[Section]\r\nc=3\r\n");
  // The comment and the line without '=' are skipped, and [Section] ends the reading before "c=3".
  EXPECT_EQ(KvLoadFile(&m_list, (m_folder / "vars.txt").c_str()), 1);
  EXPECT_EQ(Nodes(), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(KvLoadFile(&m_list, (m_folder / "absent.txt").c_str()), 0);
}

TEST_F(ValueList, LoadIniSectionReadsOneSection) {
  WriteBytes(m_folder / "vars.ini", "[One]\nx=1\n[ Two ]\ny = 2\nz=\n[Three]\nw=4\n");
  EXPECT_EQ(KvLoadIniSection(&m_list, (m_folder / "vars.ini").c_str(), "two"), 1);
  // "z=" is stored with an empty value, not a null one, which Nodes would show as "z".
  EXPECT_EQ(Nodes(), (std::vector<std::string>{"y=2", "z="}));
  EXPECT_EQ(KvLoadIniSection(&m_list, (m_folder / "vars.ini").c_str(), "Four"), 0);
}

TEST_F(ValueList, LoadSectionCutsKeysAndValuesTo255Characters) {
  WriteBytes(m_folder / "long.ini",
             "[S]\n" + std::string(300, 'k') + "=" + std::string(300, 'v') + "\n");
  EXPECT_EQ(KvLoadIniSection(&m_list, (m_folder / "long.ini").c_str(), "S"), 1);
  ASSERT_NE(m_list, nullptr);
  // Lines are cut to 511 characters first: 300 k, '=', 210 v.
  EXPECT_EQ(std::string(m_list->pszName), std::string(255, 'k'));
  // The 210 characters left by the line's cut are below 255, so only the name reaches that limit.
  EXPECT_EQ(std::string(m_list->pszValue), std::string(210, 'v'));
}

TEST_F(ValueList, LoadTextSplitsAtTheDelimiters) {
  EXPECT_EQ(KvLoadText(&m_list, "a=1; b = 2 ;c|d=4 ; x", ";|"), 1);
  // Unlike KvLoadFile, which skips a line without '=', this stores "c" and "x" with empty values.
  EXPECT_EQ(Nodes(), (std::vector<std::string>{"a=1", "b=2", "c=", "d=4", "x="}));
}

}  // namespace
