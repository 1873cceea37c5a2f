// A macro text compiled through the compile entry, with each function's code, the global data
// block and everything the compiler printed kept for comparison.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "contract/helpers/text_reader.h"
#include "script/codegen/compile_script.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/tests/captured_output.h"
#include "testsupport/temp_folder.h"

namespace script::codegen {

using Bytes = std::vector<std::uint8_t>;

// The whole compile runs inside the constructor; afterwards the fields just hold what the hooks
// and the output file received.
class CompiledUnit {
 public:
  explicit CompiledUnit(const std::string& text, CompileSettings settings = {}) {
    WriteBytes(folder / "macros.cfg", text);
    std::FILE* source = OpenTextFile((folder / "macros.cfg").c_str());
    bytecode::CompileHooks hooks;
    hooks.recordTag = [this](std::uint16_t tag) { tags.push_back(tag); };
    hooks.functionDone = [this](const std::string& name, std::span<const std::uint8_t> code) {
      // The span is only a view, so the code is copied. A second function of the same name would
      // replace the first.
      functions[name] = Bytes(code.begin(), code.end());
    };
    hooks.globalsBegin = [this](std::uint32_t size) { announcedSize = static_cast<std::int64_t>(size); };
    // Pieces are joined in order of arrival, so tests compare the block as one string.
    hooks.globalsAppend = [this](std::span<const std::uint8_t> bytes) { data.append(bytes.begin(), bytes.end()); };
    hooks.globalsEnd = [this] { ++globalsEnded; };
    try {
      CompileScript(source, "macros.cfg", 0, settings, hooks, out.File());
    } catch (const CompileError&) {
      failed = true;
    }
    std::fclose(source);
  }

  std::string Output() const { return out.Text(); }

  TempFolder folder;
  CapturedOutput out;
  std::vector<std::uint16_t> tags;
  std::map<std::string, Bytes> functions;
  std::string data;
  // Wider than the hook's 32-bit size, so -1 can mean that no block was announced.
  std::int64_t announcedSize = -1;
  int globalsEnded = 0;
  bool failed = false;
};

}  // namespace script::codegen
