// Record texts between Windows-1252 bytes and Qt strings.
#include "editor/qt/qt_convert.h"

#include "editor/core/windows1252.h"

namespace editor {

QString FromRecordText(const char* pszBytes) {
  if (pszBytes == nullptr) return QString();
  return QString::fromStdU16String(DecodeWindows1252(pszBytes));
}

std::string ToRecordText(const QString& text) { return EncodeWindows1252(text.toStdU16String()); }

}  // namespace editor
