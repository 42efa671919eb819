#include "toolkit/GroupBox.h"

#include "toolkit/Text.h"

#include <QGroupBox>

TGroupBox::TGroupBox(TWinControl *AParent)
    : TWinControl(AParent, AParent, new QGroupBox(AParent->ClientWidget()), false, false) {}

void TGroupBox::SetCaption(std::string Value) {
  FCaption = std::move(Value);
  static_cast<QGroupBox *>(Widget())->setTitle(ToQt(FCaption));
}
