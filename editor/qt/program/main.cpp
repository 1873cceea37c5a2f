// tessaly: the contract editor.
#include "editor/qt/editor_app.h"
#include "editor/qt/main_frame.h"
#include "report/evaluator/evaluator.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>

namespace {

// Where a test asks the editor to save a picture of its window once it is shown, and then close.
constexpr char kScreenshotVariable[] = "TESSALY_SCREENSHOT";
// Time for the window to be laid out and painted before the picture is taken.
constexpr int kScreenshotDelayMs = 1500;

void ScheduleScreenshot(editor::MainFrame& frame) {
  const char* pszPath = std::getenv(kScreenshotVariable);
  if (pszPath == nullptr || *pszPath == '\0') return;
  const QString path = QString::fromLocal8Bit(pszPath);
  QTimer::singleShot(kScreenshotDelayMs, &frame, [&frame, path] {
    frame.grab().save(path);
    frame.close();
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList qtArguments = QApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < qtArguments.size(); ++i) arguments.push_back(qtArguments[i].toLocal8Bit().toStdString());
  int nExitCode = 0;
  {
    editor::EditorApp editorApp(arguments);
    ScheduleScreenshot(editorApp.Frame());
    nExitCode = QApplication::exec();
  }
  EvalFreeSymbols();
  return nExitCode;
}
