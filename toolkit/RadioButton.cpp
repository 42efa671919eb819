#include "toolkit/RadioButton.h"

#include "toolkit/Application.h"
#include "toolkit/Text.h"

#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The layer decides the checked states of a group; Qt's own toggling (and
// its exclusivity, which refuses to uncheck) stays out of the way.
class TRadioWidget final : public QRadioButton {
public:
  using QRadioButton::QRadioButton;

protected:
  void nextCheckState() override {}
};

} // namespace

TRadioButton::TRadioButton(TWinControl *AParent)
    : TWinControl(AParent, AParent, new TRadioWidget(AParent->ClientWidget()), false, true) {
  Button()->setAutoExclusive(false);
  QObject::connect(Button(), &QRadioButton::clicked, Button(), [this] {
    CallGuarded([this] { SetChecked(true); });
  });
}

QRadioButton *TRadioButton::Button() const { return static_cast<QRadioButton *>(Widget()); }

void TRadioButton::SetCaption(std::string Value) {
  FCaption = std::move(Value);
  Button()->setText(ToQt(FCaption)); // "&" marks the access key in Qt too
}

void TRadioButton::SetChecked(bool Value) {
  if (Value == FChecked)
    return;
  FChecked = Value;
  {
    const QSignalBlocker Quiet(Button());
    Button()->setChecked(Value);
  }
  SetTabStop(Value);
  if (Value) {
    TurnSiblingsOff();
    if (OnClick)
      OnClick(this);
  }
}

void TRadioButton::TurnSiblingsOff() {
  if (!Parent())
    return;
  for (int I = 0; I < Parent()->ControlCount(); ++I)
    if (auto *Sibling = dynamic_cast<TRadioButton *>(Parent()->Controls(I)); Sibling && Sibling != this)
      Sibling->SetChecked(false);
}

void TRadioButton::Click() { Button()->click(); }
