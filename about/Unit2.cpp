#include "about/Unit2.h"

#include "about/AboutFigures.h"
#include "toolkit/Placement.h"
#include "rtl/CodePage1250.h"
#include "rtl/Wording.h"
#include "rtl/NumberText.h"

TForm2 *Form2 = nullptr;

const char *const AboutVersionText = "1.8  32bit (26.12.2001)";
// This project's own placeholders: no person and no company is named.
const char *const AboutMakerNotice = "(c) The Kolvena project";
const char *const AboutEmail = "kolvena@example.org";
const char *const AboutHomePage = "https://kolvena.example.org/";

namespace {

// The client area that the classic 362 x 295 dialog window leaves.
constexpr int AboutClientWidth = 356;
constexpr int AboutClientHeight = 270;


constexpr TWording WindowCaption = {"O programu Kolvena", "About Kolvena"};
constexpr TWording Description = {"Převáděč jednotek navzájem.     Verze ",
                                  "Kolvena unit in return.     Version "};
constexpr TWording ContactCaption = {"Náměty na zlepšení zasílejte na adresu: ",
                                     "Motives on innovation send to adress: "};
constexpr TWording HomePagePrefix = {"Domácí stránka: ", "Home page: "};
constexpr TWording UnitCountCaption = {"Počet jednotek v databázi:", "Units count in database:"};
constexpr TWording MemoryCaption = {"Fyzicky dostupná paměť pro Windows:",
                                    "Physical Memory Available to Windows:"};
constexpr TWording LoadCaption = {"Užívaná paměť:", "Memory in Use:"};

} // namespace

TForm2::TForm2(TComponent *AOwner) : TForm(AOwner) {
  SetName("Form2");
  SetClientSize(AboutClientWidth, AboutClientHeight);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);

  StaticText1 = PlaceCaptioned<TStaticText>(this, "StaticText1", 32, 15);
  StaticText2 = PlaceCaptioned<TStaticText>(this, "StaticText2", 32, 30);
  StaticText3 = PlaceCaptioned<TStaticText>(this, "StaticText3", 32, 45);
  StaticText4 = PlaceCaptioned<TStaticText>(this, "StaticText4", 224, 44);
  StaticText5 = PlaceCaptioned<TStaticText>(this, "StaticText5", 32, 60);
  StaticText6 = PlaceCaptioned<TStaticText>(this, "StaticText6", 32, 80);
  StaticText6->Font().SetBold(true);
  StaticText6->SetCaption("Freeware");
  Label3 = PlaceCaptioned<TLabel>(this, "Label3", 32, 136);
  LPocetUnits = PlaceCaptioned<TLabel>(this, "LPocetUnits", 224, 136);
  Label1 = PlaceCaptioned<TLabel>(this, "Label1", 32, 150);
  LPhysMem = PlaceCaptioned<TLabel>(this, "LPhysMem", 224, 150);
  Label2 = PlaceCaptioned<TLabel>(this, "Label2", 32, 164);
  LFreeRes = PlaceCaptioned<TLabel>(this, "LFreeRes", 224, 164);
  BExitAbout = Place<TButton>(this, "BExitAbout", 136, 232, 73, 25);
  BExitAbout->SetCaption("OK");
  BExitAbout->SetCancel(true); // Escape closes the window, as Enter does

  OnActivate = [this](TObject *Sender) { FormActivate(Sender); };
  BExitAbout->OnClick = [this](TObject *Sender) { BExitAboutClick(Sender); };
}

void TForm2::FormActivate(TObject *) {
  const TMemoryStatus Status = GlobalMemoryStatus();
  LPhysMem->SetCaption(FormatKilobytes(Status.TotalPhys, Application->FormatSettings().ThousandSeparator));
  LFreeRes->SetCaption(FormatMemoryLoad(Status.MemoryLoad));
  LPocetUnits->SetCaption(IntToStr(UnitCount ? UnitCount() : 0));
  StaticText2->SetCaption(AboutMakerNotice);
  StaticText4->SetCaption(AboutEmail);

  const bool Czech = CzechLanguage ? CzechLanguage() : true;
  const auto Text = [Czech](const TWording &Wording) { return Wording.In(Czech); };
  SetCaption(Text(WindowCaption));
  StaticText1->SetCaption(Text(Description) + AboutVersionText);
  StaticText3->SetCaption(Text(ContactCaption));
  StaticText5->SetCaption(Text(HomePagePrefix) + AboutHomePage);
  Label3->SetCaption(Text(UnitCountCaption));
  Label1->SetCaption(Text(MemoryCaption));
  Label2->SetCaption(Text(LoadCaption));
}

void TForm2::BExitAboutClick(TObject *) { Close(); }
