/*
 * Reads numbers field by field, moving from comma to comma.
 */
#include "contract/helpers/int_list.h"

#include "contract/helpers/number_format.h"

#include <cstring>

// "5,,7" with count 4 stores 5, 0, 7 and the closing 0, and reports 3. A trailing comma adds no
// field.
int* ParseIntList(int* values, const char* text, int count, int* number_read) {
  int read = 0;
  if (values != nullptr && count > 0) {
    const char* p = text;
    while (p != nullptr && *p != '\0' && read < count) {
      values[read++] = TextToInt(p);
      p = std::strchr(p, ',');
      if (p != nullptr) ++p;
    }
    values[read < count - 1 ? read : count - 1] = 0;
  }
  if (number_read != nullptr) *number_read = read;
  return values;
}
