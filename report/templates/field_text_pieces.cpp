/*
 * Hands out a text field's value piece by piece over successive calls, as wrapped pieces, as lines
 * or as one whole value. The position between calls lives in the field itself, as an index and,
 * for wrapped text, a cursor into the value. SetupFieldIndex settles the position first, then
 * GetTextPiece fetches the piece, moves on and leaves two flags telling whether more is to come.
 * Pieces and lines are built in one shared scratch buffer, so a result lasts only until that
 * buffer is next written.
 */
#include "report/templates/field_text_pieces.h"

#include <algorithm>
#include <cstring>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/scratch_buffers.h"
#include "contract/helpers/text_line.h"
#include "report/templates/field_option_table.h"
#include "report/templates/field_options.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_records.h"

namespace {

// A piece or line in g_szScratch, given out in the form of a text value.
const char* g_pszPiece = nullptr;

// The option's position, 0-based: 1 is the first, 0 counts as the first too.
int PositionOption(const ReportContext* pContext, const FIELD* pField, std::int32_t nOption) {
  const int nValue = GetOptionInteger(pContext, pField, nOption, nullptr);
  return nValue != 0 ? nValue - 1 : 0;
}

// A text value is passed as the address of a char pointer, hence the extra dereference.
const char* TextOf(const void* pValue) {
  return pValue != nullptr ? *static_cast<const char* const*>(pValue) : nullptr;
}

const void* NextWrappedPiece(const ReportContext* pContext, FIELD* pField, const char* pszText) {
  ++pField->m_nIndex;
  // A null cursor means starting at the beginning. Otherwise it points into the text of an earlier
  // call, which must still be alive.
  const char* pszRest = pField->m_pszCursor != nullptr ? pField->m_pszCursor : pszText;
  if (pszRest == nullptr || *pszRest == '\0') return nullptr;
  const int nWidth = std::max(0, GetOptionInteger(pContext, pField, kOptSize, nullptr));
  pField->m_pszCursor = WrapTextPiece(g_szScratch, sizeof g_szScratch, pszRest, nWidth);
  const std::size_t nRest = std::strlen(pField->m_pszCursor);
  SetFlag(&pField->m_wFlags, kFieldMore, nRest > 0 ? 1 : 0);
  // Compares lengths only: at width 10, a rest of 10 characters leaves the flag clear and 11 sets
  // it.
  SetFlag(&pField->m_wFlags, kFieldTwoMore, nRest > static_cast<std::size_t>(nWidth) ? 1 : 0);
  g_pszPiece = g_szScratch;
  return &g_pszPiece;
}

const void* NextLine(FIELD* pField, const char* pszText) {
  const int nLine = pField->m_nIndex;
  const char* pszLine = GetTextLine(g_szScratch, sizeof g_szScratch, pszText, nLine);
  // Looks one and two lines ahead of the current one, before the index moves.
  SetFlag(&pField->m_wFlags, kFieldMore, GetTextLine(pszText, nLine + 1) != nullptr ? 1 : 0);
  SetFlag(&pField->m_wFlags, kFieldTwoMore, GetTextLine(pszText, nLine + 2) != nullptr ? 1 : 0);
  ++pField->m_nIndex;
  if (pszLine == nullptr) return nullptr;
  g_pszPiece = g_szScratch;
  return &g_pszPiece;
}

}  // namespace

bool SetupFieldIndex(const ReportContext* pContext, FIELD* pField, std::int32_t nCount) {
  const int nStart = PositionOption(pContext, pField, kOptStart);
  // Applies only until m_bDone is set, so later calls carry on from the stored index. "RESET"
  // without "START" begins at 0.
  if ((IsFlagSet(pField->m_wFlags, kFieldReset) || FindFieldOption(pField, kOptStart) != nullptr) &&
      !pField->m_bDone) {
    pField->m_nIndex = nStart;
    pField->m_pszCursor = nullptr;
  }
  const int nIndex = PositionOption(pContext, pField, kOptIndex);
  const TemplateFieldRow* pRow = pField->m_pRow;
  const bool bLiteral = pRow != nullptr && pRow->m_nType != kValueFlag && pRow->m_nMode == kTextLiteral;
  // Comes after the start position and so overrides it. A literal without "INDEX" goes back to 0
  // on each call, which lets it print again and again.
  if (FindFieldOption(pField, kOptIndex) != nullptr || bLiteral) {
    pField->m_nIndex = nIndex;
    pField->m_pszCursor = nullptr;
  }
  // Widened to 64 bits so that adding to a large index can't overflow. With index 1 and a count of
  // 3, 2 < 3 sets the first flag and 3 < 3 clears the second.
  const std::int64_t nNext = static_cast<std::int64_t>(pField->m_nIndex) + 1;
  SetFlag(&pField->m_wFlags, kFieldMore, nNext < nCount ? 1 : 0);
  SetFlag(&pField->m_wFlags, kFieldTwoMore, nNext + 1 < nCount ? 1 : 0);
  return pField->m_nIndex >= 0;
}

const void* GetTextPiece(const ReportContext* pContext, FIELD* pField, const void* pValue) {
  // A count of 0 clears both flags; the wrapped and line cases then set them from the text.
  if (!SetupFieldIndex(pContext, pField, 0)) return nullptr;
  const TemplateFieldRow* pRow = pField->m_pRow;
  if (pRow != nullptr && pRow->m_nType == kValueText) {
    if (pRow->m_nMode == kTextWrapped) return NextWrappedPiece(pContext, pField, TextOf(pValue));
    if (pRow->m_nMode == kTextLines) return NextLine(pField, TextOf(pValue));
  }
  // Other values have a single piece, given at index 0; later positions yield null.
  const bool bFirst = pField->m_nIndex == 0;
  ++pField->m_nIndex;
  return bFirst ? pValue : nullptr;
}

// Returns where the next piece starts, a pointer into pszText. A newline within the width ends the
// piece, then a text that fits is taken whole, and otherwise the piece ends at a blank.
const char* WrapTextPiece(char* pszDestination, std::size_t nSize, const char* pszText, int nWidth) {
  if (pszText == nullptr) pszText = "";
  const std::size_t nLength = std::strlen(pszText);
  const std::size_t nLimit = nWidth > 0 ? static_cast<std::size_t>(nWidth) : nLength;
  std::size_t nPiece = nLimit;
  const char* pszRest;
  const char* pszNewline = static_cast<const char*>(std::memchr(pszText, '\n', std::min(nLimit, nLength)));
  if (pszNewline != nullptr) {
    nPiece = static_cast<std::size_t>(pszNewline - pszText);
    pszRest = pszNewline + 1;
  } else if (nLength <= nLimit) {
    nPiece = nLength;
    pszRest = pszText + nLength;
  } else {
    // Starts at the character just past the width, so a word that fills it exactly stays whole:
    // "AAA BBB" at width 3 gives "AAA" and leaves "BBB". "AB CDEF" at width 4 backs up to index 2
    // and gives "AB".
    std::size_t nBreak = nLimit;
    while (nBreak > 0 && std::strchr(" \t\n", pszText[nBreak]) == nullptr) --nBreak;
    if (nBreak > 0) {
      nPiece = nBreak;
      pszRest = pszText + nBreak + 1;
    } else {
      // With no blank after index 0, the word is cut at the width: "ABCDEFGH" at 3 gives "ABC" and
      // leaves "DEFGH".
      pszRest = pszText + nLimit;
    }
  }
  if (nSize > 0) {
    const std::size_t nCopy = std::min(nPiece, nSize - 1);
    std::memcpy(pszDestination, pszText, nCopy);
    pszDestination[nCopy] = '\0';
  }
  return pszRest;
}
