// CDV_Sub: the subcontractor record form pane, the screen-layout form of the prime layer with its
// banner over the first layout line. It stays, hidden, when another node is shown, and shows the
// next subcontractor again with ShowRecord.
#pragma once

#include "editor/core/sub_form.h"
#include "editor/qt/template_form.h"

class QLabel;

namespace editor {

// The banner's child-window id.
inline constexpr int kBannerId = 1101;

class CDV_Sub : public CDV_Template {
  Q_OBJECT

 public:
  explicit CDV_Sub(QWidget* pParent = nullptr) : CDV_Template(PaneClass::Sub, pParent) {}

  // The form's initial update, the banner in its bold font, the background once more over the
  // controls, and the record with its locks.
  void OnInitialUpdate(PaneContext& context) override;
  // Shows the row with its locks and rules.
  void ShowRecord(int nNodeIndex) override;

  QLabel* Banner() const { return m_pBanner; }
  void SetBanner(const std::string& strText) override;

 protected:
  std::unique_ptr<ScreenForm> CreateForm(const FormContext& context) override;
  const CWinMeta* FontLayer() const override;

 private:
  SubForm* Record() const { return static_cast<SubForm*>(Form()); }

  std::optional<QFont> m_fontBanner;
  QLabel* m_pBanner = nullptr;
};

}  // namespace editor
