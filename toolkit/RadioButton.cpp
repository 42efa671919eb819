#include "toolkit/RadioButton.h"

#include "toolkit/Accessible.h"
#include "toolkit/Application.h"

#include <QRadioButton>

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
    : TButtonControl(AParent, new TRadioWidget(AParent->ClientWidget()), false) {
  Button()->setAutoExclusive(false);
  SetAccessibleKind(Button(), TAccessibleKind::RadioButton); // a radio button still, for screen readers
  QObject::connect(Button(), &QAbstractButton::clicked, Button(), [this] {
    CallGuarded([this] { SetChecked(true); });
  });
}

void TRadioButton::SetChecked(bool Value) {
  if (!StoreChecked(Value))
    return;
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
