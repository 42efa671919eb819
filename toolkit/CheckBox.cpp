#include "toolkit/CheckBox.h"

#include "toolkit/Accessible.h"
#include "toolkit/Application.h"

#include <QCheckBox>

// Qt toggles its box on the user's click; the layer's state and event
// follow, and what the handler throws is reported here rather than passing
// through Qt.
TCheckBox::TCheckBox(TWinControl *AParent) : TButtonControl(AParent, new QCheckBox(AParent->ClientWidget()), true) {
  SetAccessibleKind(Button(), TAccessibleKind::CheckBox); // toggled as the user clicks
  QObject::connect(Button(), &QAbstractButton::clicked, Button(),
                   [this] { CallGuarded([this] { SetChecked(Button()->isChecked()); }); });
}

void TCheckBox::SetChecked(bool Value) {
  if (StoreChecked(Value) && OnClick)
    OnClick(this);
}
