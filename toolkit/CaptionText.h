// What a label and a static text share: a caption shown as a label shows it,
// sized to it with AutoSize, under the "&" rule with ShowAccelChar. Base is
// TControl (drawn on the parent) or TWinControl (a window of its own).
#pragma once

#include "toolkit/Control.h"

#include <string>

// A plain-text label without margins, aligned top left.
QWidget *NewCaptionLabel(QWidget *Parent);
// Shows Caption (Windows-1250; "&" rule when ShowAccelChar; CR or CR LF
// breaks a line) in Label and, with AutoSize, sizes it to it in its font.
void ApplyCaption(QWidget *Label, const std::string &Caption, bool ShowAccelChar, bool AutoSize);
// Caption as a screen reader says it: as shown, its lines joined by blanks.
std::string CaptionAsSaid(const std::string &Caption, bool ShowAccelChar);

template <class Base> class TCaptionControl : public Base {
public:
  const std::string &Caption() const { return FCaption; }
  void SetCaption(std::string Value) {
    FCaption = std::move(Value);
    Update();
  }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) {
    FAutoSize = Value;
    Update();
  }
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value) {
    FShowAccelChar = Value;
    Update();
  }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override {
    Base::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FAutoSize)
      Update(); // the size stays the caption's
  }

protected:
  template <class... TArgs> explicit TCaptionControl(TArgs... Args) : Base(Args...) { Update(); }
  void FontChanged() override { Update(); }
  std::string ShownCaption() const override { return CaptionAsSaid(FCaption, FShowAccelChar); }

private:
  void Update() {
    ApplyCaption(this->Widget(), FCaption, FShowAccelChar, FAutoSize);
    this->CaptionChanged();
  }

  std::string FCaption;
  bool FAutoSize = true;
  bool FShowAccelChar = true;
};
