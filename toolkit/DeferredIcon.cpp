#include "toolkit/DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>

namespace {

class TDeferredIconEngine final : public QIconEngine {
public:
  TDeferredIconEngine(std::function<QIcon()> Load, QList<QSize> Sizes)
      : FLoad(std::move(Load)), FSizes(std::move(Sizes)) {}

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
    if (!FSizes.isEmpty() && Mode == QIcon::Normal && State == QIcon::Off)
      return FSizes;
    return Icon().availableSizes(Mode, State);
  }
  bool isNull() override { return FSizes.isEmpty() && Icon().isNull(); }
  QString key() const override { return QStringLiteral("TDeferredIconEngine"); }
  QIconEngine *clone() const override { return new TDeferredIconEngine(*this); }

private:
  const QIcon &Icon() {
    if (FLoad) {
      FIcon = FLoad();
      FLoad = nullptr;
    }
    return FIcon;
  }

  std::function<QIcon()> FLoad;
  QList<QSize> FSizes;
  QIcon FIcon;
};

} // namespace

QIcon DeferredIcon(std::function<QIcon()> Load, QList<QSize> Sizes) {
  return QIcon(new TDeferredIconEngine(std::move(Load), std::move(Sizes)));
}
