#include "toolkit/ClassicStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

QStyle *ClassicStyle() {
  // Made anew for each Qt application, which owns and ends it.
  static QPointer<QStyle> Style;
  if (!Style && (Style = QStyleFactory::create(QStringLiteral("Windows"))))
    Style->setParent(qApp);
  return Style;
}
