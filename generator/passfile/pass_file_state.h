// What the pass-file reader keeps between the lines and contracts of one run.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "generator/config/config_values.h"

class CItem;
struct ConfigLoader;

namespace passfile {

// The collected description texts of the item whose description lines are being read: one text
// per collected part, empty while none came; the fixed parts have no entry in use. The texts keep
// their room from item to item, so that collecting allocates only while a part outgrows it.
class DescriptionTexts {
 public:
  // The text, tabs at both ends removed, appended to the part with a blank between when the part
  // already holds a text: what AppendField with a blank does to a record text.
  void Append(int part, const char* text);
  std::string_view Text(int part) const { return m_texts[static_cast<std::size_t>(part)]; }
  void Clear();

 private:
  std::array<std::string, kDescPartCount> m_texts;
};

}  // namespace passfile

// The reader's state for one run: the configuration's description formats, the run's pass-file
// version, and what one contract's lines build up between them (reset when a contract starts).
struct PassFileReader {
  explicit PassFileReader(const ConfigLoader& config) : m_Config(config) {}

  const ConfigLoader& m_Config;
  int m_iVersion = 0;  // the pass file's version times 100, from its header
  CItem* m_pDescriptionItem = nullptr;  // the item whose description parts are collected
  passfile::DescriptionTexts m_DescriptionParts;
  std::string m_strSubItemKey;  // the item line number of the last SUBITEM01 line
};
