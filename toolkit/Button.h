// A push button. A click (mouse, space or Enter while it has the focus, Enter
// anywhere on the form when it is the Default button, Escape anywhere on the
// form when it is the Cancel button, or Click) first sets the form's
// ModalResult to the button's own, then raises OnClick.
#pragma once

#include "toolkit/ButtonControl.h"

class TButton : public TButtonControl {
public:
  explicit TButton(TWinControl *AParent);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value) { FModalResult = Value; }

private:
  void Clicked();

  bool FDefault = false;
  bool FCancel = false;
  int FModalResult = 0;
};
