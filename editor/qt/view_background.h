// The background of a form or scroll view: it paints the view, lets its texts show the background
// through with the chosen text colour, and gives its buttons fitting colours. At 8 bits per pixel
// or fewer it does nothing and the view keeps the system colours.
#pragma once

#include "editor/qt/background_brush.h"

#include <QColor>

class QWidget;

namespace editor {

enum BackgroundMode { kModeNone = 0, kModeGradient = 1, kModeBitmap = 2 };

class ViewBackground {
 public:
  // Stores the view, colours and mode (kNoColour and -1 keep what is stored) and styles the view's
  // children; false without a view.
  bool Setup(QWidget* pView, ColorRef background, ColorRef text, int nMode);
  bool SetGradientBackground(QWidget* pView, ColorRef top, ColorRef bottom, ColorRef text);
  bool SetBitmapBackground(QWidget* pView, const QString& fileName, ColorRef background, ColorRef text);
  bool SetNoBackground(QWidget* pView);

  // Paints the view's rectangle as part of content of the total height; false when not painted.
  bool Paint(QPainter& painter, const QRect& rect, int nTotalHeight, int nScrollX, int nScrollY) const;
  // Gives the view's buttons their colours again (their colour depends on their height).
  void ColourButtons(int nTotalHeight, int nScrollY) const;

  int Mode() const { return m_nMode; }
  // 0 the top colour, 1 the bottom colour, 2 the text colour, any other the background colour.
  ColorRef Colour(int nIndex) const;

 private:
  void StyleTexts() const;

  QWidget* m_pView = nullptr;
  ColorRef m_crText = kNoColour;
  ColorRef m_crBackground = kNoColour;
  bool m_bInitialised = false;
  int m_nMode = kModeNone;
  BackgroundBrush m_brush;
};

// True when the widget's display can show painted backgrounds (more than 8 bits per pixel).
bool DisplayShowsBackgrounds(const QWidget& widget);

}  // namespace editor
