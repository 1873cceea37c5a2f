// Field conversions of the pass-file line handlers.
#include "generator/passfile/field_values.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "contract/helpers/dates.h"
#include "contract/helpers/fatal_error.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/string_helpers.h"
#include "generator/passfile/pass_line.h"
#include "generator/readers/blanks.h"
#include "report/evaluator/evaluator.h"

namespace {

// AppendText of a value that is not necessarily terminated, making the new text in one allocation.
void AppendView(char** field, std::string_view value, const char* separator) {
  if (value.empty()) {
    if (*field == nullptr) ReplaceString(field, "");
    return;
  }
  const bool joins = separator != nullptr && *field != nullptr && **field != '\0';
  // The field's own text as the whole value already is what the field would become.
  if (!joins && value.data() == *field && value.size() == std::strlen(*field)) return;
  const std::string_view joined[] = {joins ? *field : "", joins ? separator : "", value};
  char* text = HeapConcat(joined);
  std::free(*field);
  *field = text;
}

}  // namespace

void AppendText(char** field, const char* value, const char* separator) {
  AppendView(field, TextOrEmpty(value), separator);
}

void AppendField(char** field, const char* value, const char* separator) {
  AppendView(field, TrimmedView(value, "\t"), separator);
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
  const std::string_view trimmed = TrimmedView(text, readers::kBlanksAndTabs);
  double value = NoValue();
  if (!trimmed.empty()) {
    // A field without blanks after its text is evaluated where it lies; only one with them needs a copy.
    const bool ends_text = trimmed.data()[trimmed.size()] == '\0';
    value = EvalExpression(ends_text ? trimmed.data() : std::string(trimmed).c_str());
  }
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
