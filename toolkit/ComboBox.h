// A drop-down list of the list-only kind: the user chooses one of its
// entries and cannot type a text of their own. Entries are unsorted.
//
// ItemIndex is the selected entry, -1 for none; adding entries selects none
// by itself. Text is the selected entry's text, empty without selection.
// Clear removes the entries and the shown text. Setting ItemIndex to a value
// outside the entries leaves no selection.
//
// OnChange is raised when the user selects an entry (from the dropped-down
// list, by arrow keys, or by a letter), also when the user picks the entry
// already selected from the list; never when the program sets ItemIndex.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Strings.h"

#include <string>

class QComboBox;
class TComboBox : public TWinControl {
public:
  explicit TComboBox(TWinControl *AParent);
  ~TComboBox() override;

  TStrings &Items() { return FItems; }
  const TStrings &Items() const { return FItems; }
  void Clear() { FItems.Clear(); }

  int ItemIndex() const;
  void SetItemIndex(int Value);
  std::string Text() const;
  // Row height of the dropped-down list in pixels (13 by default).
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  // The user's choice of entry Index from the dropped-down list; an index
  // without entry does nothing. Keys go through KeyDown and KeyPress.
  void SelectItem(int Index);

  TNotifyEvent OnChange;

private:
  friend class TControlStrings<TComboBox>;
  void ItemsAppended(int First);
  void ItemsCleared();
  QComboBox *Box() const;
  void UserSelected(int Index);

  TControlStrings<TComboBox> FItems;
  int FItemHeight = 13;
  // Rows the dropped-down list shows before it scrolls.
  static constexpr int DropDownRows = 8;
};
