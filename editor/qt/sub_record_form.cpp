// The subcontractor record form pane.
#include "editor/qt/sub_record_form.h"

#include "contract/records/contract.h"
#include "editor/core/pane_background.h"
#include "editor/qt/apply_background.h"
#include "editor/qt/qt_convert.h"

#include <QLabel>

namespace editor {
namespace {

// Adds a banner label to the record form and switches the form between subcontractors. The base
// class's initial update comes first, and the rest depends on the form and layout it leaves
// behind. CreateForm makes a SubForm, which is what allows Record to cast the form without a
// check.
constexpr int kBannerSizeAdd = 2;
constexpr int kBannerWeight = 700;

}  // namespace

std::unique_ptr<ScreenForm> CDV_Sub::CreateForm(const FormContext& context) {
  return std::make_unique<SubForm>(context, m_nNodeIndex, m_nNodeKind);
}

// Null without a context or a contract.
const CWinMeta* CDV_Sub::FontLayer() const {
  const CContract* pContract = Context() != nullptr ? Context()->Contract() : nullptr;
  return pContract != nullptr ? pContract->GetWinMeta() : nullptr;
}

void CDV_Sub::OnInitialUpdate(PaneContext& context) {
  CDV_Template::OnInitialUpdate(context);
  if (Form() == nullptr || Form()->GetLayout() == nullptr) return;
  CreateFormFont(m_fontBanner, kBannerSizeAdd, kBannerWeight);
  m_pBanner = new QLabel(Content());
  m_pBanner->setObjectName(QStringLiteral("banner%1").arg(kBannerId));
  m_pBanner->setAlignment(Qt::AlignCenter);
  m_pBanner->setFont(*m_fontBanner);
  // Mouse clicks go through the banner to what lies beneath it.
  m_pBanner->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_pBanner->setGeometry(0, 0, ScrollSize().width(), m_nRowPitch);
  // A child added to a parent that is already visible stays hidden until it is shown.
  m_pBanner->show();
  ApplyBackgroundRequest(*this, PaneBackground(context.settings, PaneBase::OwnerDrawn, BackgroundMoment::AfterOwnControls));
  Record()->ShowRecord(-1);
}

// The index is stored even when there is no form yet, so a form created later starts with it.
void CDV_Sub::ShowRecord(int nNodeIndex) {
  m_nNodeIndex = nNodeIndex;
  if (Form() != nullptr && Form()->GetLayout() != nullptr) Record()->ShowRecord(nNodeIndex);
}

// Text that arrives before the banner exists is dropped.
void CDV_Sub::SetBanner(const std::string& strText) {
  if (m_pBanner != nullptr) m_pBanner->setText(FromProgramText(strText));
}

}  // namespace editor
