// The main window's start-up, the wiring of its events and the end of the
// program.
#include "app/Unit1.h"

#include "about/Unit2.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TForm1 *Form1 = nullptr;

bool FileExists(const std::string &Path) {
  struct stat Info;
  return !Path.empty() && ::stat(Path.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
}

bool FileWritable(const std::string &Path) {
  // An open for writing asks what the user may do with this very file,
  // read-only media and access lists included; nothing is written.
  const int Fd = ::open(Path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (Fd < 0)
    return false;
  ::close(Fd);
  return true;
}

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  CreateControls();
  ConnectEvents();
}

// The controls go with the form; the table closes its file with the window.
TForm1::~TForm1() = default;

void TForm1::ConnectEvents() {
  const auto Handler = [this](void (TForm1::*Method)(TObject *)) {
    return [this, Method](TObject *Sender) { (this->*Method)(Sender); };
  };
  OnCreate = Handler(&TForm1::FormCreate);
  ComboBox1CZ->OnChange = Handler(&TForm1::ComboBox1CZChange);
  ComboBox1EN->OnChange = Handler(&TForm1::ComboBox1ENChange);
  ListBox1CZ->OnClick = Handler(&TForm1::ListBox1CZClick);
  ListBox1EN->OnClick = Handler(&TForm1::ListBox1ENClick);
  ListBox2->OnClick = Handler(&TForm1::ListBox2Click);
  ListBox3CZ->OnClick = Handler(&TForm1::ListBox3CZClick);
  ListBox3EN->OnClick = Handler(&TForm1::ListBox3ENClick);
  ListBox4->OnClick = Handler(&TForm1::ListBox4Click);
  EInputLeft->OnChange = Handler(&TForm1::EInputLeftChange);
  CheckBox1->OnClick = Handler(&TForm1::CheckBox1Click);
  ZobrazMemo1->OnClick = Handler(&TForm1::ZobrazMemo1Click);
  ZobrazMemo2->OnClick = Handler(&TForm1::ZobrazMemo2Click);
  RadioButton1->OnClick = Handler(&TForm1::RadioButton1Click);
  RadioButton2->OnClick = Handler(&TForm1::RadioButton1Click);
  RadioButton3->OnClick = Handler(&TForm1::RadioButton3Click);
  RadioButton4->OnClick = Handler(&TForm1::RadioButton3Click);
  RadioButton5->OnClick = Handler(&TForm1::RadioButton3Click);
  RadioButton6->OnClick = Handler(&TForm1::RadioButton3Click);
  Timer1->OnTimer = Handler(&TForm1::Timer1Timer);
  Exit1->OnClick = Handler(&TForm1::Exit1Click);
  About1->OnClick = Handler(&TForm1::About1Click);
  Konec1->OnClick = Handler(&TForm1::Konec1Click);
  Oprogramu1->OnClick = Handler(&TForm1::Oprogramu1Click);
}

void TForm1::FormCreate(TObject *) {
  LTime->SetCaption("");
  // Beside the executable, never in the current directory. Where the system
  // does not tell where the executable lies, nothing is found.
  const std::string Dir = ExeDir();
  TTabulkadat->SetFileName(Dir.empty() ? std::string() : Dir + UnitDatabaseFileName);
  if (!Dir.empty() && FileExists(Dir + EnglishMarkerFileName))
    RadioButton2->SetChecked(true); // its click applies the language at once
  ApplyLanguage();
  ComboBox1CZ->Clear();
  ComboBox1EN->Clear();
  // The window never changes a record: a table that may be read but not
  // written (a system-wide install, a read-only medium) is opened for
  // reading only. One that cannot be read at all is still not found.
  TTabulkadat->SetReadOnly(!FileWritable(TTabulkadat->FileName()));
  TTabulkadat->Open();
  CollectCategories();
  FillUnitLists();
  Recalculate();
}

bool TForm1::CzechChosen() const { return RadioButton1->Checked(); }

void TForm1::Exit1Click(TObject *) { Application->Terminate(); }
void TForm1::Konec1Click(TObject *) { Application->Terminate(); }
void TForm1::About1Click(TObject *) { ShowAboutWindow(); }
void TForm1::Oprogramu1Click(TObject *) { ShowAboutWindow(); }

void TForm1::ShowAboutWindow() {
  if (!Form2)
    return;
  // The About window reads the language and the unit count when it opens.
  Form2->CzechLanguage = [this] { return CzechChosen(); };
  Form2->UnitCount = [this] { return UnitCount; };
  Form2->ShowModal();
}
