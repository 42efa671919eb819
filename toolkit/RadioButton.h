// A radio button. The radio buttons with the same parent form one group:
// checking one unchecks the others of that parent, and only the checked one
// is a tab stop. Becoming checked raises OnClick, whether the user checked it
// (mouse, space bar, access key, Click) or the program did (SetChecked(true));
// a click on the button already checked raises nothing. Unchecking by program
// raises nothing either.
//
// On the program path OnClick runs inside SetChecked, and what it throws
// reaches the caller of SetChecked; on the user's path it is reported.
#pragma once

#include "toolkit/ButtonControl.h"

class TRadioButton : public TButtonControl {
public:
  explicit TRadioButton(TWinControl *AParent);

  using TButtonControl::Checked;
  void SetChecked(bool Value);

protected:
  // Its caption label names its group; its own caption is its name.
  bool NamedAfterLabel() const override { return false; }

private:
  void TurnSiblingsOff();
};
