// Renders the main window and the About window, in Czech and in English, to
// PNG files with QWidget::grab(), for the documentation:
//
//   kolvena_pictures KOLVENA_EXECUTABLE OUTPUT_DIRECTORY
//
// The windows read the unit database beside KOLVENA_EXECUTABLE, as the
// program does. The regional settings are those of cs_CZ and en_US, the
// clock shows 9:05:07 and the memory figures are fixed, so that the
// pictures change only when the windows do.
#include "about/Unit2.h"
#include "app/Unit1.h"
#include "rtl/Clock.h"
#include "rtl/CodePage1250.h"
#include "toolkit/Toolkit.h"

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

bool Failed = false;

void Save(QWidget *Window, const std::string &Path) {
  QApplication::processEvents();
  const QPixmap Picture = Window->grab();
  if (Picture.isNull() || !Picture.save(QString::fromStdString(Path), "PNG")) {
    std::fprintf(stderr, "kolvena_pictures: cannot write %s\n", Path.c_str());
    Failed = true;
    return;
  }
  std::printf("%s (%dx%d)\n", Path.c_str(), Picture.width(), Picture.height());
}

// Selects the entry Name (Windows-1250) of List as the user would.
void ClickEntry(TListBox *List, const std::string &Name) {
  const int Index = List->Items().IndexOf(Name);
  if (Index < 0) {
    std::fprintf(stderr, "kolvena_pictures: no entry %s\n", Win1250ToUtf8(Name).c_str());
    Failed = true;
    return;
  }
  List->ClickItem(Index);
}

void SaveAbout(TMenuItem *Item, const std::string &Path) {
  QTimer Grab;
  Grab.setSingleShot(true);
  QObject::connect(&Grab, &QTimer::timeout, [&] {
    Save(Form2->Widget(), Path);
    Form2->BExitAbout->Click();
  });
  Grab.start(0);
  Item->Click();
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kolvena_pictures KOLVENA_EXECUTABLE OUTPUT_DIRECTORY\n");
    return 2;
  }
  const std::string Exe = argv[1];
  const std::string Out = std::string(argv[2]) + "/";
  int QtArgc = 1;
  char *QtArgv[] = {argv[0], nullptr};
  TApplication Program(QtArgc, QtArgv);

  SetExeNameSource([Exe] { return Exe; });
  SetMessageBoxService([](const std::string &Text, const std::string &, int) {
    std::fprintf(stderr, "kolvena_pictures: the program reported: %s\n", Win1250ToUtf8(Text).c_str());
    Failed = true;
    return IDOK;
  });
  SetClockSource([] { return TLocalDateTime{2001, 12, 26, 9, 5, 7, 0}; });
  SetMemoryStatusSource([] { return TMemoryStatus{8ULL << 30, 23}; });
  bool Czech = true;
  SetRegionalSettingsSource([&Czech] { return FormatSettingsFromLocale(QLocale(Czech ? "cs_CZ" : "en_US")); });
  Program.UpdateFormatSettings();

  Program.CreateForm(Form1);
  Program.CreateForm(Form2);
  if (Failed)
    return 1;
  TForm1 &F = *Form1;
  F.Show();
  F.Timer1->Fire();
  // A conversion with something to read: from metres to feet, 2.5 of them,
  // with the source unit's comment shown.
  ClickEntry(F.ListBox3CZ, W1250("stopa"));
  F.EInputLeft->SetText("2,5");
  F.ZobrazMemo1->Click();
  Save(F.Widget(), Out + "main-cs.png");
  SaveAbout(F.Oprogramu1, Out + "about-cs.png");

  Czech = false;
  Program.UpdateFormatSettings();
  F.RadioButton2->Click();
  // A switch does not recompute; the input typed anew shows the result
  // under the English settings.
  F.EInputLeft->SetText("");
  F.EInputLeft->SetText("2.5");
  F.Timer1->Fire();
  Save(F.Widget(), Out + "main-en.png");
  SaveAbout(F.About1, Out + "about-en.png");
  return Failed ? 1 : 0;
}
