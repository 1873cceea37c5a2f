// The QPrinter print device.
#include "editor/qt/printer_device.h"

#include "editor/core/windows1252.h"
#include "platform/print_device_registry.h"
#include "platform/replace_file.h"

#include <QFile>
#include <QPdfWriter>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrinter>

#include <cmath>
#include <cstdio>

namespace editor {
namespace {

// Draws a job's text lines with QPainter, either straight on the printer or, for a PDF with a file
// name, through a QPdfWriter into memory. BeginJob picks the target and starts the painter, which
// the page and line calls need active; EndJob finishes the PDF and commits it to its file, while
// AbortJob drops it. Positions come in twips and are scaled by the printer's resolution.
// SelectFont works before or during a job and leaves behind the face and ascent that line drawing
// uses.
constexpr int kTwipsPerInch = 1440;
// A font weight of at least this is bold.
constexpr int32_t kBoldWeight = 700;

}  // namespace

PrinterDevice::PrinterDevice(QPrinter& printer) : m_printer(printer) {}

PrinterDevice::PrinterDevice(std::unique_ptr<QPrinter> printer)
    : m_pOwnedPrinter(std::move(printer)), m_printer(*m_pOwnedPrinter) {}

PrinterDevice::~PrinterDevice() {
  // The painter must let go of its device before that device is destroyed, and in a PDF job the
  // device is the writer.
  if (m_painter.isActive()) m_painter.end();
  m_pPdfWriter.reset();
}

double PrinterDevice::ToDevice(int32_t nTwips) const {
  // At 600 dots per inch, 720 twips give 720 * 600 / 1440 = 300 pixels.
  return static_cast<double>(nTwips) * m_printer.resolution() / kTwipsPerInch;
}

bool PrinterDevice::BeginJob(const char* pszDocName) {
  m_printer.setDocName(QString::fromLatin1(pszDocName));
  m_bFirstPage = true;
  QPaintDevice* pTarget = &m_printer;
  if (m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty()) {
    // A PDF is made in memory and replaces the old file only once all of it is written.
    m_pPdfFile = std::make_unique<ReplacementFile>();
    if (!m_pPdfFile->Open(QFile::encodeName(m_printer.outputFileName()).constData())) return false;
    m_pdfBytes.setData(QByteArray());
    if (!m_pdfBytes.open(QIODevice::WriteOnly)) return false;
    m_pPdfWriter = std::make_unique<QPdfWriter>(&m_pdfBytes);
    // ToDevice and the font metrics measure by m_printer, so the writer needs the same resolution
    // or text would land at the wrong scale.
    m_pPdfWriter->setResolution(m_printer.resolution());
    m_pPdfWriter->setPageLayout(m_printer.pageLayout());
    m_pPdfWriter->setTitle(m_printer.docName());
    m_pPdfWriter->setCreator(m_printer.creator());
    pTarget = m_pPdfWriter.get();
  }
  if (!m_painter.begin(pTarget)) return false;
  // A newly begun painter has its device's font, so a face selected before the job has to be set
  // again here.
  m_painter.setFont(m_face);
  return true;
}

bool PrinterDevice::BeginPage() {
  if (!m_painter.isActive()) return false;
  // Beginning the painter already opened a page; calling newPage here would put a blank one in
  // front.
  if (m_bFirstPage) {
    m_bFirstPage = false;
    return true;
  }
  return m_pPdfWriter != nullptr ? m_pPdfWriter->newPage() : m_printer.newPage();
}

bool PrinterDevice::PrintLine(const PrintGrid& grid, int32_t iLine, std::string_view text) {
  if (!m_painter.isActive()) return false;
  const double dBaseline = ToDevice(iLine * grid.nLineHeight) + m_dAscent;
  const std::u16string decoded = DecodeWindows1252(text);
  // Each character at its own cell, so no face's advance can shift a column.
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    if (decoded[i] == u' ') continue;
    const double dLeft = ToDevice(static_cast<int32_t>(i) * grid.nCharWidth);
    m_painter.drawText(QPointF(dLeft, dBaseline), QString(QChar(decoded[i])));
  }
  return true;
}

bool PrinterDevice::EndJob() {
  // The order matters: the painter ends first to finish the document, then the writer goes, and
  // only then is its buffer closed and read.
  bool bOk = m_painter.end();
  if (m_pPdfFile != nullptr) {
    m_pPdfWriter.reset();
    m_pdfBytes.close();
    const QByteArray& bytes = m_pdfBytes.data();
    const auto nSize = static_cast<std::size_t>(bytes.size());
    bOk = std::fwrite(bytes.constData(), 1, nSize, m_pPdfFile->File()) == nSize && bOk;
    // A failed painter end or a short write leaves bOk false, so Commit is skipped and the
    // replacement is dropped uncommitted.
    bOk = bOk && m_pPdfFile->Commit();
    m_pPdfFile.reset();
    m_pdfBytes.setData(QByteArray());
  }
  return bOk;
}

void PrinterDevice::AbortJob() {
  // The printer is aborted before the painter ends, since ending it would complete the job. In a
  // PDF job nothing was painted on the printer, so there is only the memory and the pending file
  // to drop.
  if (m_pPdfFile == nullptr) m_printer.abort();
  if (m_painter.isActive()) m_painter.end();
  m_pPdfWriter.reset();
  m_pPdfFile.reset();
  m_pdfBytes.close();
  m_pdfBytes.setData(QByteArray());
}

PrintFont PrinterDevice::SelectFont(const PrintFont& font) {
  const PrintFont previous = m_font;
  m_font = font;
  QFont face = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Families are tried in order: the standard face, the requested one if named, then the system's
  // fixed-pitch face.
  QStringList families{QString::fromLatin1(kPrintFace)};
  if (!font.strFace.empty()) families << QString::fromStdString(font.strFace);
  families << face.family();
  face.setFamilies(families);
  face.setStyleHint(QFont::Monospace);
  face.setFixedPitch(true);
  face.setBold(font.nWeight >= kBoldWeight);
  face.setKerning(false);
  if (font.nHeight > 0) {
    // The cell (ascent and descent) is the font's height, as a printer font's height is its cell.
    const double dCell = ToDevice(font.nHeight);
    // The first size is a trial. If a cell of 100 pixels is wanted and the face measures 125 at
    // size 100, the size becomes 100 * 100 / 125 = 80, which brings the cell to about 100. A
    // height of zero or less keeps the system font's size.
    face.setPixelSize(std::max(1, static_cast<int>(std::lround(dCell))));
    const double dMeasured = QFontMetricsF(face, &m_printer).height();
    if (dMeasured > 0) face.setPixelSize(std::max(1, static_cast<int>(std::lround(dCell * dCell / dMeasured))));
  }
  m_face = face;
  m_dAscent = QFontMetricsF(m_face, &m_printer).ascent();
  if (m_painter.isActive()) m_painter.setFont(m_face);
  return previous;
}

void RegisterSystemPrinter(const std::string& strPrinterName) {
  // The factory can run after this call has returned, so it holds its own copy of the name. Each
  // run makes a new printer that its device owns.
  RegisterPrintDevice(strPrinterName, [strPrinterName] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(QString::fromStdString(strPrinterName));
    return std::make_unique<PrinterDevice>(std::move(printer));
  });
  SetDefaultPrinterName(strPrinterName);
}

}  // namespace editor
