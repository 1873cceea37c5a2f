// Contract pane field texts.
#include "editor/core/contract_fields.h"

#include "contract/checks/check_value.h"
#include "contract/checks/contract_check.h"
#include "contract/helpers/dates.h"
#include "contract/helpers/format_text.h"
#include "contract/helpers/scratch_buffers.h"
#include "contract/helpers/string_helpers.h"
#include "contract/records/contract.h"

#include <algorithm>
#include <cstring>

namespace editor {
namespace {

// "%m/%d/%y".
constexpr int kDateCodeSlashes = 4;
// The description is built in the shared work area, which keeps one byte for its end.
constexpr std::size_t kDescriptionMax = kWorkBufferSize - 1;

// The first carriage return or line feed found anywhere gives "Multiple", so a single number
// followed by a line break counts as several too. Null skips the search, which needs a real
// string, and goes to TextOrEmpty.
std::string ProjectText(const char* pszProject) {
  if (pszProject != nullptr && std::strpbrk(pszProject, "\r\n") != nullptr) return kMultipleText;
  return TextOrEmpty(pszProject);
}

std::string CountyText(const CContract& contract) {
  switch (contract.m_Counties.GetSize()) {
    case 0: return "";
    case 1: return TextOrEmpty(contract.m_Counties.GetAt(0)->pszCountyName);
    default: return kMultipleText;
  }
}

std::string DateText(std::uint32_t dDate) {
  char text[kDateTextSize];
  return FormatDate(text, dDate, kDateCodeSlashes);
}

// The cut comes first, and each line feed then turns into exactly one blank, so the length limit
// still holds afterwards: "A\nB" becomes "A B". Only line feeds are replaced.
std::string OneLineDescription(const char* pszDescription) {
  std::string text = std::string(TextOrEmpty(pszDescription)).substr(0, kDescriptionMax);
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

// The check value is calculated after the check has run, from the contract as the check leaves it.
// ContractFieldTexts only formats the stored value, so call this first when the check field has to
// be current.
void RefreshContractCheck(CContract& contract) {
  CheckContract(&contract, false);
  contract.dwCheckValue = CalcCheckValue(contract);
}

// Nothing is recalculated here. The cast gives "%lX" the argument type it requires, and the
// precision of 8 supplies leading zeros, so a check value of 0x1A2B shows as "00001A2B".
std::vector<FieldText> ContractFieldTexts(const CContract& contract) {
  return {{kFieldContractID, TextOrEmpty(contract.pszContractID)},
          {kFieldProjectID, ProjectText(contract.pszProjectNumber)},
          {kFieldPrimeID, TextOrEmpty(contract.pszPrimeID)},
          {kFieldControllingProject, TextOrEmpty(contract.pszControllingProject)},
          {kFieldPrimeName, TextOrEmpty(contract.pszPrimeName)},
          {kFieldCounty, CountyText(contract)},
          {kFieldLettingDate, DateText(contract.dLetingDate)},
          {kFieldDateGenerated, DateText(contract.dDateGenerated)},
          {kFieldCheck, FormatText("%8.8lX", static_cast<unsigned long>(contract.dwCheckValue))},
          {kFieldDescription, OneLineDescription(contract.pszLongDescription)}};
}

}  // namespace editor
