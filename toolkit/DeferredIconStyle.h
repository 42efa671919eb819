// The application's style: the style Qt would choose, except that the
// icons of controls the windows seldom show (the overflow button of a menu
// bar or tool bar) are loaded from their image files when first drawn, not
// when the control is made. Loading one starts Qt's image-format plugins,
// a good part of a window's start-up.
#pragma once

#include <QProxyStyle>

class TDeferredIconStyle final : public QProxyStyle {
public:
  TDeferredIconStyle() = default;

  QIcon standardIcon(StandardPixmap Which, const QStyleOption *Option = nullptr,
                     const QWidget *Widget = nullptr) const override;
};
