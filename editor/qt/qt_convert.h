// Conversions between the core's plain types and Qt's.
#pragma once

#include "contract/helpers/color_text.h"
#include "editor/core/geometry.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

namespace editor {

// A Windows colour word (red in the low byte) as a Qt colour.
inline QColor ToQColor(ColorRef colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

inline ColorRef ToColorRef(const QColor& colour) {
  return static_cast<ColorRef>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

inline QRect ToQRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.Width(), rect.Height()); }

inline Rect ToRect(const QRect& rect) { return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()}; }

// Record bytes (Windows-1252) for display.
QString FromRecordText(const char* pszBytes);
// What the user typed, as record bytes.
std::string ToRecordText(const QString& text);

// A text of the program itself (ASCII or UTF-8) for display.
inline QString FromProgramText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace editor
