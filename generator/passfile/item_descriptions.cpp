// Collecting the description parts of one item and building its descriptions from them.
#include "generator/passfile/item_descriptions.h"

#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

#include "contract/helpers/string_helpers.h"
#include "contract/records/item.h"
#include "generator/config/config_loader.h"
#include "generator/passfile/field_values.h"
#include "generator/passfile/line_table.h"
#include "generator/passfile/pass_file_state.h"

namespace {

// The texts of the fixed parts SPACE, DASH, TAB and NEWLINE. They are joined as they are, so a TAB
// part gives a tab (the collected parts lose their tabs at both ends when they are collected).
constexpr const char* kFixedPartTexts[] = {" ", " - ", "\t", "\n"};
constexpr int kFixedPartCount = static_cast<int>(std::size(kFixedPartTexts));

const char* PartText(const passfile::DescriptionTexts& parts, int part) {
  return part < kFixedPartCount ? kFixedPartTexts[part] : parts.Text(part);
}

// The format's non-empty parts joined by blanks, as appending them one by one with a blank would
// join them, made in one allocation.
void BuildDescription(char** description, const passfile::DescriptionTexts& parts,
                      const std::vector<int>& format) {
  std::vector<std::string_view> joined;
  joined.reserve(2 * format.size());
  for (const int part : format) {
    if (part < 0 || part >= kDescPartCount) continue;
    const std::string_view text = TextOrEmpty(PartText(parts, part));
    if (text.empty()) continue;
    if (!joined.empty()) joined.emplace_back(" ");
    joined.push_back(text);
  }
  char* text = HeapConcat(joined);
  std::free(*description);
  *description = text;
}

}  // namespace

void passfile::DescriptionTexts::Clear() {
  for (char*& text : m_texts) {
    SafeFree(text);
    text = nullptr;
  }
}

void ResetDescriptionParts(PassFileReader& reader) {
  reader.m_DescriptionParts.Clear();
  reader.m_pDescriptionItem = nullptr;
}

void AddDescriptionPart(PassFileReader& reader, CItem* item, const char* text, int line_type) {
  CItem* current = reader.m_pDescriptionItem;
  if (current != nullptr && current != item) {
    BuildDescription(&current->pszShortDescription, reader.m_DescriptionParts,
                     reader.m_Config.m_ShortDescriptionFormat);
    BuildDescription(&current->pszLongDescription, reader.m_DescriptionParts,
                     reader.m_Config.m_LongDescriptionFormat);
    ResetDescriptionParts(reader);
  }
  reader.m_pDescriptionItem = item;
  if (item == nullptr) return;
  const int part = kDescPisupdes + (line_type - kLineItem04);
  if (part >= kDescPisupdes && part <= kDescExtra)
    AppendField(reader.m_DescriptionParts.Part(part), text, " ");
}
