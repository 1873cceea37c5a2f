// CDV_Template: the screen-layout form pane, a control per column of its layer on the owner-drawn
// pane, the template lines' labels beside them, the form's own Tab order and tool tips. The logic
// lives in the core's ScreenForm; this pane makes the widgets, passes their focus changes and
// choices on, and shows what the logic asks for. CDV_Misc shows the second layer's row.
#pragma once

#include "editor/core/form_host.h"
#include "editor/core/screen_form.h"
#include "editor/qt/focused_field.h"
#include "editor/qt/scroll_pane.h"

#include <QHash>
#include <QSize>

#include <memory>

class CWinMeta;

namespace editor {

class CDV_Template : public CDV2, public FormHost, public CommittableField {
  Q_OBJECT

 public:
  explicit CDV_Template(PaneClass paneClass, QWidget* pParent = nullptr);
  ~CDV_Template() override;

  // The base's update, then the layout of the layer's columns (nothing without a contract or layer).
  void OnInitialUpdate(PaneContext& context) override;

  // The form's logic; null before the initial update or without a layer.
  ScreenForm* Form() const { return m_pForm.get(); }
  // The control widget of the column; null when it has none.
  QWidget* CellWidget(int nColumn) const;
  // The column whose control holds the widget (or is it); -1 when none does.
  int ColumnOf(const QWidget* pWidget) const;
  // The bounds of every cell (content coordinates).
  const Rect& LayoutBounds() const { return m_rcLayout; }

  // The focused cell's edit, with the checks a focus change runs.
  bool CommitEdit() override;

  void RedrawTree() override;
  void PostMessage(const std::string& strText, const std::string& strCaption, MessageIcon icon) override;
  void RepaintForm() override;
  void SetBanner(const std::string&) override {}
  void SetUsesSubItems(int nRow, bool bUse) override;

 protected:
  // The form's logic for the context (the prime layer's by default).
  virtual std::unique_ptr<ScreenForm> CreateForm(const FormContext& context);
  // The layer the font is taken from; null for the base's font.
  virtual const CWinMeta* FontLayer() const { return nullptr; }
  // The layer's font face and size (plus the size add) when it has one; else the base's.
  void CreateFormFont(std::optional<QFont>& font, int nSizeAdd, int nWeight) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  // The total scroll size the layout asks for.
  QSize ScrollSize() const { return m_scrollSize; }

 private:
  // The content holds the whole layout and fills the visible area, which the background covers.
  void FitContent();
  void LayOutCells();
  QWidget* CreateCellControl(const CellPlacement& cell);
  void AddLabels(const FormLayout& layout);
  // Tab (or Enter) in the column's control: the next cell takes the focus.
  void TabFrom(int nColumn);
  void DestroyCells();

  std::unique_ptr<ScreenForm> m_pForm;
  QHash<int, QWidget*> m_cellWidgets;
  Rect m_rcLayout{0, 0, 1, 1};
  QSize m_scrollSize;
};

class CDV_Misc : public CDV_Template {
  Q_OBJECT

 public:
  explicit CDV_Misc(QWidget* pParent = nullptr) : CDV_Template(PaneClass::Misc, pParent) {}

 protected:
  std::unique_ptr<ScreenForm> CreateForm(const FormContext& context) override;
  const CWinMeta* FontLayer() const override;
};

}  // namespace editor
