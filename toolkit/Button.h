// A push button. A click (mouse, space or Enter while it has the focus, Enter
// anywhere on the form when it is the Default button, or Click) first sets
// the form's ModalResult to the button's own, then raises OnClick.
#pragma once

#include "toolkit/Control.h"

#include <string>

class TButton : public TWinControl {
public:
  explicit TButton(TWinControl *AParent);

  const std::string &Caption() const { return FCaption; }
  void SetCaption(std::string Value);
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value) { FModalResult = Value; }

  void Click();
  TNotifyEvent OnClick;

private:
  void Clicked();

  std::string FCaption;
  bool FDefault = false;
  int FModalResult = 0;
};
