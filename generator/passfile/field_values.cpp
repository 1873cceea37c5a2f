// Field conversions of the pass-file line handlers.
#include "generator/passfile/field_values.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "contract/helpers/dates.h"
#include "contract/helpers/fatal_error.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/string_helpers.h"
#include "generator/passfile/pass_line.h"
#include "generator/readers/blanks.h"
#include "report/evaluator/evaluator.h"

void AppendText(char** field, const char* value, const char* separator) {
  if (value == nullptr || *value == '\0') {
    if (*field == nullptr) ReplaceString(field, "");
    return;
  }
  if (separator == nullptr || *field == nullptr || **field == '\0') {
    ReplaceString(field, value);
    return;
  }
  const std::string joined = std::string(*field) + separator + value;
  ReplaceString(field, joined.c_str());
}

void AppendField(char** field, const char* value, const char* separator) {
  AppendText(field, TrimmedCopy(value, "\t").c_str(), separator);
}

int ParseIntField(const char* text) {
  const char* p = readers::AfterBlanks(text != nullptr ? text : "");
  constexpr int kLargest = std::numeric_limits<int>::max();
  int value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const int digit = *p - '0';
    value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
  }
  return value;
}

double ParseNumberField(const char* text, double* number) {
  const std::string trimmed = TrimmedCopy(text, readers::kBlanksAndTabs);
  const double value = trimmed.empty() ? NoValue() : EvalExpression(trimmed.c_str());
  if (number != nullptr) *number = value;
  return value;
}

std::uint32_t ParseDateField(std::uint32_t* date, const char* date_text, const char* time_text,
                             const char* label) {
  const std::uint32_t value = ParseDateTime(date_text, time_text, true);
  if (value == kBadDate)
    FatalError("Invalid date for %s : %s  line %lu", label, date_text, PassLineNumber());
  if (value == kBadTime)
    FatalError("Invalid time for %s : %s  line %lu", label, time_text, PassLineNumber());
  *date = value;
  return value;
}
