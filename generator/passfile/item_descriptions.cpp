// Collecting the description parts of one item and building its descriptions from them.
#include "generator/passfile/item_descriptions.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

#include "contract/helpers/string_helpers.h"
#include "contract/records/item.h"
#include "generator/config/config_loader.h"
#include "generator/passfile/line_table.h"
#include "generator/passfile/pass_file_state.h"

namespace {

// The texts of the fixed parts SPACE, DASH, TAB and NEWLINE. They are joined as they are, so a TAB
// part gives a tab (the collected parts lose their tabs at both ends when they are collected).
constexpr const char* kFixedPartTexts[] = {" ", " - ", "\t", "\n"};
constexpr int kFixedPartCount = static_cast<int>(std::size(kFixedPartTexts));

std::string_view PartText(const passfile::DescriptionTexts& parts, int part) {
  return part < kFixedPartCount ? kFixedPartTexts[part] : parts.Text(part);
}

// Calls fn with the text of each of the format's parts that has one, in the format's order.
template <class Fn>
void ForEachPartText(const passfile::DescriptionTexts& parts, const std::vector<int>& format, Fn fn) {
  for (const int part : format) {
    if (part < 0 || part >= kDescPartCount) continue;
    const std::string_view text = PartText(parts, part);
    if (!text.empty()) fn(text);
  }
}

// The format's parts joined by blanks, as appending them one by one with a blank would join them,
// measured first so that the text takes one allocation.
void BuildDescription(char** description, const passfile::DescriptionTexts& parts,
                      const std::vector<int>& format) {
  std::size_t length = 0;
  ForEachPartText(parts, format, [&length](std::string_view text) {
    length += (length != 0 ? 1 : 0) + text.size();
  });
  char* joined = static_cast<char*>(std::malloc(length + 1));
  if (joined != nullptr) {
    char* end = joined;
    ForEachPartText(parts, format, [&end, joined](std::string_view text) {
      if (end != joined) *end++ = ' ';
      end = std::copy(text.begin(), text.end(), end);
    });
    *end = '\0';
  }
  std::free(*description);
  *description = joined;
}

}  // namespace

void passfile::DescriptionTexts::Append(int part, const char* text) {
  const std::string_view value = TrimmedView(text, "\t");
  if (value.empty()) return;
  std::string& collected = m_texts[static_cast<std::size_t>(part)];
  if (!collected.empty()) collected += ' ';
  collected += value;
}

void passfile::DescriptionTexts::Clear() {
  for (std::string& text : m_texts) text.clear();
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
    reader.m_DescriptionParts.Append(part, text);
}
