// The main window's arrangement: every control with its place, size, font
// and settings, in pixels of the client area at 96 dpi; and the clock.
#include "app/Unit1.h"

#include "app/TimeText.h"
#include "toolkit/Placement.h"
#include "rtl/Clock.h"
#include "rtl/CodePage1250.h"

#include <algorithm>
#include <iterator>

namespace {

// The client area that the classic 620 x 430 window with its frame, caption
// and one-line menu bar leaves for the controls.
constexpr int MainClientWidth = 612;
constexpr int MainClientHeight = 384;

// The clock's place; a text too long for the room to the right (a 12-hour
// clock's designator) moves left instead, its top-right corner kept at the
// edge of the client area.
constexpr int ClockLeft = 560;
constexpr int ClockRightEdge = MainClientWidth - 4;

TMenuItem *MakeMenuItem(TMainMenu *Menu, const char *Name, const char *Caption) {
  auto *Item = new TMenuItem(Menu);
  Item->SetName(Name);
  Item->SetCaption(Caption);
  return Item;
}

// "Arial", 8 points, in the character set the layout names.
void UseArial(TControl *Control, int Charset) {
  Control->Font().SetName("Arial");
  Control->Font().SetSize(8);
  Control->Font().SetCharset(Charset);
}

TListBox *MakeUnitList(TWinControl *Parent, const char *Name, int Left, int Width, int Charset) {
  TListBox *List = Place<TListBox>(Parent, Name, Left, 64, Width, 161);
  UseArial(List, Charset);
  List->SetItemHeight(14);
  List->SetShowHint(true);
  return List;
}

TEdit *MakeOutputField(TWinControl *Parent, const char *Name) {
  TEdit *Edit = Place<TEdit>(Parent, Name, 312, 240, 169, 21);
  Edit->SetReadOnly(true);
  Edit->SetShowHint(true);
  return Edit;
}

TMemo *MakeCommentBox(TWinControl *Parent, const char *Name, int Left, int Width) {
  TMemo *Memo = Place<TMemo>(Parent, Name, Left, 296, Width, 81);
  UseArial(Memo, EASTEUROPE_CHARSET);
  Memo->SetReadOnly(true);
  Memo->SetScrollBars(ssVertical);
  Memo->SetVisible(false);
  return Memo;
}

TRadioButton *MakeRadio(TWinControl *Parent, const char *Name, int Left, int Top, int Width, const std::string &Caption) {
  TRadioButton *Radio = Place<TRadioButton>(Parent, Name, Left, Top, Width, 17);
  Radio->SetCaption(Caption);
  return Radio;
}

TCheckBox *MakeCheckBox(TWinControl *Parent, const char *Name, int Left, int Top, int Width) {
  TCheckBox *Box = Place<TCheckBox>(Parent, Name, Left, Top, Width, 17);
  Box->SetCaption(Name);
  return Box;
}

} // namespace

void TForm1::CreateControls() {
  SetName("Form1");
  SetClientSize(MainClientWidth, MainClientHeight);
  SetPosition(poScreenCenter);
  SetBorderStyle(bsSizeable);

  Label4 = PlaceCaptioned<TLabel>(this, "Label4", 16, 0);
  RadioButton1 = MakeRadio(this, "RadioButton1", 16, 16, 57, W1250("Česky"));
  RadioButton2 = MakeRadio(this, "RadioButton2", 80, 16, 65, "&English");
  RadioButton1->SetChecked(true); // before any handler is connected
  Label1 = PlaceCaptioned<TLabel>(this, "Label1", 192, 0);
  ComboBox1CZ = Place<TComboBox>(this, "ComboBox1CZ", 192, 16, 225, 21);
  ComboBox1CZ->SetItemHeight(13);
  ComboBox1EN = Place<TComboBox>(this, "ComboBox1EN", 192, 16, 225, 21);
  ComboBox1EN->SetItemHeight(13);
  CheckBox1 = MakeCheckBox(this, "CheckBox1", 432, 20, 161);
  LTime = PlaceCaptioned<TLabel>(this, "LTime", ClockLeft, 0);

  Label2 = PlaceCaptioned<TLabel>(this, "Label2", 8, 48);
  Label3 = PlaceCaptioned<TLabel>(this, "Label3", 312, 48);
  ListBox1CZ = MakeUnitList(this, "ListBox1CZ", 8, 201, EASTEUROPE_CHARSET);
  ListBox1EN = MakeUnitList(this, "ListBox1EN", 8, 201, ANSI_CHARSET);
  ListBox2 = MakeUnitList(this, "ListBox2", 208, 89, ANSI_CHARSET);
  ListBox3CZ = MakeUnitList(this, "ListBox3CZ", 312, 201, EASTEUROPE_CHARSET);
  ListBox3EN = MakeUnitList(this, "ListBox3EN", 312, 201, ANSI_CHARSET);
  ListBox4 = MakeUnitList(this, "ListBox4", 512, 89, ANSI_CHARSET);

  EInputLeft = Place<TEdit>(this, "EInputLeft", 8, 240, 169, 21);
  EInputLeft->SetMaxLength(16);
  EInputLeft->SetText("1");
  EInputLeft->SetShowHint(true);
  LUnitsLeft = PlaceCaptioned<TLabel>(this, "LUnitsLeft", 192, 246);
  UseArial(LUnitsLeft, ANSI_CHARSET);
  LUnitsLeft->SetCaption("-");
  // The four result fields lie on one spot; the Normal field is made last
  // so that it lies in front when the window opens. Only the field of the
  // chosen format is shown, as the format buttons leave it, so that the
  // Tab key never stops on a field hidden behind it.
  EOutputRightScient = MakeOutputField(this, "EOutputRightScient");
  EOutputRightScient->SetVisible(false);
  EOutputRightRound = MakeOutputField(this, "EOutputRightRound");
  EOutputRightRound->SetVisible(false);
  EOutputRightFraction = MakeOutputField(this, "EOutputRightFraction");
  EOutputRightFraction->SetVisible(false);
  EOutputRight = MakeOutputField(this, "EOutputRight");
  LUnitsRight = PlaceCaptioned<TLabel>(this, "LUnitsRight", 496, 246);
  UseArial(LUnitsRight, ANSI_CHARSET);
  LUnitsRight->SetCaption("-");

  ZobrazMemo1 = MakeCheckBox(this, "ZobrazMemo1", 8, 272, 153);
  ZobrazMemo2 = MakeCheckBox(this, "ZobrazMemo2", 312, 272, 153);
  GroupBox1 = Place<TGroupBox>(this, "GroupBox1", 496, 264, 105, 113);
  GroupBox1->SetCaption("GroupBox1");
  RadioButton3 = MakeRadio(GroupBox1, "RadioButton3", 8, 16, 89, "RadioButton3");
  RadioButton4 = MakeRadio(GroupBox1, "RadioButton4", 8, 40, 89, "RadioButton4");
  RadioButton5 = MakeRadio(GroupBox1, "RadioButton5", 8, 64, 89, "RadioButton5");
  RadioButton6 = MakeRadio(GroupBox1, "RadioButton6", 8, 88, 89, "RadioButton6");
  RadioButton3->SetChecked(true);
  Memo1 = MakeCommentBox(this, "Memo1", 8, 269);
  Memo3 = MakeCommentBox(this, "Memo3", 8, 169);
  Memo2 = MakeCommentBox(this, "Memo2", 312, 169);
  Memo4 = MakeCommentBox(this, "Memo4", 312, 169);
  ListBox1 = Place<TListBox>(this, "ListBox1", 216, 264, 41, 81);
  ListBox1->SetItemHeight(13);
  ListBox1->SetVisible(false);
  ListBox3 = Place<TListBox>(this, "ListBox3", 264, 264, 41, 81);
  ListBox3->SetItemHeight(13);
  ListBox3->SetVisible(false);

  // The tab order of the window's own controls; the format buttons follow
  // in the group box's place.
  TWinControl *const TabOrder[] = {
      ComboBox1CZ, RadioButton1, RadioButton2, ListBox1CZ, ListBox2, ListBox3CZ, ListBox4,
      EInputLeft, EOutputRight, Memo1, ZobrazMemo1, ZobrazMemo2, Memo2, ComboBox1EN,
      ListBox1EN, ListBox3EN, EOutputRightScient, GroupBox1, EOutputRightRound, ListBox1,
      ListBox3, Memo3, Memo4, CheckBox1, EOutputRightFraction};
  for (int I = 0; I < static_cast<int>(std::size(TabOrder)); ++I)
    TabOrder[I]->SetTabOrder(I);

  MainMenuCz = new TMainMenu(this);
  MainMenuCz->SetName("MainMenuCz");
  Konec1 = MakeMenuItem(MainMenuCz, "Konec1", "&Konec");
  Oprogramu1 = MakeMenuItem(MainMenuCz, "Oprogramu1", "O progr&amu");
  MainMenuEn = new TMainMenu(this);
  MainMenuEn->SetName("MainMenuEn");
  Exit1 = MakeMenuItem(MainMenuEn, "Exit1", "E&xit");
  About1 = MakeMenuItem(MainMenuEn, "About1", "&About");
  SetMenu(MainMenuCz);

  Timer1 = new TTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetInterval(1000);

  TTabulkadat = std::make_unique<TDBFTable>();
  TTabulkadat->SetName("TTabulkadat");
  TTabulkadat->SetLanguage(lngDBaseAscii);
  TTabulkadat->SetTableLevel(lvlDBase3);
}

void TForm1::Timer1Timer(TObject *) {
  LTime->SetCaption(FormatLongTime(Now(), Application->FormatSettings()));
  LTime->SetLeft(std::min(ClockLeft, ClockRightEdge - LTime->Width()));
}
