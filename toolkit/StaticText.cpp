#include "toolkit/StaticText.h"

#include "toolkit/CaptionText.h"

#include <QLabel>

TStaticText::TStaticText(TWinControl *AParent)
    : TWinControl(AParent, AParent, NewCaptionLabel(AParent->ClientWidget()), false, false) {
  Update();
}

void TStaticText::SetCaption(std::string Value) {
  FCaption = std::move(Value);
  Update();
}

void TStaticText::SetAutoSize(bool Value) {
  FAutoSize = Value;
  Update();
}

void TStaticText::SetShowAccelChar(bool Value) {
  FShowAccelChar = Value;
  Update();
}

void TStaticText::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FAutoSize)
    Update();
}

void TStaticText::FontChanged() { Update(); }

void TStaticText::Update() { ApplyCaption(static_cast<QLabel *>(Widget()), FCaption, FShowAccelChar, FAutoSize); }
