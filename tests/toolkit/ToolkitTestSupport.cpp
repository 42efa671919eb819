#include "ToolkitTestSupport.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

TApplication &TestApplication() {
  static int Argc = 1;
  static char Name[] = "test_toolkit";
  static char *Argv[] = {Name, nullptr};
  static TApplication *App = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new TApplication(Argc, Argv); // lives to the end of the process
  }();
  return *App;
}

TMessageRecorder::TMessageRecorder() {
  FPrevious = SetMessageBoxService([this](const std::string &Text, const std::string &Caption, int Flags) {
    Shown.push_back({Text, Caption, Flags});
    return IDOK;
  });
}

TMessageRecorder::~TMessageRecorder() { SetMessageBoxService(std::move(FPrevious)); }

TBeepRecorder::TBeepRecorder() {
  FPrevious = SetBeepSink([this](int Type) { Beeps.push_back(Type); });
}

TBeepRecorder::~TBeepRecorder() { SetBeepSink(std::move(FPrevious)); }

TTestForm::TTestForm(int ClientWidth, int ClientHeight) : TForm(&TestApplication()) {
  SetClientSize(ClientWidth, ClientHeight);
}

void Settle() {
  for (int I = 0; I < 3; ++I)
    QApplication::processEvents();
}
