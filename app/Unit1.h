// TForm1: the main window, where the conversion takes place.
//
// The window is a thin controller over the layers below: the unit database
// is the table component TTabulkadat (dbf/), read only by record number and
// field name; the numbers and their four result texts come from the
// conversion core (app/conversion/); the controls are the toolkit's.
// Everything is driven by the controls' events, one at a time:
//
//   start-up         FormCreate                        Unit1.cpp
//   unit lists       CollectCategories, FillUnitLists,
//                    LoadLeftUnit, LoadRightUnit       UnitLists.cpp
//   linked lists     the six list and two category
//                    handlers                          LinkedSelection.cpp
//   conversion       Recalculate, ShowOutputFormat     Recalculate.cpp
//   language         ApplyLanguage, ShowComments       Language.cpp
//   layout, clock    the constructor, Timer1Timer      Layout.cpp
//
// Each side keeps four parallel lists (Czech names, English names, symbols,
// and the record numbers in a hidden list); there is no other model of the
// units. No routine catches an exception: what leaves a handler ends it
// where it failed and the application reports it.
#pragma once

#include "app/conversion/Conversion.h"
#include "dbf/DBFTable.h"
#include "rtl/Extended.h"
#include "toolkit/Toolkit.h"

#include <cstdint>
#include <memory>
#include <string>

class TForm1 : public TForm {
public:
  explicit TForm1(TComponent *AOwner);
  ~TForm1() override;

  // ---- Controls, from top to bottom and left to right.
  TLabel *Label4;
  TRadioButton *RadioButton1; // "Česky"
  TRadioButton *RadioButton2; // "&English"
  TLabel *Label1;
  TComboBox *ComboBox1CZ;
  TComboBox *ComboBox1EN;
  TCheckBox *CheckBox1; // show old units
  TLabel *LTime;
  TLabel *Label2;
  TLabel *Label3;
  TListBox *ListBox1CZ;
  TListBox *ListBox1EN;
  TListBox *ListBox2;
  TListBox *ListBox3CZ;
  TListBox *ListBox3EN;
  TListBox *ListBox4;
  TEdit *EInputLeft;
  TLabel *LUnitsLeft;
  TEdit *EOutputRight;
  TEdit *EOutputRightScient;
  TEdit *EOutputRightRound;
  TEdit *EOutputRightFraction;
  TLabel *LUnitsRight;
  TCheckBox *ZobrazMemo1;
  TCheckBox *ZobrazMemo2;
  TGroupBox *GroupBox1;
  TRadioButton *RadioButton3; // Normal
  TRadioButton *RadioButton4; // Scientific
  TRadioButton *RadioButton5; // Rounded
  TRadioButton *RadioButton6; // Fraction
  TMemo *Memo1;               // source comment, Czech
  TMemo *Memo3;               // source comment, English
  TMemo *Memo2;               // target comment, Czech
  TMemo *Memo4;               // target comment, English
  TListBox *ListBox1;         // record numbers of the source units
  TListBox *ListBox3;         // record numbers of the target units

  // ---- Non-visual parts.
  TMainMenu *MainMenuCz;
  TMenuItem *Konec1;
  TMenuItem *Oprogramu1;
  TMainMenu *MainMenuEn;
  TMenuItem *Exit1;
  TMenuItem *About1;
  TTimer *Timer1;
  std::unique_ptr<TDBFTable> TTabulkadat;

  // ---- The controller's state: zero and empty until start-up.
  Extended MultLeft = 0;
  Extended AddLeft = 0;
  Extended MultRight = 0;
  Extended AddRight = 0;
  // The same factors as their cells write them, digit for digit: the
  // result is worked out from these.
  std::string MultLeftDigits;
  std::string AddLeftDigits;
  std::string MultRightDigits;
  std::string AddRightDigits;
  // ValueLeft, ValueRight and the four result texts of the last
  // recalculation.
  TConversionState Conversion;
  int32_t RecNoLeft = 0;
  int32_t RecNoRight = 0;
  int32_t UnitCount = 0;
  std::string InvalidNumberText;

  // ---- Routines.
  void ApplyLanguage();
  void CollectCategories();
  void FillUnitLists();
  void LoadLeftUnit();
  void LoadRightUnit();
  void Recalculate();
  void ShowComments();
  void ShowOutputFormat();

  // ---- Event handlers.
  void FormCreate(TObject *Sender);
  void ComboBox1CZChange(TObject *Sender);
  void ComboBox1ENChange(TObject *Sender);
  void ListBox1CZClick(TObject *Sender);
  void ListBox1ENClick(TObject *Sender);
  void ListBox2Click(TObject *Sender);
  void ListBox3CZClick(TObject *Sender);
  void ListBox3ENClick(TObject *Sender);
  void ListBox4Click(TObject *Sender);
  void EInputLeftChange(TObject *Sender);
  void CheckBox1Click(TObject *Sender);
  void ZobrazMemo1Click(TObject *Sender);
  void ZobrazMemo2Click(TObject *Sender);
  void RadioButton1Click(TObject *Sender);
  void RadioButton3Click(TObject *Sender);
  void Timer1Timer(TObject *Sender);
  void Exit1Click(TObject *Sender);
  void About1Click(TObject *Sender);
  void Konec1Click(TObject *Sender);
  void Oprogramu1Click(TObject *Sender);

  // Czech is the language while RadioButton1 is checked.
  bool CzechChosen() const;

private:
  void CreateControls();
  // The controls' names for screen readers in the current language, made of
  // the captions ApplyLanguage has just set; so a switch renames them too.
  void NameControls();
  void ConnectEvents();
  void ShowAboutWindow();
};

extern TForm1 *Form1;

// The file names looked for beside the executable.
inline constexpr const char *UnitDatabaseFileName = "Zirudizi.dbf";
inline constexpr const char *EnglishMarkerFileName = "English.ini";

// True when Path names something that exists and is not a directory, links
// followed.
bool FileExists(const std::string &Path);
// True when the user may open Path for writing.
bool FileWritable(const std::string &Path);
