#include "toolkit/Button.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Text.h"

#include <QPushButton>

TButton::TButton(TWinControl *AParent)
    : TWinControl(AParent, AParent, new QPushButton(AParent->ClientWidget()), true, true) {
  auto *Button = static_cast<QPushButton *>(Widget());
  Button->setAutoDefault(true); // Enter presses the button that has the focus
  QObject::connect(Button, &QPushButton::clicked, Button, [this] { Clicked(); });
}

void TButton::SetCaption(std::string Value) {
  FCaption = std::move(Value);
  static_cast<QPushButton *>(Widget())->setText(ToQt(FCaption));
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  static_cast<QPushButton *>(Widget())->setDefault(Value);
}

void TButton::Click() { static_cast<QPushButton *>(Widget())->click(); }

void TButton::Clicked() {
  if (FModalResult != mrNone)
    if (TForm *Form = GetParentForm(this))
      Form->SetModalResult(FModalResult);
  CallEvent(OnClick, this);
}
