#include "toolkit/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// Stands for the style's icon and asks the style for it on first use.
class TDeferredIconEngine final : public QIconEngine {
public:
  TDeferredIconEngine(QStyle *Style, QStyle::StandardPixmap Which) : FStyle(Style), FWhich(Which) {}

  void paint(QPainter *Painter, const QRect &Rect, QIcon::Mode Mode, QIcon::State State) override {
    Icon().paint(Painter, Rect, Qt::AlignCenter, Mode, State);
  }
  QPixmap pixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override {
    return Icon().pixmap(Size, Mode, State);
  }
  QPixmap scaledPixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State, qreal Scale) override {
    return Icon().pixmap(Size, Scale, Mode, State);
  }
  QSize actualSize(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override {
    return Icon().actualSize(Size, Mode, State);
  }
  QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override {
    return Icon().availableSizes(Mode, State);
  }
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("TDeferredIconEngine"); }
  QIconEngine *clone() const override { return new TDeferredIconEngine(*this); }

private:
  const QIcon &Icon() {
    if (!FLoaded) {
      FLoaded = true;
      if (FStyle)
        FIcon = FStyle->standardIcon(FWhich);
    }
    return FIcon;
  }

  QPointer<QStyle> FStyle;
  QStyle::StandardPixmap FWhich;
  bool FLoaded = false;
  QIcon FIcon;
};

} // namespace

QIcon TDeferredIconStyle::standardIcon(StandardPixmap Which, const QStyleOption *Option,
                                       const QWidget *Widget) const {
  switch (Which) {
  case SP_ToolBarHorizontalExtensionButton:
  case SP_ToolBarVerticalExtensionButton:
    return QIcon(new TDeferredIconEngine(baseStyle(), Which));
  default:
    return QProxyStyle::standardIcon(Which, Option, Widget);
  }
}
