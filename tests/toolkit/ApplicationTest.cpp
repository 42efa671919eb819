// The application object: the exception report (text, icon, button, title),
// a failing start-up shown before the window, the message loop and modal
// showing.
#include "ToolkitTestSupport.h"

#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"
#include "toolkit/Button.h"
#include "toolkit/ExeName.h"
#include "toolkit/Menus.h"
#include "toolkit/Timer.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ExceptionReportTest, FullStopIsAddedAfterCharactersThatSortAfterIt) {
  struct {
    const char *Message;
    const char *Shown;
  } const Cases[] = {
      {"Table not found !", "Table not found !"},
      {"Bad format !", "Bad format !"},
      {"List index out of bounds (-1)", "List index out of bounds (-1)"},
      {"TTabulkadat: Field 'Mult' not found", "TTabulkadat: Field 'Mult' not found."},
      {"Floating point division by zero", "Floating point division by zero."},
      {"Ends in a digit 5", "Ends in a digit 5."},
      {"Already ends.", "Already ends."},
      {"Ends in a slash/", "Ends in a slash/."},
      {"Ends in a comma,", "Ends in a comma,"},
      {"Ends in a hyphen-", "Ends in a hyphen-"},
      {"", ""},
  };
  for (const auto &C : Cases)
    EXPECT_EQ(ExceptionReportText(C.Message), C.Shown) << C.Message;
  // Letters of the upper half of the code page sort after "." as well.
  EXPECT_EQ(ExceptionReportText(W1250("Chybné číslo ř")), W1250("Chybné číslo ř."));
}

TEST(ExceptionReportTest, TitleIsTheExecutablesNameInLowerCaseButTheFirstLetter) {
  struct {
    const char *Path;
    const char *Title;
  } const Cases[] = {
      {"/usr/lib/kolvena/kolvena", "Kolvena"},
      {"/opt/KOLVENA.EXE", "Kolvena"},
      {"/a.b/c/Test_Toolkit", "Test_toolkit"},
      {"/home/u/bin/převod.bin", "Převod"},
      {"/home/u/bin/čas", "Čas"},
      {"kolvena", "Kolvena"},
      {"/x/.hidden", ""},
  };
  for (const auto &C : Cases)
    EXPECT_EQ(TitleFromExeName(C.Path), W1250(C.Title)) << C.Path;
}

TEST(ExceptionReportTest, WhatLeavesAHandlerIsShownWithAnErrorIconAndOneButton) {
  TApplication &App = TestApplication();
  TMessageRecorder Messages;
  const auto PreviousExe = SetExeNameSource([] { return std::string("/opt/kolvena/kolvena"); });
  CallEvent([](TObject *) { throw EDatabaseError("TTabulkadat: Cannot perform this operation on a closed dataset"); },
            &App);
  CallEvent([](TObject *) { throw std::runtime_error("not one of ours"); }, &App);
  CallEvent([](TObject *) { throw EAbort("silent"); }, &App);
  CallEvent([](TObject *) { throw 42; }, &App);
  CallEvent(TNotifyEvent(), &App); // no handler: nothing
  SetExeNameSource(PreviousExe);

  ASSERT_EQ(Messages.Shown.size(), 3u);
  EXPECT_EQ(Messages.Shown[0].Text, "TTabulkadat: Cannot perform this operation on a closed dataset.");
  EXPECT_EQ(Messages.Shown[1].Text, "not one of ours.");
  EXPECT_EQ(Messages.Shown[2].Text, "Unknown exception.");
  for (const auto &M : Messages.Shown) {
    EXPECT_EQ(M.Caption, "Kolvena");
    EXPECT_EQ(M.Flags, MB_OK | MB_ICONERROR);
  }
}

class FailingForm : public TForm {
public:
  explicit FailingForm(TComponent *Owner) : TForm(Owner) {
    SetClientSize(200, 100);
    Step = new TButton(this);
    OnCreate = [this](TObject *) {
      Step->SetCaption("reached");
      throw EDatabaseError("Table not found !");
      Step->SetCaption("not reached");
    };
  }
  TButton *Step;
};

TEST(ApplicationTest, AFailingStartUpIsShownBeforeTheWindowAndTheRunGoesOn) {
  TApplication &App = TestApplication();
  std::vector<std::string> Seen;
  const auto Previous = SetMessageBoxService([&](const std::string &Text, const std::string &, int) {
    const TForm *Main = App.MainForm();
    Seen.push_back(Text + (Main && Main->Visible() ? " (window shown)" : " (window not shown)"));
    return IDOK;
  });
  FailingForm *Form = nullptr;
  ASSERT_EQ(App.MainForm(), nullptr);
  App.CreateForm(Form);
  EXPECT_EQ(App.MainForm(), Form);
  EXPECT_EQ(Form->Step->Caption(), "reached") << "what was done before the failure stays";

  // The run: the window shows, a timer ends it as the menu's Exit would.
  bool ShownDuringRun = false;
  auto *Quit = new TTimer(Form);
  Quit->SetInterval(10);
  Quit->OnTimer = [&](TObject *) {
    ShownDuringRun = Form->Visible();
    App.Terminate();
  };
  App.Run();
  SetMessageBoxService(Previous);
  EXPECT_EQ(Seen, std::vector<std::string>{"Table not found ! (window not shown)"});
  EXPECT_TRUE(ShownDuringRun);
  delete Form;
  EXPECT_EQ(App.MainForm(), nullptr);
}

TEST(ApplicationTest, ShowModalRunsUntilAButtonSetsTheResultAndTimersTickMeanwhile) {
  TestApplication();
  TTestForm Dialog(362, 295);
  Dialog.SetPosition(poScreenCenter);
  auto *Ok = new TButton(&Dialog);
  Ok->SetBounds(136, 232, 73, 25);
  Ok->SetModalResult(mrOk);
  int Ticks = 0;
  auto *Ticker = new TTimer(&Dialog);
  Ticker->SetInterval(5);
  Ticker->OnTimer = [&](TObject *) {
    if (++Ticks == 3) {
      EXPECT_TRUE(Dialog.Modal());
      Dialog.KeyDown(VK_RETURN); // the focused OK button
    }
  };
  EXPECT_EQ(Dialog.ShowModal(), mrOk);
  EXPECT_GE(Ticks, 3);
  EXPECT_FALSE(Dialog.Visible());
  EXPECT_FALSE(Dialog.Modal());
}

TEST(MenuTest, TwoMenusExchangeOnOneBarWithTheirAccessKeys) {
  TestApplication();
  TTestForm Form(612, 377);
  auto *Cz = new TMainMenu(&Form);
  auto *Konec = new TMenuItem(Cz);
  Konec->SetCaption("&Konec");
  auto *About = new TMenuItem(Cz);
  About->SetCaption(W1250("O progr&amu"));
  auto *En = new TMainMenu(&Form);
  auto *Exit = new TMenuItem(En);
  Exit->SetCaption("E&xit");
  std::string Log;
  Konec->OnClick = [&](TObject *) { Log += "Konec "; };
  About->OnClick = [&](TObject *) { Log += "O programu "; };
  Exit->OnClick = [&](TObject *) { Log += "Exit "; };

  Form.SetMenu(Cz);
  Form.Show();
  Form.Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.Widget()));
  EXPECT_EQ(Form.ClientHeight(), 377) << "the bar does not take from the client area";
  Form.KeyDown('A', ssAlt);
  Form.KeyDown('X', ssAlt); // not on this bar
  Form.SetMenu(En);
  Form.KeyDown('X', ssAlt);
  Form.KeyDown('K', ssAlt); // no longer on the bar
  Konec->Click();
  QTest::qWait(150); // the bar lets go of the pressed command
  EXPECT_EQ(Log, "O programu Exit Konec ");
  ASSERT_EQ(Form.MenuBar()->actions().size(), 1);
  EXPECT_EQ(Form.MenuBar()->actions()[0]->text(), QStringLiteral("E&xit"));
}

} // namespace
