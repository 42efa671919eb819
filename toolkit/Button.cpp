#include "toolkit/Button.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <QPushButton>

TButton::TButton(TWinControl *AParent)
    : TButtonControl(AParent, new QPushButton(AParent->ClientWidget()), true) {
  auto *Button = static_cast<QPushButton *>(Widget());
  Button->setAutoDefault(true); // Enter presses the button that has the focus
  QObject::connect(Button, &QPushButton::clicked, Button, [this] { Clicked(); });
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  static_cast<QPushButton *>(Widget())->setDefault(Value);
}

void TButton::Clicked() {
  if (FModalResult != mrNone)
    if (TForm *Form = GetParentForm(this))
      Form->SetModalResult(FModalResult);
  CallEvent(OnClick, this);
}
