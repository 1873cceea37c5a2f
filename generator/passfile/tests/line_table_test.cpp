#include "generator/passfile/line_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/helpers/text_compare.h"

namespace {

// The row found by comparing the name with every row's: the reference for the hashed lookup.
const PassFileLineType* FindByScanning(const char* name) {
  for (const PassFileLineType& row : PassFileLineTable) {
    if (EqualsNoCase(name, row.pszName)) return &row;
  }
  return nullptr;
}

// Each row's name, in other cases, cut short, lengthened and with one character changed, and
// names around the longest the lookup holds.
TEST(FindLineType, AgreesWithComparingEveryRow) {
  std::vector<std::string> names = {"", " ", "ITEM", "ITEM0", "ITEM1", "SUB", "SUBITEM", "E",
                                    "ZVT Pass File ", "ZVT Pass Fil", "ZVT PASS FILE\t",
                                    std::string(15, 'A'), std::string(16, 'A'), std::string(17, 'A'),
                                    "CONTRACT010000000", "\xC9ND", "END\xFF", "en\xE4"};
  for (const PassFileLineType& row : PassFileLineTable) {
    const std::string name = row.pszName;
    names.push_back(name);
    names.push_back(name + "0");
    names.push_back(name + " ");
    names.push_back(name.substr(0, name.size() - 1));
    names.push_back(name + std::string(16 - name.size(), 'X'));
    for (std::size_t i = 0; i < name.size(); ++i) {
      for (const char flip : {'\x20', '\x01', '\x10', '\x80'}) {
        std::string changed = name;
        changed[i] = static_cast<char>(changed[i] ^ flip);
        if (changed[i] != '\0') names.push_back(changed);
      }
    }
  }
  for (const std::string& name : names) {
    EXPECT_EQ(FindLineType(name.c_str()), FindByScanning(name.c_str())) << '"' << name << '"';
  }
  EXPECT_EQ(FindLineType(nullptr), nullptr);
}

}  // namespace
