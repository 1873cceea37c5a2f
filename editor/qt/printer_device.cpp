// The QPrinter print device.
#include "editor/qt/printer_device.h"

#include "editor/core/windows1252.h"

#include <QFontDatabase>
#include <QPrinter>

namespace editor {
namespace {

constexpr int kTwipsPerInch = 1440;
// A font weight of at least this is bold.
constexpr int32_t kBoldWeight = 700;

}  // namespace

int PrinterDevice::ToDevice(int32_t nTwips) const {
  return static_cast<int>(static_cast<long long>(nTwips) * m_printer.resolution() / kTwipsPerInch);
}

bool PrinterDevice::BeginJob(const char* pszDocName) {
  m_printer.setDocName(QString::fromLatin1(pszDocName));
  m_bFirstPage = true;
  if (!m_painter.begin(&m_printer)) return false;
  m_painter.setFont(m_face);
  return true;
}

bool PrinterDevice::BeginPage() {
  if (m_bFirstPage) {
    m_bFirstPage = false;
    return m_painter.isActive();
  }
  return m_printer.newPage();
}

bool PrinterDevice::PrintLine(const PrintGrid& grid, int32_t iLine, std::string_view text) {
  if (!m_painter.isActive()) return false;
  const int nTop = ToDevice(iLine * grid.nLineHeight);
  const int nHeight = ToDevice(grid.nLineHeight);
  const QRect line(0, nTop, ToDevice(grid.nColumns * grid.nCharWidth), nHeight);
  m_painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromStdU16String(DecodeWindows1252(text)));
  return true;
}

bool PrinterDevice::EndJob() { return m_painter.end(); }

PrintFont PrinterDevice::SelectFont(const PrintFont& font) {
  const PrintFont previous = m_font;
  m_font = font;
  QFont face = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (!font.strFace.empty()) face.setFamily(QString::fromStdString(font.strFace));
  face.setStyleHint(QFont::Monospace);
  face.setFixedPitch(true);
  if (font.nHeight > 0) face.setPixelSize(std::max(1, ToDevice(font.nHeight)));
  face.setBold(font.nWeight >= kBoldWeight);
  m_face = face;
  if (m_painter.isActive()) m_painter.setFont(m_face);
  return previous;
}

}  // namespace editor
