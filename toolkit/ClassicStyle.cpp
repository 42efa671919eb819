#include "toolkit/ClassicStyle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

QStyle *ClassicStyle() {
  static QStyle *Style = [] {
    QStyle *S = QStyleFactory::create(QStringLiteral("Windows"));
    if (S)
      S->setParent(qApp); // lives as long as the Qt application
    return S;
  }();
  return Style;
}
