#include "toolkit/TitleBar.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

namespace {
// Icon, close button, the gaps between them and the frame.
constexpr int TitleBarDecoration = 160;
} // namespace

int TitleBarWidth(const QString &Caption) {
  QFont Font = QApplication::font();
  Font.setBold(true);
  if (Font.pointSizeF() > 0)
    Font.setPointSizeF(Font.pointSizeF() * 1.25);
  else
    Font.setPixelSize(Font.pixelSize() * 5 / 4);
  return QFontMetrics(Font).horizontalAdvance(Caption) + TitleBarDecoration;
}
