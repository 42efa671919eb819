#include "toolkit/ButtonControl.h"

#include "toolkit/CaptionText.h"
#include "toolkit/Text.h"

#include <QAbstractButton>
#include <QSignalBlocker>

TButtonControl::TButtonControl(TWinControl *AParent, QAbstractButton *AButton, bool ATabStop)
    : TWinControl(AParent, AParent, AButton, ATabStop, true) {}

QAbstractButton *TButtonControl::Button() const { return static_cast<QAbstractButton *>(Widget()); }

void TButtonControl::SetCaption(std::string Value) {
  FCaption = std::move(Value);
  Button()->setText(ToQt(FCaption));
  CaptionChanged();
}

std::string TButtonControl::ShownCaption() const { return CaptionAsSaid(FCaption, true); }

void TButtonControl::Click() { Button()->click(); }

bool TButtonControl::StoreChecked(bool Value) {
  if (Value == FChecked)
    return false;
  FChecked = Value;
  const QSignalBlocker Quiet(Button());
  Button()->setChecked(Value);
  return true;
}
