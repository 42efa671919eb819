// A multi-line edit. Its text is lines joined by carriage return and line
// feed; a CR, LF or CR LF in a text that the program sets each break a line.
// Lines gives the same text as a list. ReadOnly lets the user read, select
// and copy; ScrollBars chooses the scroll bars that are shown, WordWrap
// (the default) breaks lines at the right edge. OnChange follows every change
// of the text.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Strings.h"

#include <string>

class QPlainTextEdit;

enum TScrollStyle { ssNoScrollBars, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TWinControl {
public:
  explicit TMemo(TWinControl *AParent);

  std::string Text() const;
  void SetText(const std::string &Value);
  TStrings &Lines() { return FLines; }
  const TStrings &Lines() const { return FLines; }
  void Clear() { SetText({}); }

  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

  TNotifyEvent OnChange;

private:
  friend class TControlStrings<TMemo>;
  QPlainTextEdit *Editor() const;
  void ItemsAppended(int) { LinesChanged(); }
  void ItemsCleared() { LinesChanged(); }
  void LinesChanged();
  void TextChangedInWidget();

  TControlStrings<TMemo> FLines;
  TScrollStyle FScrollBars = ssNoScrollBars;
  bool FWordWrap = true;
  bool FUpdating = false;
  bool FFilling = false; // the memo itself is filling its lines
};
