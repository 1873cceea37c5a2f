// Section texts for the edit field.
#include "editor/core/section_text.h"

#include "generator/readers/section_reader.h"

#include <algorithm>

namespace editor {

std::string TextToEdit(const char* pszText, std::size_t nMax, bool* pbCut) {
  std::string text;
  bool bCut = false;
  for (const char* p = pszText != nullptr ? pszText : ""; *p != '\0'; ++p) {
    // Room for both characters is tested before either is added, so a cut never leaves a CR
    // without its LF. With nMax 3, "ab\ncd" stops at "ab": the break would make four characters.
    const std::size_t nNeeded = *p == '\n' ? 2 : 1;
    if (text.size() + nNeeded > nMax) {
      bCut = true;
      break;
    }
    if (*p == '\n') text += '\r';
    text += *p;
  }
  if (pbCut != nullptr) *pbCut = bCut;
  return text;
}

// Kept characters are moved down over the dropped ones, and the write position never passes the
// read position. "a\r\nb" becomes "a\nb"; a CR at the end or before another character stays.
void StripCarriageReturns(std::string& text) {
  std::size_t nTo = 0;
  for (std::size_t nFrom = 0; nFrom < text.size(); ++nFrom) {
    if (text[nFrom] == '\r' && nFrom + 1 < text.size() && text[nFrom + 1] == '\n') continue;
    text[nTo++] = text[nFrom];
  }
  text.resize(nTo);
}

SectionDisplay SectionDisplayText(const char* pszText) {
  SectionDisplay display;
  // The cut is made while line breaks still count as two, and only then are the CRs taken out. A
  // cut text with breaks is therefore shorter than the limit.
  display.text = TextToEdit(pszText, kSectionDisplayMax, &display.bCut);
  StripCarriageReturns(display.text);
  return display;
}

bool FitsSectionField(const std::string& text) {
  // Each LF is counted once in the size and once more here, the same measure by which the display
  // text is cut.
  return text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) <= kSectionDisplayMax;
}

MisreadLines FindMisreadLines(const std::string& text) {
  MisreadLines misread;
  int nLine = 1;
  for (std::size_t nStart = 0; nStart < text.size(); ++nLine) {
    // Without a further LF the line ends at the text's end, and the start set from it then lies
    // past the end and stops the loop. A closing LF adds no empty last line.
    const std::size_t nEnd = std::min(text.find('\n', nStart), text.size());
    const std::string line = text.substr(nStart, nEnd - nStart);
    const std::size_t nFirst = line.find_first_not_of(" \t");
    if (IniIsHeader(line.c_str())) {
      misread.headers.push_back(nLine);
    } else if (nFirst != std::string::npos && line[nFirst] == ';') {
      misread.comments.push_back(nLine);
    }
    nStart = nEnd + 1;
  }
  return misread;
}

}  // namespace editor
