#include "toolkit/CheckBox.h"

#include "toolkit/Application.h"
#include "toolkit/Text.h"

#include <QCheckBox>
#include <QSignalBlocker>

TCheckBox::TCheckBox(TWinControl *AParent)
    : TWinControl(AParent, AParent, new QCheckBox(AParent->ClientWidget()), true, true) {
  QObject::connect(Box(), &QCheckBox::clicked, Box(), [this] { UserClicked(); });
}

QCheckBox *TCheckBox::Box() const { return static_cast<QCheckBox *>(Widget()); }

void TCheckBox::SetCaption(std::string Value) {
  FCaption = std::move(Value);
  Box()->setText(ToQt(FCaption));
}

void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked)
    return;
  FChecked = Value;
  {
    const QSignalBlocker Quiet(Box());
    Box()->setChecked(Value);
  }
  if (OnClick)
    OnClick(this);
}

void TCheckBox::Click() { Box()->click(); }

// Qt has toggled its box; the layer's state and event follow, and what the
// handler throws is reported here rather than passing through Qt.
void TCheckBox::UserClicked() {
  CallGuarded([this] { SetChecked(Box()->isChecked()); });
}
