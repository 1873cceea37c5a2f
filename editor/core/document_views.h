// What the document tells the views when its contract changes: the tree and the data panes
// implement it (the main window passes it on to them).
#pragma once

namespace editor {

class DocumentViews {
 public:
  virtual ~DocumentViews() = default;
  // The contract is about to go: the tree is emptied and the blank pane shown.
  virtual void ClearViews() = 0;
  // A new contract was read: the parked subcontractor form belongs to the old one.
  virtual void DestroyParkedPane() = 0;
  // Every view shows the document anew; the tree rebuilds itself and selects its root.
  virtual void InitialUpdate() = 0;
};

}  // namespace editor
