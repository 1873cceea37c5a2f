// The text of a template section as the section pane shows and edits it. The edit field counts a
// line break as two characters (CR LF) and holds at most 35,999 of them; the widget itself keeps
// line feeds only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace editor {

// The most characters the section's edit field holds, line breaks counted as two.
inline constexpr std::size_t kSectionDisplayMax = 35999;

// The text with every line feed as CR LF, cut to nMax characters (a line break that no longer fits
// whole is left out); *pbCut tells whether anything was left out.
std::string TextToEdit(const char* pszText, std::size_t nMax, bool* pbCut);

// Removes every CR that a LF follows, in place.
void StripCarriageReturns(std::string& text);

// A section text with line feeds, as shown: cut to what the field holds.
struct SectionDisplay {
  std::string text;
  bool bCut = false;
};
SectionDisplay SectionDisplayText(const char* pszText);

// True when the text (line feeds only) fits the field whole, its line breaks counted as two.
bool FitsSectionField(const std::string& text);

// The numbers (from 1) of the lines that the generator would not read as section text: a line that
// begins with '[' starts another section, one whose first character other than a blank or tab is
// ';' is a comment.
struct MisreadLines {
  std::vector<int> headers;
  std::vector<int> comments;
  bool Any() const { return !headers.empty() || !comments.empty(); }
};
MisreadLines FindMisreadLines(const std::string& text);

}  // namespace editor
