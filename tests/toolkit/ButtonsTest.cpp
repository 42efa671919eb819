// Radio buttons grouped by their parent, check boxes, push buttons and the
// tab order over them.
#include "ToolkitTestSupport.h"

#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"
#include "toolkit/Button.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Edit.h"
#include "toolkit/GroupBox.h"
#include "toolkit/ListBox.h"
#include "toolkit/RadioButton.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

class RadioButtonTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestApplication();
    Form = std::make_unique<TTestForm>(620, 400);
    const auto Make = [this](TWinControl *Parent, const char *Name, int Top) {
      auto *R = new TRadioButton(Parent);
      R->SetName(Name);
      R->SetCaption(Name);
      R->SetBounds(8, Top, 89, 17);
      R->OnClick = [this, R](TObject *Sender) {
        EXPECT_EQ(Sender, R);
        Log += R->Name() + " ";
      };
      return R;
    };
    Czech = Make(Form.get(), "Czech", 16);
    English = Make(Form.get(), "English", 40);
    Group = new TGroupBox(Form.get());
    Group->SetBounds(200, 16, 105, 113);
    Normal = Make(Group, "Normal", 16);
    Fraction = Make(Group, "Fraction", 88);
  }

  std::string State() const {
    std::string S;
    for (const TRadioButton *R : {Czech, English, Normal, Fraction})
      S += R->Checked() ? '1' : '0';
    return S;
  }

  std::unique_ptr<TTestForm> Form;
  TRadioButton *Czech, *English, *Normal, *Fraction;
  TGroupBox *Group;
  std::string Log;
};

TEST_F(RadioButtonTest, CheckingClearsOnlyTheSameParentsButtonsAndRaisesTheClick) {
  struct {
    const char *Step;
    std::function<void()> Do;
    const char *WantState;
    const char *WantLog;
  } const Steps[] = {
      {"program checks", [&] { Czech->SetChecked(true); }, "1000", "Czech "},
      {"program checks in the group", [&] { Normal->SetChecked(true); }, "1010", "Normal "},
      {"program checks the other", [&] { English->SetChecked(true); }, "0110", "English "},
      {"program checks the checked one", [&] { English->SetChecked(true); }, "0110", ""},
      {"user clicks", [&] { Fraction->Click(); }, "0101", "Fraction "},
      {"user clicks the checked one", [&] { Fraction->Click(); }, "0101", ""},
      {"program unchecks: no click", [&] { Fraction->SetChecked(false); }, "0100", ""},
  };
  Form->Show();
  Settle();
  for (const auto &S : Steps) {
    SCOPED_TRACE(S.Step);
    Log.clear();
    S.Do();
    EXPECT_EQ(State(), S.WantState);
    EXPECT_EQ(Log, S.WantLog);
    for (const TRadioButton *R : {Czech, English, Normal, Fraction}) // Qt shows the same
      EXPECT_EQ(static_cast<QRadioButton *>(R->Widget())->isChecked(), R->Checked()) << R->Name();
  }
}

TEST_F(RadioButtonTest, RealMouseAndAccessKeyCheck) {
  Czech->SetChecked(true);
  English->SetCaption("&English");
  Form->Show();
  Settle();
  Form->Widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Widget()));
  Log.clear();
  QTest::mouseClick(Normal->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
  QTest::mouseClick(Normal->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
  QTest::keyClick(Form->Widget(), Qt::Key_E, Qt::AltModifier);
  QTRY_COMPARE(State(), std::string("0110"));
  EXPECT_EQ(Log, "Normal English ");
}

TEST_F(RadioButtonTest, OnTheProgramsPathTheClicksExceptionReachesTheCaller) {
  TMessageRecorder Messages;
  English->OnClick = [](TObject *) { throw Exception("from the handler"); };
  EXPECT_THROW(English->SetChecked(true), Exception);
  EXPECT_TRUE(English->Checked());
  English->SetChecked(false);
  EXPECT_TRUE(Messages.Shown.empty());
  English->Click(); // the user's path: reported
  ASSERT_EQ(Messages.Shown.size(), 1u);
  EXPECT_EQ(Messages.Shown[0].Text, "from the handler.");
}

TEST_F(RadioButtonTest, TabOrderPassesHiddenControlsAndUncheckedRadioButtons) {
  auto *Edit = new TEdit(Form.get());
  Edit->SetBounds(8, 200, 100, 21);
  auto *Hidden = new TEdit(Form.get());
  Hidden->SetBounds(8, 230, 100, 21);
  Hidden->Hide();
  auto *Last = new TButton(Form.get());
  Last->SetBounds(8, 260, 75, 25);
  // Form order: Czech, English, Group (Normal, Fraction), Edit, Hidden, Last.
  Edit->SetTabOrder(0);
  Czech->SetChecked(true);
  Fraction->SetChecked(true);
  Form->Show();
  Settle();
  Edit->SetFocus();
  std::vector<TWinControl *> Seen;
  const std::map<QWidget *, TWinControl *> ByWidget = {
      {Edit->Widget(), Edit},       {Czech->Widget(), Czech},       {English->Widget(), English},
      {Normal->Widget(), Normal},   {Fraction->Widget(), Fraction}, {Hidden->Widget(), Hidden},
      {Last->Widget(), Last}};
  for (int I = 0; I < 4; ++I) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const auto Found = ByWidget.find(QApplication::focusWidget());
    Seen.push_back(Found == ByWidget.end() ? nullptr : Found->second);
  }
  EXPECT_EQ(Seen, (std::vector<TWinControl *>{Czech, Fraction, Last, Edit}));
}

TEST(CheckBoxTest, ClickTogglesAndRaisesTheClickAlsoForTheProgram) {
  TestApplication();
  TTestForm Form;
  auto *Box = new TCheckBox(&Form);
  Box->SetBounds(8, 8, 161, 17);
  Box->SetCaption(W1250("Zobrazit i staré jednotky"));
  std::vector<bool> Seen;
  Box->OnClick = [&](TObject *) { Seen.push_back(Box->Checked()); };
  Form.Show();
  Settle();
  Box->Click();
  QTest::mouseClick(Box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
  Box->SetChecked(true);
  Box->SetChecked(true);
  Box->Widget()->setFocus();
  QTest::keyClick(Box->Widget(), Qt::Key_Space);
  EXPECT_EQ(Seen, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(Box->Checked());
}

TEST(ButtonTest, EnterAndSpacePressTheFocusedButton) {
  TestApplication();
  TTestForm Form;
  auto *Ok = new TButton(&Form);
  Ok->SetBounds(136, 232, 73, 25);
  Ok->SetCaption("OK");
  int Clicks = 0;
  Ok->OnClick = [&](TObject *) { ++Clicks; };
  Form.Show();
  Settle();
  EXPECT_TRUE(Ok->Focused()) << "the only control that takes the focus has it";
  Form.KeyDown(VK_RETURN);
  Form.KeyDown(VK_SPACE);
  Ok->Click();
  EXPECT_EQ(Clicks, 3);
}

TEST(ButtonTest, EnterAnywherePressesTheDefaultButtonAndEscapeTheCancelButton) {
  TestApplication();
  TTestForm Form;
  auto *Input = new TEdit(&Form);
  Input->SetBounds(8, 8, 120, 21);
  std::string Log;
  const auto Make = [&](const char *Caption, int Left, int Result) {
    auto *B = new TButton(&Form);
    B->SetBounds(Left, 232, 73, 25);
    B->SetCaption(Caption);
    B->SetModalResult(Result);
    B->OnClick = [&Log, Caption](TObject *) { Log += std::string(Caption) + " "; };
    return B;
  };
  TButton *Ok = Make("OK", 136, mrOk);
  TButton *Cancel = Make("Cancel", 216, mrCancel);
  Form.Show();
  Settle();
  // Neither key does anything before a button is the form's default or cancel one.
  Input->SetFocus();
  QTest::keyClick(Input->Widget(), Qt::Key_Return);
  QTest::keyClick(Input->Widget(), Qt::Key_Escape);
  EXPECT_EQ(Log, "");
  Ok->SetDefault(true);
  Cancel->SetCancel(true);
  QTest::keyClick(Input->Widget(), Qt::Key_Escape);
  EXPECT_EQ(Form.ModalResult(), mrCancel);
  QTest::keyClick(Input->Widget(), Qt::Key_Return);
  EXPECT_EQ(Form.ModalResult(), mrOk);
  Form.KeyDown(VK_ESCAPE); // the program's key, too
  EXPECT_EQ(Log, "Cancel OK Cancel ");
  // With a modifier Escape is not the cancel key; a hidden cancel button is none.
  QTest::keyClick(Input->Widget(), Qt::Key_Escape, Qt::ShiftModifier);
  Cancel->SetVisible(false);
  QTest::keyClick(Input->Widget(), Qt::Key_Escape);
  EXPECT_EQ(Log, "Cancel OK Cancel ");
}

} // namespace
