// TForm2: the About window. A small modal window that names the program and
// its version and shows three live figures: the number of units in the unit
// database, the total physical memory and the memory load. It is created
// hidden after the main window and lives for the whole run; each opening
// sets all its texts and figures anew (FormActivate), in the language of the
// main window at that moment. The main window supplies the language and the
// unit count through CzechLanguage and UnitCount; the memory figures come
// from the toolkit's memory status, the separators from the regional
// settings.
#pragma once

#include "toolkit/Toolkit.h"

#include <cstdint>
#include <functional>

class TForm2 : public TForm {
public:
  explicit TForm2(TComponent *AOwner);

  TStaticText *StaticText1; // description and version line
  TStaticText *StaticText2; // the maker's notice
  TStaticText *StaticText3; // caption before the contact address
  TStaticText *StaticText4; // contact e-mail address
  TStaticText *StaticText5; // home page line
  TStaticText *StaticText6; // freeware note
  TLabel *Label3;
  TLabel *LPocetUnits;
  TLabel *Label1;
  TLabel *LPhysMem;
  TLabel *Label2;
  TLabel *LFreeRes;
  TButton *BExitAbout;

  // What the window reads from the main window on each opening; Czech and
  // 0 units while unset.
  std::function<bool()> CzechLanguage;
  std::function<int32_t()> UnitCount;

  void FormActivate(TObject *Sender);
  void BExitAboutClick(TObject *Sender);
};

extern TForm2 *Form2;

// The texts that are the same in both languages.
extern const char *const AboutVersionText;
extern const char *const AboutMakerNotice;
extern const char *const AboutEmail;
extern const char *const AboutHomePage;
