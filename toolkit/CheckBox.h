// A check box. OnClick is raised whenever its checked state changes: by the
// user's click (mouse on the box or its caption, the space bar, its access
// key, or Click) and also when the program sets Checked to a new value.
#pragma once

#include "toolkit/ButtonControl.h"

class TCheckBox : public TButtonControl {
public:
  explicit TCheckBox(TWinControl *AParent);

  using TButtonControl::Checked;
  void SetChecked(bool Value);
};
