// A single-line edit. OnChange is raised on every change of its text: typed,
// pasted, deleted, or set by the program (setting the same text again is no
// change). MaxLength (0: no limit) limits what the user types or pastes, as
// many characters as fit; a text that the program sets is never cut. A
// character the code page cannot hold is taken as "?". ReadOnly lets the
// user select and copy, not change.
//
// What OnChange throws is reported where it happens, also when the program
// set the text: SetText itself then returns normally, with the text set.
#pragma once

#include "toolkit/Control.h"

#include <string>

class QLineEdit;

class TEdit : public TWinControl {
public:
  explicit TEdit(TWinControl *AParent);

  std::string Text() const;
  void SetText(const std::string &Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);

  TNotifyEvent OnChange;

private:
  QLineEdit *LineEdit() const;

  int FMaxLength = 0;
};
