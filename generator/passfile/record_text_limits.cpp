// Texts that have grown line by line past what the contract file can hold.
#include "generator/passfile/record_text_limits.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "contract/confile/con_tags.h"
#include "contract/records/contract.h"
#include "contract/records/field_copy.h"
#include "generator/readers/run_state.h"

namespace {

// Cuts the text in place when it is longer than the limit; true when it was cut.
bool CutText(char* text, std::size_t limit) {
  if (text == nullptr || std::strlen(text) <= limit) return false;
  text[limit] = '\0';
  return true;
}

// Cuts the record's heap texts of the table to one record's payload, naming the record; the name
// is made only for a warning, as nearly every record has nothing to cut.
template <class T, class Table, class Describe>
void CutRecordTexts(T& record, const Table& fields, const char* name, const Describe& describe) {
  records::ForEachField(fields, [&](const auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (records::IsHeapText<T, Field>()) {
      if (CutText(field.Of(record), kConMaxPayload))
        ReportWarning("Contract %s: a text of %s has been truncated to %zu characters.", name,
                      describe().c_str(), kConMaxPayload);
    }
  });
}

template <class T, class Table>
void CutArrayTexts(CDataArray<T>& array, const Table& fields, const char* name, const char* kind) {
  int number = 0;
  for (const auto& record : array) {
    ++number;
    const auto describe = [&] { return kind + std::to_string(number); };
    if (record) CutRecordTexts(*record, fields, name, describe);
  }
}

}  // namespace

void CutLongDescription(CContract& contract) {
  if (CutText(contract.pszLongDescription, kMaxLongDescription))
    ReportWarning("Contract description has been truncated.");
}

void CutOverlongTexts(CContract& contract, const char* name) {
  CutRecordTexts(contract, records::kContractHeaderFields, name,
                 [] { return std::string("the contract header"); });
  CutArrayTexts(contract.m_Counties, records::kCountyFields, name, "county ");
  CutArrayTexts(contract.m_Sites, records::kSiteFields, name, "site ");
  CutArrayTexts(contract.m_Notes, records::kNoteFields, name, "note ");
  CutArrayTexts(contract.m_Items, records::kItemFields, name, "item row ");
}
