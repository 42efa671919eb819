// A timer: raises OnTimer every Interval milliseconds (1000 by default) while
// it is Enabled (the default) and has an OnTimer, from the moment it exists;
// ticks go on while a modal window or a message box is open. Fire raises the
// event as an elapsed interval does, for tests that do not wait.
#pragma once

#include "toolkit/Component.h"

#include <memory>

class QTimer;

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent *AOwner);
  ~TTimer() override;

  int Interval() const { return FInterval; }
  void SetInterval(int Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);

  void Fire();
  TNotifyEvent OnTimer;

private:
  void Update();

  std::unique_ptr<QTimer> FTimer;
  int FInterval = 1000;
  bool FEnabled = true;
};
