/*
 * Finds the address of what one use of a report field prints, or null where there is nothing to
 * print. TmplGetFieldData chooses by the row's record kind: single records go through RecordValue
 * to GetTextPiece, lists through ListValue, user cells and computed values straight to their
 * storage. GetTextPiece and ListValue first call SetupFieldIndex, which positions the field and
 * sets its more-follow flags, then move m_nIndex on for the next use. Computed values and pieces
 * share the context's one set of bound values, and pieces also g_szScratch, so a result must be
 * used before the next fetch overwrites it.
 */
#include "report/templates/field_value.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "contract/checks/error_list.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/scratch_buffers.h"
#include "contract/helpers/text_line.h"
#include "contract/records/contract.h"
#include "report/spooler/spooler.h"
#include "report/templates/current_records.h"
#include "report/templates/field_option_table.h"
#include "report/templates/field_options.h"
#include "report/templates/layer_index.h"
#include "report/templates/report_context.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_records.h"

namespace tmpl {

namespace {

// The option's position, 0-based: 1 is the first, 0 counts as the first too.
int PositionOption(const ReportContext* pContext, const FIELD* pField, std::int32_t nOption) {
  // Shifts the template's 1-based number: 3 gives 2, while 1 and 0 both give 0. A negative number
  // stays negative (-1 gives -2), which SetupFieldIndex relies on to refuse the use.
  const int nValue = GetOptionInteger(pContext, pField, nOption, nullptr);
  return nValue != 0 ? nValue - 1 : 0;
}

// A text value is passed as the address of a char pointer, so one dereference yields the text.
const char* TextOf(const void* pValue) {
  return pValue != nullptr ? *static_cast<const char* const*>(pValue) : nullptr;
}

// A line or piece just put in g_szScratch, given out in the form of a text value.
const void* PieceValue(ReportContext* pContext) {
  // The result is the address of the context's pointer, not of the buffer, because a text value is
  // read through one more pointer, as TextOf does.
  BoundValues& values = pContext->m_sections.m_values;
  values.m_pszPiece = g_szScratch;
  return &values.m_pszPiece;
}

// Resumes at the cursor the last use left, so pszText matters only while the cursor is null; a new
// text is taken up once SetupFieldIndex has cleared it. The cursor points into the text itself,
// which must therefore outlive the run of pieces. When it rests on the terminator the result is
// null, with both flags left clear by SetupFieldIndex.
const void* NextWrappedPiece(ReportContext* pContext, FIELD* pField, const char* pszText) {
  ++pField->m_nIndex;
  const char* pszRest = pField->m_pszCursor != nullptr ? pField->m_pszCursor : pszText;
  if (pszRest == nullptr || *pszRest == '\0') return nullptr;
  // A negative width becomes 0, meaning no limit, which also keeps the cast to size_t below from
  // turning it into a huge number.
  const int nWidth = std::max(0, GetOptionInteger(pContext, pField, kOptSize, nullptr));
  pField->m_pszCursor = WrapTextPiece(g_szScratch, sizeof g_szScratch, pszRest, nWidth);
  const std::size_t nRest = std::strlen(pField->m_pszCursor);
  SetFlag(&pField->m_wFlags, kFieldMore, nRest > 0 ? 1 : 0);
  SetFlag(&pField->m_wFlags, kFieldTwoMore, nRest > static_cast<std::size_t>(nWidth) ? 1 : 0);
  return PieceValue(pContext);
}

const void* NextLine(ReportContext* pContext, FIELD* pField, const char* pszText) {
  const int nLine = pField->m_nIndex;
  const char* pszLine = GetTextLine(g_szScratch, sizeof g_szScratch, pszText, nLine);
  SetFlag(&pField->m_wFlags, kFieldMore, GetTextLine(pszText, nLine + 1) != nullptr ? 1 : 0);
  SetFlag(&pField->m_wFlags, kFieldTwoMore, GetTextLine(pszText, nLine + 2) != nullptr ? 1 : 0);
  ++pField->m_nIndex;
  return pszLine != nullptr ? PieceValue(pContext) : nullptr;
}

// Ids of the computed values.
enum : std::int32_t {
  kSectionIndex = 40,
  kSectionCount = 41,
  kItemIndex = 56,
  kItemCount = 57,
  kIsChildSub = 58,
  kChildSubCount = 59,
  kAmountSubbed = 64,
  kSubItemLineNumber = 69,
  kSubItemAltCode = 70,
  kSubItemShortDesc = 71,
  kSubItemNumber = 72,
  kSubItemUnit = 73,
  kPageNumber = 81,
};

// Computed values, kept in the context's bound values.
const void* FlagValue(ReportContext* pContext, bool bSet) {
  std::uint16_t& wFlags = pContext->m_sections.m_values.m_wFlags;
  wFlags = bSet ? 1 : 0;  // the computed flag rows print bit 0
  return &wFlags;
}
const void* UnsignedValue(ReportContext* pContext, std::uint32_t nValue) {
  std::uint32_t& nHeld = pContext->m_sections.m_values.m_nUnsigned;
  nHeld = nValue;
  return &nHeld;
}
const void* DoubleValue(ReportContext* pContext, double dValue) {
  double& dHeld = pContext->m_sections.m_values.m_dDouble;
  dHeld = dValue;
  return &dHeld;
}
const void* TextValue(ReportContext* pContext, const char* pszText) {
  const char*& pszHeld = pContext->m_sections.m_values.m_pszText;
  pszHeld = pszText;
  return &pszHeld;
}

// Where the item stands in its contract: its position among the items and the section row before
// it with that row's position among the section rows, all from 1 (0 and null before any).
struct ItemPlace {
  std::uint32_t m_nItem = 0;
  const CItem* m_pSection = nullptr;
  std::uint32_t m_nSection = 0;
};

// Counts forward until it meets the row itself, by address, so an item is included in its own
// number. For the rows section A, item, item, section B, item, the last item gets item 3, section
// B and section 2. A row that is not in the contract gives the empty place, not the totals.
ItemPlace PlaceOf(const CContract& contract, const CItem* pItem) {
  ItemPlace place;
  for (const auto& pRow : contract.m_Items) {
    if (pRow == nullptr) continue;
    if (IsItemRow(pRow.get())) {
      ++place.m_nItem;
    } else {
      place.m_pSection = pRow.get();
      ++place.m_nSection;
    }
    if (pRow.get() == pItem) return place;
  }
  return {};
}

std::uint32_t CountRows(const CContract& contract, bool bSections) {
  std::uint32_t nCount = 0;
  for (const auto& pRow : contract.m_Items) {
    // The inequality picks the kind: with bSections true it counts the rows that are not item
    // rows, otherwise the item rows.
    if (pRow != nullptr && IsItemRow(pRow.get()) != bSections) ++nCount;
  }
  return nCount;
}

// A record's member by the field's row, one value per run of its section.
const void* RecordValue(ReportContext* pContext, FIELD* pField, const void* pRecord) {
  if (pRecord == nullptr || pField->m_pRow->m_pfnMember == nullptr) return nullptr;
  return GetTextPiece(pContext, pField, pField->m_pRow->m_pfnMember(pRecord, pContext->m_sections.m_values));
}

// The value of record number index of a list of nCount records, the index moving on at every use.
template <class ValueAt>
const void* ListValue(ReportContext* pContext, FIELD* pField, std::int32_t nCount, ValueAt valueAt) {
  // The position is read after the setup, which may just have moved it. A negative one still
  // advances but is refused through bValid, so valueAt sees only 0 to nCount - 1. With three
  // records, successive uses give 0, 1, 2 and then null until the field is set back.
  const bool bValid = SetupFieldIndex(pContext, pField, nCount);
  const std::int32_t nIndex = pField->m_nIndex;
  if (nIndex < nCount) ++pField->m_nIndex;  // past the end it stays, which keeps it from overflowing
  return bValid && nIndex < nCount ? valueAt(nIndex) : nullptr;
}

template <class T>
const void* ArrayValue(ReportContext* pContext, FIELD* pField, const CDataArray<T>& records) {
  const auto pfnMember = pField->m_pRow->m_pfnMember;
  BoundValues& values = pContext->m_sections.m_values;
  return ListValue(pContext, pField, records.GetSize(), [&records, &values, pfnMember](std::int32_t nIndex) -> const void* {
    const T* pRecord = records.GetAt(nIndex);
    return pRecord != nullptr && pfnMember != nullptr ? pfnMember(pRecord, values) : nullptr;
  });
}

// The values about the current row's child rows. They take the contract's prime layer whether the
// report walks it or not, so that other reports see its first row.
const void* ChildRowValue(ReportContext* pContext, std::int32_t nId) {
  // Without a contract or prime layer there are no child rows, so the values are false, 0 and 0
  // and still print; a current row that RowAt does not find gives null instead.
  const CWinMeta* pLayer = pContext->m_pContract != nullptr ? pContext->m_pContract->GetWinMeta() : nullptr;
  if (pLayer == nullptr) {
    if (nId == kIsChildSub) return FlagValue(pContext, false);
    return nId == kChildSubCount ? UnsignedValue(pContext, 0) : DoubleValue(pContext, 0);
  }
  const CSubcontract* pRow = RowAt(pLayer, pContext->m_nSubIndex);
  if (pRow == nullptr) return nullptr;
  // Answered from the row itself, so this value alone does not cause the layer index to be built.
  if (nId == kIsChildSub) return FlagValue(pContext, pRow->GetParent() != nullptr);
  const LayerIndex& index = IndexOfLayer(pContext, *pLayer);
  // The subscripts need a row number inside the layer, so the RowAt test has to come first. The
  // index covers direct children, not the children's own children.
  const std::size_t nRow = static_cast<std::size_t>(pContext->m_nSubIndex);
  return nId == kChildSubCount ? UnsignedValue(pContext, index.m_childCount[nRow])
                               : DoubleValue(pContext, index.m_childAmount[nRow]);
}

// A text of the contract item that the current sub-item stands for, printed whole.
const void* SubItemItemText(ReportContext* pContext, std::int32_t nId) {
  const CItem* pItem = CurrentItem(pContext);
  if (pItem == nullptr) return nullptr;
  switch (nId) {
    case kSubItemLineNumber: return TextValue(pContext, pItem->pszLineNumber);
    case kSubItemAltCode: return TextValue(pContext, pItem->pszAltCode);
    case kSubItemShortDesc: return TextValue(pContext, pItem->pszShortDescription);
    case kSubItemNumber: return TextValue(pContext, pItem->pszItemNumber);
    // Stands for kSubItemUnit, the one id left of those SpecialValue sends here; a new id added
    // there without a case here would print the unit.
    default: return TextValue(pContext, pItem->pszUnit);
  }
}

const void* SpecialValue(ReportContext* pContext, std::int32_t nId) {
  const CContract* pContract = pContext->m_pContract;
  switch (nId) {
    case kIsChildSub:
    case kChildSubCount:
    case kAmountSubbed:
      return ChildRowValue(pContext, nId);
    case kSubItemLineNumber:
    case kSubItemAltCode:
    case kSubItemShortDesc:
    case kSubItemNumber:
    case kSubItemUnit:
      return SubItemItemText(pContext, nId);
    case kPageNumber: {
      const SpoolState* pSpool = pContext->m_pSpool;
      if (pSpool == nullptr) return nullptr;
      return UnsignedValue(pContext, static_cast<std::uint32_t>(SpoolNextTextPageNumber(*pSpool)));
    }
    case kItemCount:
    case kSectionCount:
      return pContract != nullptr ? UnsignedValue(pContext, CountRows(*pContract, nId == kSectionCount)) : nullptr;
    case kItemIndex:
    case kSectionIndex: {
      const CItem* pItem = CurrentItem(pContext);
      if (pItem == nullptr) return nullptr;
      // The contract is used without a test, so this relies on CurrentItem giving an item only
      // when the context has a contract.
      const ItemPlace place = PlaceOf(*pContract, pItem);
      if (nId == kItemIndex) return UnsignedValue(pContext, place.m_nItem);
      // An item that stands before the first section row has no section number and gives null, not
      // 0.
      return place.m_pSection != nullptr ? UnsignedValue(pContext, place.m_nSection) : nullptr;
    }
    default:
      return nullptr;
  }
}

const CCellData* UserCell(const CWinMeta* pLayer, std::int32_t nRow, std::int32_t nColumn) {
  const CSubcontract* pRow = RowAt(pLayer, nRow);
  // The column is the field's id less the base of its range, so an id below the base comes out
  // negative and is refused here.
  return pRow != nullptr && nColumn >= 0 ? pRow->m_Cells.GetAt(nColumn) : nullptr;
}

}  // namespace

bool SetupFieldIndex(const ReportContext* pContext, FIELD* pField, std::int32_t nCount) {
  const int nStart = PositionOption(pContext, pField, kOptStart);
  // The start applies only while the field is not marked done; applied at every use it would hold
  // a list at its first record.
  if ((IsFlagSet(pField->m_wFlags, kFieldReset) || FindFieldOption(pField, kOptStart) != nullptr) &&
      !pField->m_bDone) {
    pField->m_nIndex = nStart;
    pField->m_pszCursor = nullptr;
  }
  const int nIndex = PositionOption(pContext, pField, kOptIndex);
  const TemplateFieldRow* pRow = pField->m_pRow;
  const bool bLiteral = pRow != nullptr && pRow->m_nType != kValueFlag && pRow->m_nMode == kTextLiteral;
  // Comes after the start position, so "INDEX" wins when both are given. A literal is repositioned
  // at every use, which undoes the step GetTextPiece makes after it, so it is not limited to one
  // printing.
  if (FindFieldOption(pField, kOptIndex) != nullptr || bLiteral) {
    pField->m_nIndex = nIndex;
    pField->m_pszCursor = nullptr;
  }
  // Widened so that the largest index cannot overflow. With 3 items and index 1, nNext is 2: one
  // more follows (2 < 3) but not two (3 < 3 fails).
  const std::int64_t nNext = static_cast<std::int64_t>(pField->m_nIndex) + 1;
  SetFlag(&pField->m_wFlags, kFieldMore, nNext < nCount ? 1 : 0);
  SetFlag(&pField->m_wFlags, kFieldTwoMore, nNext + 1 < nCount ? 1 : 0);
  return pField->m_nIndex >= 0;
}

const void* GetTextPiece(ReportContext* pContext, FIELD* pField, const void* pValue) {
  // A count of 0 leaves both flags clear for a valid index; the wrapped and line branches then set
  // them from the text itself.
  if (pContext == nullptr || !SetupFieldIndex(pContext, pField, 0)) return nullptr;
  const TemplateFieldRow* pRow = pField->m_pRow;
  if (pRow != nullptr && pRow->m_nType == kValueText) {
    if (pRow->m_nMode == kTextWrapped) return NextWrappedPiece(pContext, pField, TextOf(pValue));
    if (pRow->m_nMode == kTextLines) return NextLine(pContext, pField, TextOf(pValue));
  }
  // A whole value comes out at index 0 only, so a "START" or "INDEX" above 1 gives nothing for it.
  const bool bFirst = pField->m_nIndex == 0;
  ++pField->m_nIndex;
  return bFirst ? pValue : nullptr;
}

const char* WrapTextPiece(char* pszDestination, std::size_t nSize, const char* pszText, int nWidth) {
  if (pszText == nullptr) pszText = "";
  const std::size_t nLength = std::strlen(pszText);
  const std::size_t nLimit = nWidth > 0 ? static_cast<std::size_t>(nWidth) : nLength;
  std::size_t nPiece = nLimit;
  const char* pszRest;
  // Looking for a newline first lets it win over a later blank that would also fit. One at
  // position 0 gives an empty piece; one exactly at the limit is not seen here but is found by the
  // loop below.
  const char* pszNewline = static_cast<const char*>(std::memchr(pszText, '\n', std::min(nLimit, nLength)));
  if (pszNewline != nullptr) {
    nPiece = static_cast<std::size_t>(pszNewline - pszText);
    pszRest = pszNewline + 1;
  } else if (nLength <= nLimit) {
    nPiece = nLength;
    pszRest = pszText + nLength;
  } else {
    // Starts at the character just past the width, which may be the blank itself: "red blue green"
    // at 8 breaks at index 8 into "red blue" and "green", and at 6 it backs up to index 3 for
    // "red". That character exists because the text is longer than the limit, so strchr is not
    // asked for the terminator, which it would match.
    std::size_t nBreak = nLimit;
    while (nBreak > 0 && std::strchr(" \t\n", pszText[nBreak]) == nullptr) --nBreak;
    if (nBreak > 0) {
      nPiece = nBreak;
      // The break character is dropped and belongs to neither piece.
      pszRest = pszText + nBreak + 1;
    } else {
      // At width 2 the same text is cut into "re" and "d blue green". A blank at position 0 does
      // not count as a break, since it would give an empty piece.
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

const void* TmplGetFieldData(ReportContext* pContext, FIELD* pField) {
  if (pContext == nullptr || pField == nullptr || pField->m_pRow == nullptr) return nullptr;
  const CContract* pContract = pContext->m_pContract;
  switch (pField->m_pRow->m_nKind) {
    case kRecordLiteral:
      return GetTextPiece(pContext, pField, &pField->m_pszText);
    case kRecordContract:
      return RecordValue(pContext, pField, pContract);
    case kRecordNote:
      return pContract != nullptr ? ArrayValue(pContext, pField, pContract->m_Notes) : nullptr;
    case kRecordCounty:
      return pContract != nullptr ? ArrayValue(pContext, pField, pContract->m_Counties) : nullptr;
    case kRecordSite:
      return pContract != nullptr ? ArrayValue(pContext, pField, pContract->m_Sites) : nullptr;
    case kRecordCheckMessage: {
      int nEntries = 0;
      ErrorEntry* const* ppEntries = GetErrorList(&nEntries);
      // ListValue hands over only positions inside the list, so the array needs no bounds test
      // here.
      return ListValue(pContext, pField, nEntries, [ppEntries](std::int32_t nIndex) -> const void* {
        return ppEntries[nIndex] != nullptr ? &ppEntries[nIndex]->pszText : nullptr;
      });
    }
    case kRecordSubcontract:
      return RecordValue(pContext, pField, CurrentRow(pContext));
    case kRecordSubItem:
      return RecordValue(pContext, pField, CurrentSubItem(pContext));
    case kRecordItem:
      return RecordValue(pContext, pField, CurrentItem(pContext));
    case kRecordSection: {
      const CItem* pItem = CurrentItem(pContext);
      // An item before any section row leaves the record null, and its section fields then have no
      // value.
      return RecordValue(pContext, pField, pItem != nullptr ? PlaceOf(*pContract, pItem).m_pSection : nullptr);
    }
    case kRecordPrimeUser: {
      const CCellData* pCell = UserCell(pContext->m_pWinMeta, pContext->m_nSubIndex, pField->m_nId - kPrimeUserFieldBase);
      return pCell != nullptr ? &pCell->m_psz : nullptr;
    }
    case kRecordSecondUser: {
      const CWinMeta* pLayer = pContract != nullptr ? pContract->m_pWinMeta2.get() : nullptr;
      // The second layer is read at its row 0, whatever the current row is.
      const CCellData* pCell = UserCell(pLayer, 0, pField->m_nId - kSecondUserFieldBase);
      return pCell != nullptr ? &pCell->m_psz : nullptr;
    }
    case kRecordSpecial:
      return SpecialValue(pContext, pField->m_nId);
  }
  return nullptr;
}

}  // namespace tmpl
