// The option parser's error record.
#include <string>

#include "generator/readers/option_block.h"

const char* const ArgErrorTexts[kArgErrorCount] = {
    "No Error",
    "Unknown Parameter, or, argument required for",
    "Parameter in bad form",
    "ArgBuildBlk must be called first",
    "EOL Encountered before Param name read",
    "Value expected but not found",
    "Requested Parameter not defined",
    "Ambiguous Parameter",
    "Bad Parameter Value Type Flag for",
    "Requested Parameter not Entered",
    "Index too large",
};

namespace {

// The offending text is the rest of a command line, kept short enough for one console line.
constexpr std::size_t kMaxOffendingText = 126;

}  // namespace

int ArgSetError(int code, const char* text) {
  readers::OptionBlock& block = readers::TheOptionBlock();
  block.iError = code;
  const char* code_text = code >= 0 && code < kArgErrorCount ? ArgErrorTexts[code] : "";
  const std::string offending =
      std::string(text != nullptr ? text : "").substr(0, kMaxOffendingText);
  block.errorText = std::string(code_text) + " : \"" + offending + "\"";
  return code;
}

int ArgGetError() { return readers::TheOptionBlock().iError; }

const char* ArgGetErrorText() { return readers::TheOptionBlock().errorText.c_str(); }
