// The table of the 60 pass-file line types.
#include "generator/passfile/line_table.h"

#include <cstdint>
#include <cstring>

#include "contract/helpers/ascii.h"

using namespace passfile;

namespace {

template <char* CContract::*kText, int kField = 2>
constexpr PassLineHandler kSetText = ContractTextLine<kText, kField, nullptr>;
template <char* CContract::*kText, int kField = 2>
constexpr PassLineHandler kAppendLine = ContractTextLine<kText, kField, kLineEndSeparator>;

}  // namespace

const PassFileLineType PassFileLineTable[kPassFileLineTypeCount] = {
    {1, "ZVT Pass File", 3, NothingLine},
    {2, "LETTING01", 3, LettingDateLine},
    {8, "LETTING07", 3, ContractTextPairLine<&CContract::pszLettingID, &CContract::pszCallOrder>},
    {14, "CONTRACT01", 4, ContractIdLine},
    {15, "CONTRACT02", 7, HighwayLine},
    {16, "CONTRACT03", 6, GeneratedLine},
    {17, "CONTRACT04", 3,
     ContractTextPairLine<&CContract::pszControllingProject, &CContract::pszControllingRoute>},
    {18, "CONTRACT05", 3, NothingLine},
    {20, "CONTRACT07", 3, kSetText<&CContract::pszContractType>},
    {21, "CONTRACT08", 3, kSetText<&CContract::pszContractType2>},
    {25, "CONTRACT12", 3, kSetText<&CContract::pszFundType>},
    {37, "CONTRACT24", 3, CountyLine},
    {38, "CONTRACT25", 2, kAppendLine<&CContract::pszLocation>},
    {39, "CONTRACT26", 2, ContractTextLine<&CContract::pszShortDescription, 2, kBlankSeparator>},
    {40, "CONTRACT27", 2, kAppendLine<&CContract::pszLongDescription>},
    {42, "CONTSITE01", 2, SiteLine},
    {43, "CONTSITE02", 5, SiteDatesLine},
    {44, "CONTSITE03", 3, SiteTypeDaysLine},
    {46, "PROJECT01", 2, kAppendLine<&CContract::pszProjectNumber>},
    {47, "PROJECT02", 2, kAppendLine<&CContract::pszRoadName>},
    {48, "PROJECT03", 4, kAppendLine<&CContract::pszRoute, 4>},
    {51, "ADDEND01", 4, NoteLine},
    {52, "ADDEND02", 2, NoteTextLine},
    {53, "SECTION01", 3, SectionLine},
    {54, "SECTION02", 2, SectionTextLine},
    {55, "SECTION03", 2, SectionTextLine},
    {41, "PRIME01", 3, ContractTextPairLine<&CContract::pszPrimeID, &CContract::pszPrimeName>},
    {56, "ITEM01", 7, ItemLine},
    {57, "ITEM02", 7, ItemQuantityLine},
    {58, "ITEM03", 6, ItemMarksLine},
    {59, "ITEM04", 2, ItemDescriptionLine},
    {60, "ITEM05", 2, ItemDescriptionLine},
    {61, "ITEM06", 2, ItemDescriptionLine},
    {62, "ITEM07", 2, ItemDescriptionLine},
    {63, "ITEM08", 2, ItemDescriptionLine},
    {64, "ITEM09", 2, ItemDescriptionLine},
    {65, "ITEM10", 2, ItemDescriptionLine},
    {66, "ITEM11", 6, NothingLine},
    {67, "SUB01", 4, NewSubLine},
    {68, "SUB02", 4, SubCellsLine<3, 3>},
    {69, "SUB03", 5, SubCellsLine<6, 4>},
    {70, "SUB04", 3, SubTypeLine},
    {71, "SUB05", 3, SubCellsLine<12, 2>},
    {72, "SUB06", 3, SubCellsLine<14, 2>},
    {73, "SUB07", 5, SubAmountLine},
    {74, "SUB08", 4, SubCellsLine<20, 3>},
    {75, "SUB09", 3, SubCellsLine<23, 2>},
    {76, "SUB10", 16, SubCellsLine<25, 15>},
    {77, "SUB11", 2, SubCellsLine<40, 1>},
    {78, "SUB12", 6, SubCellsLine<41, 5>},
    {79, "SUB13", 6, SubCellsLine<46, 5>},
    {80, "SUB14", 2, SubCellsLine<51, 1>},
    {81, "SUB15", 4, SubCellsLine<52, 3>},
    {82, "SUB16", 2, SubCellsLine<55, 1>},
    {84, "SUB17", 3, SubDefaultsLine},
    {85, "SUBITEM01", 2, SubItemLine},
    {86, "SUBITEM02", 3, SubItemPriceLine},
    {87, "SUBITEM03", 3, SubItemUnitLine},
    {88, "SUBITEM04", 5, SubItemRemarksLine},
    {kLineEnd, "END", 3, EndLine},
};

namespace {

// Every line of the pass file is looked up by its first field: the names are kept upper-cased in
// two words each, in a table searched from the words' hash, so that a lookup folds the name once
// and compares whole words.
class LineTypeIndex {
 public:
  LineTypeIndex() {
    for (const PassFileLineType& row : PassFileLineTable) {
      Key key;
      MakeKey(row.pszName, key);
      std::size_t slot = SlotOf(key);
      while (m_slots[slot].row != nullptr) slot = (slot + 1) % kSlots;
      m_slots[slot] = {key, &row};
    }
  }

  const PassFileLineType* Find(const char* name) const {
    Key key;
    if (!MakeKey(name, key)) return nullptr;
    for (std::size_t slot = SlotOf(key); m_slots[slot].row != nullptr; slot = (slot + 1) % kSlots) {
      if (m_slots[slot].key == key) return m_slots[slot].row;
    }
    return nullptr;
  }

 private:
  // Room for the longest name, "ZVT Pass File", with its padding.
  static constexpr std::size_t kKeyChars = 16;
  // Over twice as many slots as rows, so that searches stay short; a power of two, whose slot is
  // the hash's top bits.
  static constexpr int kSlotBits = 7;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  static_assert(kSlots >= 2 * kPassFileLineTypeCount);

  // The name in upper case, padded with NULs (which no name holds).
  struct Key {
    std::uint64_t words[kKeyChars / sizeof(std::uint64_t)];
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    const PassFileLineType* row;
  };

  // False for a name too long to be any line type's.
  static bool MakeKey(const char* name, Key& key) {
    char upper[kKeyChars] = {};
    for (std::size_t i = 0; name[i] != '\0'; ++i) {
      if (i == kKeyChars) return false;
      upper[i] = UpperAscii(name[i]);
    }
    std::memcpy(key.words, upper, sizeof upper);
    return true;
  }

  static std::size_t SlotOf(const Key& key) {
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;  // 2^64 over the golden ratio
    const std::uint64_t hash = ((key.words[0] * kMix) ^ key.words[1]) * kMix;
    return static_cast<std::size_t>(hash >> (64 - kSlotBits));
  }

  Slot m_slots[kSlots] = {};
};

}  // namespace

const PassFileLineType* FindLineType(const char* name) {
  static const LineTypeIndex index;
  return name != nullptr ? index.Find(name) : nullptr;
}

const char* GetLineTypeName(int type) {
  for (const PassFileLineType& row : PassFileLineTable) {
    if (row.iType == type) return row.pszName;
  }
  return "UNKNOWN";
}
