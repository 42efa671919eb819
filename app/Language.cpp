// The two languages of the main window. Every text the window shows is set
// here, for the language of the checked language button; the unit data is
// held in both languages at once by twin controls, and a switch only
// decides which twin is seen. Nothing is read again, nothing recomputed.
#include "app/Unit1.h"

#include "rtl/CodePage1250.h"
#include "rtl/Wording.h"

namespace {

// The literals are UTF-8 here and Windows-1250 on the window.
constexpr TWording WindowCaption = {"Kolvena od Tervolanu", "Kolvena by Tervolan"};
constexpr TWording CategoryCaption = {"Druh jednotek", "Category units"};
constexpr TWording SourceCaption = {"Převod z jednotky:", "Convert from unit:"};
constexpr TWording TargetCaption = {"Na jednotku:", "To unit:"};
constexpr TWording InvalidNumber = {"<Chybné číslo>", "<Invalid number>"};
constexpr TWording ShowComment = {"Zobrazit komentář jednotky", "Show comment units"};
constexpr TWording FormatCaption = {"Formát zobrazení", "Format indication"};
constexpr TWording NormalCaption = {"Normálně", "Normal"};
constexpr TWording ScientificCaption = {"Vědecky", "Scientific"};
constexpr TWording RoundedCaption = {"Zaokrouhleně", "Rounded"};
constexpr TWording FractionCaption = {"Zlomek", "Fraction"};
constexpr TWording InputHint = {"Vstupní velikost", "Input size"};
constexpr TWording OutputHint = {"Výstupní velikost", "Output size"};
constexpr TWording NameHint = {"Název jednotky", "Name unit"};
constexpr TWording SymbolHint = {"Značka jednotky.", "Symbol unit"};
constexpr TWording QuickSelectionTip = {
    "\r\rPro rychlý výběr klikni do pole\ra stiskni počáteční písmeno.\rOpakovaný stisk vybere další položku.",
    "\r\rIn behalf of quick selection click to\rfield and press first character.\rRepeated press selected next item."};
constexpr TWording OldUnitsCaption = {"Zobrazovat staré jednotky", "Show old units"};
constexpr const char *LanguageCaption = "Jazyk/Language:";

// The own parts of the controls' names for screen readers.
constexpr TWording NoPart = {"", ""};
constexpr TWording UnitNamePart = {"název jednotky", "unit name"};
constexpr TWording UnitSymbolPart = {"značka jednotky", "unit symbol"};
constexpr TWording RecordNumbersPart = {"čísla záznamů jednotek", "record numbers of the units"};
constexpr TWording InputPart = {"vstupní hodnota", "input value"};
constexpr TWording NormalPart = {"výsledek, normálně", "result, normal"};
constexpr TWording ScientificPart = {"výsledek, vědecky", "result, scientific"};
constexpr TWording RoundedPart = {"výsledek, zaokrouhleně", "result, rounded"};
constexpr TWording FractionPart = {"výsledek, zlomek", "result, fraction"};
constexpr TWording CommentPart = {"komentář jednotky", "unit comment"};

} // namespace

// What a screen reader calls each control: the caption that names it (its
// side, for the controls below "Převod z jednotky:" and "Na jednotku:") and
// its own part, in the current language. The toolkit makes the name of the
// two and keeps it with the caption (toolkit/Accessible.h). A control
// named by its own caption alone (CheckBox1, the format buttons, whose group
// box names their group) is not listed; the language buttons keep their
// captions too, and Label4 names their group.
void TForm1::NameControls() {
  const bool Czech = CzechChosen();
  const struct {
    TControl *Control;
    TLabel *Caption;
    const TWording &Part;
  } Names[] = {
      {ComboBox1CZ, Label1, NoPart},          {ComboBox1EN, Label1, NoPart},
      {RadioButton1, Label4, NoPart},         {RadioButton2, Label4, NoPart},
      {ListBox1CZ, Label2, UnitNamePart},     {ListBox1EN, Label2, UnitNamePart},
      {ListBox2, Label2, UnitSymbolPart},     {ListBox1, Label2, RecordNumbersPart},
      {ListBox3CZ, Label3, UnitNamePart},     {ListBox3EN, Label3, UnitNamePart},
      {ListBox4, Label3, UnitSymbolPart},     {ListBox3, Label3, RecordNumbersPart},
      {EInputLeft, Label2, InputPart},        {EOutputRight, Label3, NormalPart},
      {EOutputRightScient, Label3, ScientificPart}, {EOutputRightRound, Label3, RoundedPart},
      {EOutputRightFraction, Label3, FractionPart}, {Memo1, Label2, CommentPart},
      {Memo3, Label2, CommentPart},           {Memo2, Label3, CommentPart},
      {Memo4, Label3, CommentPart},           {ZobrazMemo1, Label2, NoPart},
      {ZobrazMemo2, Label3, NoPart},
  };
  for (const auto &Name : Names) {
    Name.Control->SetAccessibleLabel(Name.Caption);
    Name.Control->SetAccessibleName(Name.Part.In(Czech));
  }
}

void TForm1::ApplyLanguage() {
  const bool Czech = CzechChosen();
  const auto Text = [Czech](const TWording &Wording) { return Wording.In(Czech); };

  SetCaption(Text(WindowCaption));
  Label1->SetCaption(Text(CategoryCaption));
  Label2->SetCaption(Text(SourceCaption));
  Label3->SetCaption(Text(TargetCaption));
  InvalidNumberText = Text(InvalidNumber);
  ZobrazMemo1->SetCaption(Text(ShowComment));
  GroupBox1->SetCaption(Text(FormatCaption));
  RadioButton3->SetCaption(Text(NormalCaption));
  RadioButton4->SetCaption(Text(ScientificCaption));
  RadioButton5->SetCaption(Text(RoundedCaption));
  RadioButton6->SetCaption(Text(FractionCaption));
  CheckBox1->SetCaption(Text(OldUnitsCaption));
  NameControls(); // the screen readers' names of the controls, from these captions

  SetMenu(Czech ? MainMenuCz : MainMenuEn);

  ComboBox1CZ->SetVisible(Czech);
  ListBox1CZ->SetVisible(Czech);
  ListBox3CZ->SetVisible(Czech);
  ComboBox1EN->SetVisible(!Czech);
  ListBox1EN->SetVisible(!Czech);
  ListBox3EN->SetVisible(!Czech);

  EInputLeft->SetHint(Text(InputHint));
  for (TEdit *Field : {EOutputRight, EOutputRightScient, EOutputRightRound, EOutputRightFraction})
    Field->SetHint(Text(OutputHint));
  const std::string Tip = Text(QuickSelectionTip);
  const std::string NameListHint = Text(NameHint) + Tip;
  // The name lists of the other language are hidden and keep their hints.
  (Czech ? ListBox1CZ : ListBox1EN)->SetHint(NameListHint);
  (Czech ? ListBox3CZ : ListBox3EN)->SetHint(NameListHint);
  ListBox2->SetHint(Text(SymbolHint) + Tip);
  ListBox4->SetHint(Text(SymbolHint) + Tip);

  ShowComments();

  ZobrazMemo2->SetCaption(ZobrazMemo1->Caption());
  Label4->SetCaption(LanguageCaption);
}

void TForm1::ShowComments() {
  const bool Czech = CzechChosen();
  Memo1->SetVisible(Czech && ZobrazMemo1->Checked());
  Memo3->SetVisible(!Czech && ZobrazMemo1->Checked());
  Memo2->SetVisible(Czech && ZobrazMemo2->Checked());
  Memo4->SetVisible(!Czech && ZobrazMemo2->Checked());
}

void TForm1::RadioButton1Click(TObject *) { ApplyLanguage(); }
void TForm1::ZobrazMemo1Click(TObject *) { ShowComments(); }
void TForm1::ZobrazMemo2Click(TObject *) { ShowComments(); }
