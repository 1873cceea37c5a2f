// [General Options]: the further files, number formats, page size, formats and option flags.
#include "generator/config/general_options.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "contract/records/contract.h"
#include "generator/config/config_files.h"
#include "generator/config/config_loader.h"
#include "generator/config/screen_fields.h"

namespace {

// Fills the loader and the template contract from one section of the main configuration file.
// LoadGeneralOptions first stores the paths of three further files, because later lookups through
// Reader pass one of them as the second place to search. Reader's helpers differ in what an empty
// value means: Value hands it on, ScreenText treats it as missing and Flags reads it as false. The
// number formats bypass Reader and name no second file.
constexpr char kGeneralOptions[] = "General Options";

constexpr int kDefaultPageWidth = 80;
constexpr int kDefaultPageHeight = 60;

// The widest number each format may make, its sign, point and spare character included.
constexpr int kQuantityFormatLimit = 15;
// Width + decimals + 3 is held against the limit: "9.4" makes 16 and passes, "10.4" makes 17 and
// ends the run.
constexpr int kUnitPriceFormatLimit = 16;
// "9.2" makes 14 and just fits; "9.3", which suits a quantity, makes 15 and ends the run.
constexpr int kExtensionFormatLimit = 14;

// The contract's print flag bit that starts each subcontractor on a new page.
constexpr int kPrintSubBreak = 0;

// Option flags: a present value decides, even an empty one (false).
struct FlagKey {
  const char* key;
  int bit;
  bool when_absent;
};
constexpr FlagKey kFlagKeys[] = {
    {"ShowContractItemsInTree", kContractShowItemsInTree, true},
    {"AllowNestedSubs", kContractAllowNestedSubs, true},
    {"OnlyAllowAmountChangesInQHData", kContractOnlyAmountChanges, true},
    {"ImposeAmountFloorInQHData", kContractAmountFloor, true},
};
// Both bits end up cleared unless a value turns them on, the reverse of the table above.
constexpr FlagKey kLateFlagKeys[] = {
    {"HidePartialItemSelection", kContractHidePartialItems, false},
    {"LimitTotalSubItemCost", kContractLimitSubItemCost, false},
};

// The tree and title formats: a present but empty value counts as absent.
constexpr std::pair<const char*, char* CContract::*> kFormatTexts[] = {
    {"TitleFormat", &CContract::pszTitleFormat},
    {"TreeProposalFormat", &CContract::pszTreeProposalFormat},
    {"TreeItemFormat", &CContract::pszTreeItemFormat},
};

struct Reader {
  // Held by reference, so a lookup uses the paths as they are at that moment; they must be set
  // before the first call.
  const ConfigLoader& loader;

  // The key of the main file, else of the other file.
  std::optional<std::string> Value(const std::string& other, const char* key) const {
    return GetConfigValue(loader.m_strMainFile, other.c_str(), kGeneralOptions, key);
  }
  // The key of the main file, else of the ScreenCfg file; none when empty.
  std::optional<std::string> ScreenText(const char* key) const {
    std::optional<std::string> value = Value(loader.m_strScreenCfg, key);
    if (value && value->empty()) value.reset();
    return value;
  }
  void Flags(CContract& contract, const FlagKey* first, const FlagKey* last) const {
    for (const FlagKey* flag = first; flag != last; ++flag) {
      const std::optional<std::string> value = Value(loader.m_strScreenCfg, flag->key);
      // The bit is written both ways, so its earlier state in the contract is lost even when the
      // key is missing.
      genconfig::SetBit(contract.m_wFlags, flag->bit,
                        value ? IsTrueText(value->c_str()) : flag->when_absent);
    }
  }
};

// Both callers pass a label, so an unknown name ends the run. Without one it would be stored as 0,
// which reads as kDescSpace.
std::vector<int> DescriptionFormat(const std::string& value, const char* label) {
  return MatchNameList(value.c_str(), DescPartNames, kDescPartCount, kMaxDescriptionParts, label);
}

}  // namespace

// Missing keys do not all act alike. The URLs, number formats, SubBreak, title and tree formats
// and description lists keep what their target already holds, while the page size, the option
// flags and the filter column get a fixed fallback.
void LoadGeneralOptions(ConfigLoader& loader, CContract& contract) {
  const std::string& main = loader.m_strMainFile;
  loader.m_strScreenCfg = ReadPathKey(main, kGeneralOptions, "ScreenCfg");
  loader.m_strReportCfg = ReadPathKey(main, kGeneralOptions, "ReportCfg");
  loader.m_strSubmitCfg = ReadPathKey(main, kGeneralOptions, "SubmitCfg");
  const Reader read{loader};

  if (const auto url = read.Value(loader.m_strSubmitCfg, "SubmitURL1"))
    ReplaceString(&contract.pszSubmitURL1, url->c_str());
  if (const auto url = read.Value(loader.m_strSubmitCfg, "SubmitURL2"))
    ReplaceString(&contract.pszSubmitURL2, url->c_str());

  ReadFormatKey(kGeneralOptions, nullptr, main, "QuantityFormat", contract.byQuantityWidth,
                contract.byQuantityDecimals, kQuantityFormatLimit);
  ReadFormatKey(kGeneralOptions, nullptr, main, "UnitPriceFormat", contract.byUnitPriceWidth,
                contract.byUnitPriceDecimals, kUnitPriceFormatLimit);
  ReadFormatKey(kGeneralOptions, nullptr, main, "ExtensionFormat", contract.byExtensionWidth,
                contract.byExtensionDecimals, kExtensionFormatLimit);

  if (const auto sub_break = read.ScreenText("SubBreak"))
    genconfig::SetBit(contract.wPrintFlags, kPrintSubBreak, IsTrueText(sub_break->c_str()));
  const auto width = read.ScreenText("DefPageWidth");
  contract.iPageWidth = width ? TextToInt(width->c_str()) : kDefaultPageWidth;
  const auto height = read.ScreenText("DefPageHeight");
  contract.iPageHeight = height ? TextToInt(height->c_str()) : kDefaultPageHeight;
  for (const auto& [key, field] : kFormatTexts) {
    if (const auto text = read.ScreenText(key)) ReplaceString(&(contract.*field), text->c_str());
  }

  // Only a missing key leaves the loader's list alone; an empty value names no parts and replaces
  // it with an empty list.
  if (const auto value = read.Value(loader.m_strScreenCfg, "ShortDescriptionFormat")) {
    loader.m_ShortDescriptionFormat = DescriptionFormat(
        *value, "Unknown description field defined for ShortDescriptionFormat");
  }
  if (const auto value = read.Value(loader.m_strScreenCfg, "LongDescriptionFormat")) {
    loader.m_LongDescriptionFormat = DescriptionFormat(
        *value, "Unknown description field defined for LongDescriptionFormat");
  }

  read.Flags(contract, std::begin(kFlagKeys), std::end(kFlagKeys));
  const auto start = read.Value(loader.m_strScreenCfg, "WorkTypeFilterStartColumn");
  // Only a missing key gives -1. An empty value goes through TextToInt, unlike the page size
  // above, where empty selects the default.
  contract.iWorkTypeFilterStartColumn = start ? TextToInt(start->c_str()) : -1;
  read.Flags(contract, std::begin(kLateFlagKeys), std::end(kLateFlagKeys));
}
