// Evaluates each line of the input in turn on a fresh store, so that "set" lines define macros
// for the lines after them. Every result must be NoValue or a finite number.
#include "report/evaluator/evaluator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EvalFreeSymbols();
  g_bEvalPercentMode = size > 0 && (data[0] & 1) != 0;
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    std::string line = input.substr(start, end - start);
    double dValue = EvalExpression(line.c_str());
    int iOffset = -1;
    int iCode = EvalGetError(nullptr, &iOffset);
    bool bSound = iOffset >= 0 && static_cast<std::size_t>(iOffset) <= std::strlen(line.c_str()) &&
                  (HasValue(dValue) ? std::isfinite(dValue) : iCode != kEvalNoError);
    if (!bSound) std::abort();
    start = end + 1;
  }
  return 0;
}
