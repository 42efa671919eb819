#include "toolkit/DeferredIconStyle.h"

#include "toolkit/DeferredIcon.h"

#include <QPointer>

QIcon TDeferredIconStyle::standardIcon(StandardPixmap Which, const QStyleOption *Option,
                                       const QWidget *Widget) const {
  switch (Which) {
  case SP_ToolBarHorizontalExtensionButton:
  case SP_ToolBarVerticalExtensionButton:
    // The style is asked on first use, if it is still there.
    return DeferredIcon([Style = QPointer<QStyle>(baseStyle()), Which] {
      return Style ? Style->standardIcon(Which) : QIcon();
    });
  default:
    return QProxyStyle::standardIcon(Which, Option, Widget);
  }
}
