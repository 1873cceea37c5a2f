// The two subcontracting layers: the subcontract screen and the data screen.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/records/contract.h"
#include "generator/config/config_files.h"
#include "generator/config/config_lines.h"
#include "generator/config/config_loader.h"
#include "generator/config/screen_fields.h"
#include "generator/config/screens.h"

namespace {

// Builds the two screen layers and hands each to the contract. Both take their font from their own
// section, then read template slots, then layout lines; that order matters because a layout line
// replaces a column of its name already in the layer and otherwise appends one. The subcontract
// layer starts from the ready-made columns and is handed over in every completed load, while the
// data layer is dropped when it has neither template lines nor columns. A layer is owned locally
// until it is moved into the contract.
constexpr char kSubcontractScreen[] = "Subcontract Screen";
constexpr char kSubcontractTemplate[] = "Subcontract Screen Template";
constexpr char kSubcontractLayout[] = "Subcontract Screen Layout";
constexpr char kDataScreen[] = "Data Screen";
constexpr char kDataTemplate[] = "Data Screen Template";
constexpr char kDataLayout[] = "Data Screen Layout";

constexpr int kDefaultFontSize = 10;
constexpr char kDefaultFontName[] = "MS Sans Serif";
constexpr int kDefaultSubWidth = 3;
constexpr int kDefaultSubDecimals = 2;
// Subcontract amounts are shown in fields of at most this many characters.
constexpr int kSubFormatLimit = 10;
// Bit 0 of a data-screen cell: its LIST column is not the one that keeps the list.
constexpr int kCellSharedList = 0;

// A reference-data filter names itself, a column range and at least one pattern list.
constexpr std::size_t kMinFilterFields = 4;

std::optional<std::string> ScreenValue(const ConfigLoader& loader, const char* section,
                                       const char* key) {
  return GetConfigValue(loader.m_strMainFile, loader.m_strScreenCfg.c_str(), section, key);
}

// "ScreenFontSize" and "ScreenFont" of the section into the layer.
void ReadScreenFont(const ConfigLoader& loader, const char* section, CWinMeta& layer) {
  // A negative size becomes 0, which ApplyFontDefaults takes as not set: "-4" ends up as 10.
  if (const auto size = ScreenValue(loader, section, "ScreenFontSize"))
    layer.iFontSize = std::max(TextToInt(size->c_str()), 0);
  // An empty name is passed on as null, so it too leads to the default font.
  if (const auto font = ScreenValue(loader, section, "ScreenFont"))
    ReplaceString(&layer.pszFontName, genconfig::TextOrNone(font->c_str()));
}

// Must run after ReadScreenFont, since 0 and null are the marks of a setting that was not given.
void ApplyFontDefaults(CWinMeta& layer) {
  if (layer.iFontSize == 0) layer.iFontSize = kDefaultFontSize;
  if (layer.pszFontName == nullptr) ReplaceString(&layer.pszFontName, kDefaultFontName);
}

// A "ReferenceDataFilter" value: name, start column, end column and one to five pattern lists.
void AddReferenceFilter(CWinMeta& layer, const std::string& value) {
  const std::vector<std::string> fields = SplitCommaFields(value.c_str());
  // A value with too few fields is skipped without a message.
  if (fields.size() < kMinFilterFields) return;
  CDataFilter* filter = layer.m_Filters.AddNew(fields[0].c_str());
  filter->iStartColumn = TextToInt(fields[1].c_str());
  filter->iEndColumn = TextToInt(fields[2].c_str());
  // Pattern lists start at field 3. 'Type,1,2,"A,B",C' has five fields, so list 0 becomes "A,B"
  // and list 1 becomes "C"; fields beyond the last list are ignored.
  for (std::size_t i = 0; i < kFilterPatternLists && i + 3 < fields.size(); ++i)
    ReplaceString(&filter->pszPatterns[i], fields[i + 3].c_str());
}

// The "DBField" and "ReferenceDataFilter" lines of [Subcontract Screen].
void ReadScreenLines(const ConfigLoader& loader, CWinMeta& layer) {
  // The section is walked line by line because both keys may occur repeatedly, and each occurrence
  // adds an entry. Other names are passed over here.
  FileHandle file =
      OpenConfigSection(loader.m_strMainFile, loader.m_strScreenCfg.c_str(), kSubcontractScreen);
  if (!file) return;
  ForEachKeyLine(loader, file.get(), true, [&](const std::string& name, const std::string& value) {
    if (EqualsNoCase(name.c_str(), "DBField")) {
      layer.m_DefaultValues.Add(value.c_str());
    } else if (EqualsNoCase(name.c_str(), "ReferenceDataFilter")) {
      AddReferenceFilter(layer, value);
    }
  });
}

}  // namespace

void LoadSubcontractScreen(ConfigLoader& loader, CContract& contract) {
  for (const char* section : {kSubcontractScreen, kSubcontractTemplate, kSubcontractLayout})
    AddUsedSection(loader, section);
  auto layer = std::make_unique<CWinMeta>();
  if (const auto message = ScreenValue(loader, kSubcontractScreen, "ErrorMsg");
      message && !message->empty()) {
    ReplaceString(&layer->pszErrorMsg, message->c_str());
  }
  ReadScreenFont(loader, kSubcontractScreen, *layer);
  // Set before ReadFormatKey, which changes nothing when the key is missing. Against the limit of
  // 10, "5.2" makes exactly 10 and fits, while "6.2" makes 11 and ends the run.
  layer->bySubWidth = kDefaultSubWidth;
  layer->bySubDecimals = kDefaultSubDecimals;
  ReadFormatKey(kSubcontractScreen, loader.m_strScreenCfg.c_str(), loader.m_strMainFile,
                "SUBFormat", layer->bySubWidth, layer->bySubDecimals, kSubFormatLimit);
  genconfig::SetBit(layer->m_wFlags, kLayerWarnTyped, true);

  // The ready-made columns come first so that a layout line naming one takes over its index
  // instead of adding a second column, and conditions that refer to it by index still hold.
  AddDefaultColumns(*layer);
  LoadScreenTemplate(loader, kSubcontractTemplate, *layer);
  LoadScreenLayout(loader, kSubcontractLayout, *layer);
  ReadScreenLines(loader, *layer);
  contract.m_pWinMeta = std::move(layer);
  // The move has emptied the local pointer, so the layer is reached through the contract from here
  // on.
  ApplyFontDefaults(*contract.m_pWinMeta);
}

void LoadDataScreen(ConfigLoader& loader, CContract& contract) {
  auto layer = std::make_unique<CWinMeta>();
  ReadScreenFont(loader, kDataScreen, *layer);
  ApplyFontDefaults(*layer);
  LoadScreenTemplate(loader, kDataTemplate, *layer);
  LoadScreenLayout(loader, kDataLayout, *layer);
  // Font settings alone do not make the screen present.
  const bool present = !layer->m_TemplateLines.IsEmpty() || layer->GetColumnCount() > 0;
  genconfig::SetBit(contract.m_wFlags, kContractSecondLayer, present);
  if (!present) {
    // Drops a layer the contract may already hold, so that the pointer agrees with the cleared
    // flag.
    contract.m_pWinMeta2.reset();
    return;
  }
  layer->AddSubcontract(-1, -1);
  for (int i = 0; i < layer->GetColumnCount(); ++i) {
    const CFieldInfo* column = layer->m_Columns.GetAt(i);
    // Relies on FixListGroups having settled who keeps each list. If LIST columns 1 and 4 share a
    // source and 1 keeps it, the cell of column 4 gets the bit. A LIST column without a source is
    // judged by its own match field.
    if (column->iType == kFieldList && !genconfig::HasBit(column->m_wFlags, kColumnOwnsList))
      genconfig::SetBit(layer->GetCell(0, i)->m_wFlags, kCellSharedList, true);
  }
  contract.m_pWinMeta2 = std::move(layer);
}
