// The subcontractor record form's logic: the incomplete-record banner, the amount that comes from
// the items or may not drop below what Tarnhold recorded, the rows from Tarnhold that allow only
// amount and remark changes, and the lists whose choice turns sub-items on ("sub type") or narrows
// the work types to a vendor's ("vendor").
#pragma once

#include "editor/core/screen_form.h"

namespace editor {

inline constexpr char kIncompleteBanner[] = "< SUBCONTRACT RECORD IS INCOMPLETE >";
inline constexpr char kAmountErrorCaption[] = "Amount Error";
inline constexpr char kAmountErrorText[] =
    "The amount entered must be greater than the original amount as entered in Tarnhold, which is ";

// List names with rules of their own.
inline constexpr char kSubTypeListName[] = "sub type";
inline constexpr char kVendorListName[] = "vendor";
inline constexpr char kWorkTypeListName[] = "worktype";

// A work-type code's characters in a vendor entry and at the start of a work-type entry.
inline constexpr int kWorkTypeCodeLength = 4;

class SubForm : public ScreenForm {
 public:
  using ScreenForm::ScreenForm;

  // Shows the row (-1: the node index again) with its locks and rules applied.
  void ShowRecord(int nRow);
  // The banner's text for the row shown: empty once it is complete.
  std::string BannerText() const;
  void UpdateBanner() const;

  CellChange OnCellChanged(int nColumn) override;
  // The subcontract totals; true when the all-complete state of the subcontractors changed.
  bool Recalculate() override;

 protected:
  // The amount floor of a row from Tarnhold.
  bool AcceptLeaving(int nColumn) override;

 private:
  // The work-type lists narrowed to the codes of the vendor entry chosen in the column.
  void ApplyVendorChoice(int nColumn, int nPickIndex);
  void ApplyLocks();
  // The amount control is read-only while the row's amount comes from its items.
  void LockAmountByItems();
};

}  // namespace editor
