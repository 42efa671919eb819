// A check box. OnClick is raised whenever its checked state changes: by the
// user's click (mouse on the box or its caption, the space bar, its access
// key, or Click) and also when the program sets Checked to a new value.
#pragma once

#include "toolkit/Control.h"

#include <string>

class QCheckBox;

class TCheckBox : public TWinControl {
public:
  explicit TCheckBox(TWinControl *AParent);

  const std::string &Caption() const { return FCaption; }
  void SetCaption(std::string Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);

  // The user's click: toggles the state.
  void Click();
  TNotifyEvent OnClick;

private:
  QCheckBox *Box() const;
  void UserClicked();

  std::string FCaption;
  bool FChecked = false;
};
