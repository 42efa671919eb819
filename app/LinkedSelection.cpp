// Keeping the twins of a side in step. When the user selects an entry in a
// visible list, its selected index and its top index are copied to the
// side's other lists before the unit is loaded; when the user picks a
// category in either box, the other box follows before the lists are
// refilled. The program's own settings raise no events, so no handler sets
// off another. Setting an index brings its entry into view and may scroll
// the target, so the order of the settings is part of each handler.
#include "app/Unit1.h"

namespace {

void CopyIndex(TListBox *Target, const TListBox *Source) { Target->SetItemIndex(Source->ItemIndex()); }
void CopyTop(TListBox *Target, const TListBox *Source) { Target->SetTopIndex(Source->TopIndex()); }

} // namespace

void TForm1::ListBox1CZClick(TObject *) {
  // The one handler that gives its language twin the top index first.
  CopyIndex(ListBox2, ListBox1CZ);
  CopyTop(ListBox2, ListBox1CZ);
  CopyTop(ListBox1EN, ListBox1CZ);
  CopyIndex(ListBox1EN, ListBox1CZ);
  CopyIndex(ListBox1, ListBox1CZ);
  LoadLeftUnit();
  Recalculate();
}

void TForm1::ListBox1ENClick(TObject *) {
  CopyIndex(ListBox2, ListBox1EN);
  CopyTop(ListBox2, ListBox1EN);
  CopyIndex(ListBox1CZ, ListBox1EN);
  CopyTop(ListBox1CZ, ListBox1EN);
  CopyIndex(ListBox1, ListBox1EN);
  LoadLeftUnit();
  Recalculate();
}

void TForm1::ListBox2Click(TObject *) {
  CopyIndex(ListBox1CZ, ListBox2);
  CopyTop(ListBox1CZ, ListBox2);
  CopyIndex(ListBox1EN, ListBox2);
  CopyTop(ListBox1EN, ListBox2);
  CopyIndex(ListBox1, ListBox2);
  LoadLeftUnit();
  Recalculate();
}

void TForm1::ListBox3CZClick(TObject *) {
  CopyIndex(ListBox4, ListBox3CZ);
  CopyTop(ListBox4, ListBox3CZ);
  CopyIndex(ListBox3EN, ListBox3CZ);
  CopyTop(ListBox3EN, ListBox3CZ);
  CopyIndex(ListBox3, ListBox3CZ);
  LoadRightUnit();
  Recalculate();
}

void TForm1::ListBox3ENClick(TObject *) {
  CopyIndex(ListBox4, ListBox3EN);
  CopyTop(ListBox4, ListBox3EN);
  CopyIndex(ListBox3CZ, ListBox3EN);
  CopyTop(ListBox3CZ, ListBox3EN);
  CopyIndex(ListBox3, ListBox3EN);
  LoadRightUnit();
  Recalculate();
}

void TForm1::ListBox4Click(TObject *) {
  CopyIndex(ListBox3CZ, ListBox4);
  CopyTop(ListBox3CZ, ListBox4);
  CopyIndex(ListBox3EN, ListBox4);
  CopyTop(ListBox3EN, ListBox4);
  CopyIndex(ListBox3, ListBox4);
  LoadRightUnit();
  Recalculate();
}

void TForm1::ComboBox1CZChange(TObject *) {
  ComboBox1EN->SetItemIndex(ComboBox1CZ->ItemIndex());
  FillUnitLists();
  Recalculate();
}

void TForm1::ComboBox1ENChange(TObject *) {
  // The unit lists take the category from the Czech box.
  ComboBox1CZ->SetItemIndex(ComboBox1EN->ItemIndex());
  FillUnitLists();
  Recalculate();
}
