// A list box: a single-selection list of texts, unsorted (an entry added goes
// to the end), with a fixed item height and a font of its own.
//
// Indexes. ItemIndex is the selected entry, -1 for none; TopIndex the first
// entry in view. Setting either to its present value does nothing. Setting
// ItemIndex selects that entry and brings it into view (scrolling as little
// as needed); a value outside the entries leaves the list without selection.
// TopIndex is limited to the entries that can be scrolled to the top: at most
// Count - VisibleRows, where VisibleRows is how many whole rows the list
// shows. Both hold before the list is first shown as well.
//
// OnClick is raised for the user's selection only, never when the program
// sets an index: a mouse press on an entry (also on the one already
// selected), dragging the mouse onto another entry, and keys that move the
// selection (arrows, Page Up/Down, Home, End, and a letter, which selects the
// next entry starting with it, ignoring case: the same letter again moves on
// to the next such entry, wrapping at the end). A press below the last entry
// changes nothing.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Strings.h"

class TListBox;
class TListBoxWidget;

class TListBox : public TWinControl {
public:
  explicit TListBox(TWinControl *AParent);
  ~TListBox() override;

  TStrings &Items() { return FItems; }
  const TStrings &Items() const { return FItems; }
  int Count() const { return FItems.Count(); }
  void Clear() { FItems.Clear(); }

  int ItemIndex() const;
  void SetItemIndex(int Value);
  int TopIndex() const;
  void SetTopIndex(int Value);
  // The height of every row in pixels (13 by default).
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  // Whole rows that fit in the list's client area (at least 1).
  int VisibleRows() const;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  // The user's mouse click on entry Index, brought into view first as the
  // user would scroll to it; an index without entry is a click below the
  // rows and does nothing. Keys go through KeyDown and KeyPress.
  void ClickItem(int Index);

  TNotifyEvent OnClick;

private:
  friend class TControlStrings<TListBox>;
  friend class TListBoxWidget;
  void ItemsAppended(int First);
  void ItemsCleared();
  TListBoxWidget *List() const;
  int MaxTopIndex() const;
  void ApplyTopIndex();
  // The user's selection of Index (mouse, keys): selects, keeps it in view.
  void UserSelect(int Index);
  // The next entry after the selection whose text starts with Key (ignoring
  // case), wrapping; -1 when none does.
  int FindByFirstLetter(char Key) const;
  void UserClick();

  TControlStrings<TListBox> FItems;
  int FItemHeight = 13;
  int FTopIndex = 0;
};
