// Printing the report on QPrinter: to PDF through a scripted print dialog, compared with the
// spooler's file output of the same contract; the preview; the printer registry.
#include "contract/records/contract.h"
#include "editor/core/report_print_job.h"
#include "editor/core/scripted_ui_services.h"
#include "editor/core/windows1252.h"
#include "editor/qt/printer_device.h"
#include "editor/qt/report_preview.h"
#include "editor/qt/report_printer.h"
#include "platform/print_device_registry.h"
#include "report/spooler/spooler.h"
#include "report/templates/report_driver.h"
#include "testsupport/memory_stream.h"
#include "testsupport/temp_folder.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cmath>
#include <limits>
#include <cstring>

using namespace editor;

namespace {

// The character width of the printed face in points (134 twips), for pdftotext's fixed pitch.
constexpr char kCellWidthPoints[] = "6.7";

// A contract whose report has two front pages, one of them with the Windows-1252 byte 0xE9, and a
// body page whose footer drops to the last line of the page.
void FillPrintedContract(CContract& contract) {
  contract.pszContractID = strdup("C-100");
  contract.AddPlate("Report Front",
                    "Front page one\n"
                    "\n"
                    "    Caf\xE9 Paving Co.   indented by four\n"
                    "\fFront page two\n"
                    "\t after a tab\n");
  contract.AddPlate("Report Header", "Contract {CONTRACT_ID,SIZE=0}    page {PAGE_NUMBER,FORMAT=%u}\n");
  contract.AddPlate("Report Footer", "{DROP}                          end of page\n");
}

// Each page's lines as the spooler sends them to a file, decoded to UTF-8, pages split at form feeds.
QStringList SpooledPages(CContract& contract) {
  MemoryStream stream;
  SpoolOpen(0, stream.File());
  StartReport(&contract, kStandardReport, nullptr);
  PrintReportPage(INT32_MAX);
  const int nPages = SpoolGetPageCount();
  for (int nPage = 1; nPage <= nPages; ++nPage) PrintReportPage(nPage);
  EndReport();
  SpoolClose(true);
  const std::u16string text = DecodeWindows1252(stream.Text());
  QStringList pages = QString::fromStdU16String(text).split(u'\f');
  if (!pages.isEmpty() && pages.back().isEmpty()) pages.removeLast();
  return pages;
}

// Without trailing blanks on each line, without the blank lines after the last text, with one blank
// line for several and without the indent that all lines share (the printer's margin, in the PDF).
QString Trimmed(const QString& page) {
  QStringList lines = page.split(u'\n');
  qsizetype nIndent = std::numeric_limits<qsizetype>::max();
  for (QString& line : lines) {
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    qsizetype nBlanks = 0;
    while (nBlanks < line.size() && line[nBlanks] == u' ') ++nBlanks;
    if (!line.isEmpty()) nIndent = std::min(nIndent, nBlanks);
  }
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  QStringList kept;
  for (QString& line : lines) {
    // pdftotext shortens long runs of blank lines; the lines' heights are checked on their own.
    if (line.isEmpty() && !kept.isEmpty() && kept.back().isEmpty()) continue;
    kept << line.remove(0, std::min(nIndent, line.size()));
  }
  return kept.join(u'\n');
}

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString Tool(const char* pszName) { return QStandardPaths::findExecutable(QString::fromLatin1(pszName)); }

// The PDF's pages as pdftotext lays them out in fixed-pitch columns.
QStringList PdfPages(const QString& pdf) {
  QStringList pages = Run(Tool("pdftotext"), {"-layout", "-fixed", kCellWidthPoints, pdf, "-"}).split(u'\f');
  if (!pages.isEmpty() && Trimmed(pages.back()).isEmpty()) pages.removeLast();
  return pages;
}

// The top of the first word on page nPage that reads as the word, in points from the page's top.
double WordTop(const QString& pdf, int nPage, const QString& word) {
  const QString page = QString::number(nPage);
  const QString boxes = Run(Tool("pdftotext"), {"-bbox", "-f", page, "-l", page, pdf, "-"});
  const QRegularExpression box(R"re(<word xMin="[^"]*" yMin="([^"]*)"[^>]*>([^<]*)</word>)re");
  for (auto match = box.globalMatch(boxes); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    if (found.captured(2) == word) return found.captured(1).toDouble();
  }
  return -1;
}

// The value of one "Name: value" line of pdfinfo.
QString PdfInfo(const QString& pdf, const QString& name) {
  for (const QString& line : Run(Tool("pdfinfo"), {pdf}).split(u'\n')) {
    if (line.startsWith(name + ":")) return line.mid(name.size() + 1).trimmed();
  }
  return QString();
}

bool IsPortrait(const QString& pageSize) {
  // "612 x 792 pts (letter)"
  const QStringList parts = pageSize.split(u' ');
  return parts.size() >= 3 && parts[0].toDouble() < parts[2].toDouble();
}

// A print dialog that prints to the PDF file, the pages and orientation given.
PrintDialogRunner PdfDialog(const QString& pdf, int nFrom = 0, int nTo = 0, bool bLandscape = false) {
  return [=](QPrinter& printer, int, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (nFrom > 0) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(nFrom, nTo);
    } else {
      printer.setPrintRange(QPrinter::AllPages);
    }
    return true;
  };
}

}  // namespace

class ReportPrintingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_pContract = std::make_unique<CContract>();
    FillPrintedContract(*m_pContract);
    m_ui = ScriptedUiServices();
  }
  void cleanup() { m_pContract.reset(); }

  void everyPrintedPageReadsAsTheSpooledPage() {
    for (const char* pszTool : {"pdftotext", "pdfinfo"}) {
      if (Tool(pszTool).isEmpty()) QSKIP(qPrintable(QString("%1 (Debian poppler-utils) is not installed").arg(pszTool)));
    }
    const QStringList spooled = SpooledPages(*m_pContract);
    QCOMPARE(spooled.size(), 3);
    QVERIFY(spooled[0].contains(QString::fromUtf8("Caf\u00e9")));

    TempFolder folder;
    const QString pdf = QString::fromStdString(folder / "report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter host(printer, nullptr, PdfDialog(pdf));
    QCOMPARE(PrintStandardReport(*m_pContract, host, m_ui), PrintResult::Printed);
    QVERIFY(m_ui.Messages().empty());
    // Pictures of the first pages for a reviewer.
    if (const QString pdftoppm = Tool("pdftoppm"); !pdftoppm.isEmpty()) {
      QDir().mkpath(SCREENSHOT_DIR);
      QProcess::execute(pdftoppm, {"-png", "-r", "60", "-f", "1", "-l", "3", pdf, SCREENSHOT_DIR "/tessaly-report-page"});
    }
    QCOMPARE(PdfInfo(pdf, "Pages"), QString("3"));
    QVERIFY(IsPortrait(PdfInfo(pdf, "Page size")));

    const QStringList printed = PdfPages(pdf);
    QCOMPARE(printed.size(), spooled.size());
    for (int i = 0; i < spooled.size(); ++i) QCOMPARE(Trimmed(printed[i]), Trimmed(spooled[i]));
    // Lines are 12 points apart: the third line 24 points below the first, the footer's 60th line
    // 59 lines below the header's.
    QVERIFY(std::abs(WordTop(pdf, 1, QString::fromUtf8("Caf\u00e9")) - WordTop(pdf, 1, "Front") - 24) < 0.1);
    QVERIFY(std::abs(WordTop(pdf, 3, "end") - WordTop(pdf, 3, "Contract") - 59 * 12) < 0.1);

  }

  void aRangeLandscapeAndCopiesPrintAsChosen() {
    if (Tool("pdftotext").isEmpty() || Tool("pdfinfo").isEmpty()) QSKIP("pdftotext and pdfinfo (Debian poppler-utils) are not installed");
    const QStringList spooled = SpooledPages(*m_pContract);
    TempFolder folder;
    const QString pdf = QString::fromStdString(folder / "range.pdf");
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter host(printer, nullptr, [&](QPrinter& chosen, int nPages, QWidget* pParent) {
      PdfDialog(pdf, 2, 3, true)(chosen, nPages, pParent);
      chosen.setCopyCount(2);
      chosen.setCollateCopies(true);
      return true;
    });
    QCOMPARE(PrintStandardReport(*m_pContract, host, m_ui), PrintResult::Printed);
    QCOMPARE(m_ui.Messages().size(), std::size_t(1));
    QCOMPARE(m_ui.Messages()[0].text, std::string(kLandscapeText));
    QCOMPARE(PdfInfo(pdf, "Pages"), QString("4"));
    QVERIFY(IsPortrait(PdfInfo(pdf, "Page size")));
    const QStringList printed = PdfPages(pdf);
    QCOMPARE(printed.size(), 4);
    for (int i = 0; i < 4; ++i) QCOMPARE(Trimmed(printed[i]), Trimmed(spooled[1 + i % 2]));
  }

  void anUnwritablePdfIsReportedAndNothingIsLeft() {
    TempFolder folder;
    const QString pdf = QString::fromStdString(folder / "missing-folder/report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter host(printer, nullptr, PdfDialog(pdf));
    QCOMPARE(PrintStandardReport(*m_pContract, host, m_ui), PrintResult::Failed);
    QCOMPARE(m_ui.Messages().size(), std::size_t(1));
    QCOMPARE(m_ui.Messages()[0].text, std::string(kPrintStartFailedText));
    QVERIFY(!QFileInfo::exists(pdf));
  }

  void aPdfThatCannotBeWrittenCompletelyIsReportedAndTheOldFileKept() {
    TempFolder folder;
    const QString pdf = QString::fromStdString(folder / "report.pdf");
    {
      QFile old(pdf);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("the old report");
    }
    // Files may grow to 4 KiB only, as on a disk that is full: writes past it fail.
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    limit.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter host(printer, nullptr, PdfDialog(pdf));
    const PrintResult result = PrintStandardReport(*m_pContract, host, m_ui);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(result, PrintResult::Failed);
    QCOMPARE(m_ui.Messages().size(), std::size_t(1));
    QCOMPARE(m_ui.Messages()[0].text, std::string(kPrintOutputFailedText));
    QFile kept(pdf);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the old report"));
  }

  void aCancelledDialogPrintsNothing() {
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter host(printer, nullptr, [](QPrinter&, int, QWidget*) { return false; });
    QCOMPARE(PrintStandardReport(*m_pContract, host, m_ui), PrintResult::Cancelled);
    QVERIFY(m_ui.Messages().empty());
  }

  void thePreviewShowsEveryPageInPortraitAndItsPrintButtonAsksForPrint() {
    QPrinter setup(QPrinter::HighResolution);
    setup.setPageOrientation(QPageLayout::Landscape);
    ReportPreviewDialog preview(*m_pContract, m_ui, setup, nullptr);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.Preview()->pageCount(), 3);
    QCOMPARE(preview.Preview()->orientation(), QPageLayout::Portrait);
    preview.Preview()->updatePreview();  // a refresh prints the whole report again
    QCOMPARE(preview.Preview()->pageCount(), 3);
    QVERIFY(m_ui.Messages().empty());
    QDir().mkpath(SCREENSHOT_DIR);
    preview.grab().save(SCREENSHOT_DIR "/tessaly-preview.png");
    preview.findChild<QAction*>("previewPrint")->trigger();
    QVERIFY(preview.PrintChosen());
    QVERIFY(!preview.isVisible());
  }

  void theSystemPrinterIsTheDefaultDevice() {
    RegisterSystemPrinter("Office Laser");
    QCOMPARE(GetDefaultPrinterName(), std::string("Office Laser"));
    QVERIFY(CreatePrintDevice("Office Laser") != nullptr);
    ClearPrintDevices();
  }

 private:
  std::unique_ptr<CContract> m_pContract;
  ScriptedUiServices m_ui;
};

QTEST_MAIN(ReportPrintingTest)
// The moc output is a generated file of the build tree.
#include <report_printing_test.moc>
