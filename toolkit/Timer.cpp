#include "toolkit/Timer.h"

#include "toolkit/Application.h"

#include <QTimer>

TTimer::TTimer(TComponent *AOwner) : TComponent(AOwner), FTimer(std::make_unique<QTimer>()) {
  FTimer->setTimerType(Qt::CoarseTimer);
  QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] { Fire(); });
  Update();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int Value) {
  if (Value == FInterval)
    return;
  FInterval = Value;
  Update();
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled)
    return;
  FEnabled = Value;
  Update();
}

void TTimer::Fire() { CallEvent(OnTimer, this); }

void TTimer::Update() {
  if (FEnabled && FInterval > 0)
    FTimer->start(FInterval); // restarts the interval, as a change of setting does
  else
    FTimer->stop();
}
