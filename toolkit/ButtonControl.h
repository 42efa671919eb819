// What a push button, a check box and a radio button share: a caption in
// which "&" marks the access key (Qt reads it so too), the user's Click,
// OnClick, and for the two that have one, the checked state.
#pragma once

#include "toolkit/Control.h"

#include <string>

class QAbstractButton;

class TButtonControl : public TWinControl {
public:
  const std::string &Caption() const { return FCaption; }
  void SetCaption(std::string Value);
  // The user's click, as the mouse gives it.
  void Click();
  TNotifyEvent OnClick;

protected:
  TButtonControl(TWinControl *AParent, QAbstractButton *AButton, bool ATabStop);
  QAbstractButton *Button() const;
  std::string ShownCaption() const override;
  bool Checked() const { return FChecked; }
  // Takes Value into the layer and, without its signals, the widget; false
  // when the state was Value already.
  bool StoreChecked(bool Value);

private:
  std::string FCaption;
  bool FChecked = false;
};
