// The unit database as the main window reads it: the categories at start,
// the eight unit lists of the chosen category, and the unit of each side.
//
// The walks are steered by record number alone and make as many turns as
// the file has records (deleted ones included); the table decides where a
// move to a deleted record or past the last one lands. Every field is read
// by name on every turn; nothing is cached between calls. Each walk reads
// the file in blocks (a table scan), not one record at a time.
//
// The case-insensitive look-ups ("does the list hold this name already?")
// are the lists' own IndexOf, answered from a hash, so that a walk stays
// linear in the number of records.
#include "app/Unit1.h"

#include "dbf/TableScan.h"
#include "rtl/NumberText.h"

#include <string>

namespace {

// A table whose records are all deleted shows no record at all; reading it
// would give one blank row on every turn, so it is walked as an empty one.
int32_t TurnsOfAWalk(TDBFTable &Table) { return Table.IsEmpty() ? 0 : Table.RecordCount(); }

} // namespace

void TForm1::CollectCategories() {
  TDBFTable &Table = *TTabulkadat;
  Table.First();
  UnitCount = Table.RecordCount();
  {
    // The boxes take the categories in one insertion each, after the walk.
    const TStringsUpdate Batch{&ComboBox1CZ->Items(), &ComboBox1EN->Items()};
    const TTableScan Scan(Table);
    const int32_t Count = TurnsOfAWalk(Table);
    for (int32_t Turn = 0; Turn < Count; ++Turn) {
      const std::string Czech = Table.FieldByName("Group_C")->AsString();
      const std::string English = Table.FieldByName("Group_E")->AsString();
      if (ComboBox1CZ->Items().IndexOf(Czech) < 0) {
        ComboBox1CZ->Items().Add(Czech);
        ComboBox1EN->Items().Add(English);
      }
      Table.SetRecNo(Table.RecNo() + 1);
    }
  }
  ComboBox1CZ->SetItemIndex(0);
  ComboBox1EN->SetItemIndex(0);
  Table.First();
}

void TForm1::FillUnitLists() {
  TListBox *const Lists[] = {ListBox1, ListBox1CZ, ListBox1EN, ListBox2,
                             ListBox3, ListBox3CZ, ListBox3EN, ListBox4};
  for (TListBox *List : Lists)
    List->Clear();
  TDBFTable &Table = *TTabulkadat;
  Table.SetRecNo(1);
  const std::string Category = ComboBox1CZ->Text();
  {
    // The lists take their entries in one insertion each, after the walk.
    const TStringsUpdate Batch{&ListBox1->Items(), &ListBox1CZ->Items(), &ListBox1EN->Items(), &ListBox2->Items(),
                               &ListBox3->Items(), &ListBox3CZ->Items(), &ListBox3EN->Items(), &ListBox4->Items()};
    const TTableScan Scan(Table);
    const int32_t Count = TurnsOfAWalk(Table);
    for (int32_t Turn = 0; Turn < Count; ++Turn) {
      std::string Czech = Table.FieldByName("Name_C")->AsString();
      std::string English = Table.FieldByName("Name_E")->AsString();
      std::string Symbol = Table.FieldByName("Units")->AsString();
      const bool Admitted = !Table.FieldByName("OLD")->AsBoolean() || CheckBox1->Checked();
      if (ListBox1CZ->Items().IndexOf(Czech) < 0 && Table.FieldByName("Group_C")->AsString() == Category &&
          Admitted) {
        ListBox1CZ->Items().Add(Czech);
        ListBox3CZ->Items().Add(std::move(Czech));
        ListBox1EN->Items().Add(English);
        ListBox3EN->Items().Add(std::move(English));
        ListBox2->Items().Add(Symbol);
        ListBox4->Items().Add(std::move(Symbol));
        const std::string RecNoText = IntToStr(Table.RecNo());
        ListBox1->Items().Add(RecNoText);
        ListBox3->Items().Add(RecNoText);
      }
      Table.SetRecNo(Table.RecNo() + 1);
    }
  }
  for (TListBox *List : Lists)
    List->SetItemIndex(0);
  Table.First();
  LoadLeftUnit();
  LoadRightUnit();
}

namespace {

// One side's unit: its record number from the side's hidden list, then its
// factors, symbol and comments read from that record, in that order.
void LoadUnit(TDBFTable &Table, TListBox *Numbers, int32_t &RecNo, Extended &Mult, Extended &Add,
              std::string &MultDigits, std::string &AddDigits, TLabel *Symbol, TMemo *Czech, TMemo *English) {
  RecNo = StrToInt(Numbers->Items()[Numbers->ItemIndex()]);
  Table.SetRecNo(RecNo);
  // Every digit the cells hold: a factor such as 5/9 is kept to more
  // places than a double has, and the result is worked out from them.
  TField *MultField = Table.FieldByName("Mult");
  Mult = MultField->AsExtended();
  MultDigits = MultField->AsDecimal();
  TField *AddField = Table.FieldByName("Add");
  Add = AddField->AsExtended();
  AddDigits = AddField->AsDecimal();
  Symbol->SetCaption(Table.FieldByName("Units")->AsString());
  const std::string Memo = Table.FieldByName("Memo")->AsString(); // read before Memo1
  Czech->SetText(Memo + Table.FieldByName("Memo1")->AsString());
  English->SetText(Table.FieldByName("Memo_e")->AsString());
  Table.First();
}

} // namespace

void TForm1::LoadLeftUnit() {
  LoadUnit(*TTabulkadat, ListBox1, RecNoLeft, MultLeft, AddLeft, MultLeftDigits, AddLeftDigits, LUnitsLeft, Memo1,
           Memo3);
}

void TForm1::LoadRightUnit() {
  LoadUnit(*TTabulkadat, ListBox3, RecNoRight, MultRight, AddRight, MultRightDigits, AddRightDigits, LUnitsRight,
           Memo2, Memo4);
}

void TForm1::CheckBox1Click(TObject *) {
  FillUnitLists();
  Recalculate();
}
