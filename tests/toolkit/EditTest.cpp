// Single-line edits: the typed-length limit, the change event on every
// change, read-only, and text that crosses into Qt and back.
#include "ToolkitTestSupport.h"

#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"
#include "toolkit/Edit.h"
#include "toolkit/Memo.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class EditTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestApplication();
    Form = std::make_unique<TTestForm>();
    Edit = new TEdit(Form.get());
    Edit->SetBounds(8, 8, 169, 21);
    Edit->OnChange = [this](TObject *Sender) {
      EXPECT_EQ(Sender, Edit);
      Changes.push_back(Edit->Text());
    };
    Form->Show();
    Settle();
    Edit->SetFocus();
  }

  QLineEdit *Qt() const { return static_cast<QLineEdit *>(Edit->Widget()); }

  std::unique_ptr<TTestForm> Form;
  TEdit *Edit = nullptr;
  std::vector<std::string> Changes;
};

TEST_F(EditTest, EveryChangeOfTheTextRaisesTheChange) {
  Edit->SetText("1");
  Edit->SetText("1"); // the same text again is no change
  Edit->TypeText("23");
  Edit->KeyDown(VK_BACK);
  Edit->KeyDown(VK_HOME);
  Edit->KeyDown(VK_DELETE);
  Edit->SetText("");
  EXPECT_EQ(Changes, (std::vector<std::string>{"1", "12", "123", "12", "2", ""}));
}

TEST_F(EditTest, MaxLengthLimitsWhatIsTypedOrPastedOnly) {
  Edit->SetMaxLength(16);
  Edit->TypeText("12345678901234567");
  EXPECT_EQ(Edit->Text(), "1234567890123456") << "the seventeenth character has no effect";
  EXPECT_EQ(Changes.size(), 16u);

  Edit->SetText("123456789012345678901");
  EXPECT_EQ(Edit->Text(), "123456789012345678901") << "the program's text is not cut";
  Changes.clear();
  Edit->KeyDown(VK_END);
  Edit->KeyPress('x');
  EXPECT_EQ(Edit->Text(), "123456789012345678901") << "nothing more can be typed";
  Edit->KeyDown(VK_BACK);
  EXPECT_EQ(Edit->Text(), "12345678901234567890") << "but deleting works";
  EXPECT_EQ(Changes, std::vector<std::string>{"12345678901234567890"});

  struct {
    const char *Before;
    int SelectFrom, SelectLength;
    const char *Pasted;
    const char *Want;
  } const Pastes[] = {
      {"1234567890", 10, 0, "abcdefghij", "1234567890abcdef"},  // as much as fits
      {"1234567890", 0, 0, "abcdefghij", "abcdef1234567890"},   // also at the start
      {"1234567890123456", 4, 4, "wxyz!", "1234wxyz90123456"},  // over a selection
      {"1234567890123456", 16, 0, "x", "1234567890123456"},     // full: nothing
  };
  for (const auto &P : Pastes) {
    SCOPED_TRACE(P.Before + std::string(" + ") + P.Pasted);
    Edit->SetText(P.Before);
    Qt()->setSelection(P.SelectFrom, P.SelectLength);
    if (P.SelectLength == 0)
      Qt()->setCursorPosition(P.SelectFrom);
    QApplication::clipboard()->setText(QString::fromLatin1(P.Pasted));
    QTest::keyClick(Qt(), ::Qt::Key_V, ::Qt::ControlModifier);
    EXPECT_EQ(Edit->Text(), P.Want);
  }
}

TEST_F(EditTest, CzechTextCrossesIntoQtAndBackUnchanged) {
  const std::string Pangram = W1250("Příliš žluťoučký kůň úpěl ďábelské ódy; ŘÍŠE ŤŮŇ");
  Edit->SetText(Pangram);
  EXPECT_EQ(Qt()->text(), QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy; ŘÍŠE ŤŮŇ"));
  EXPECT_EQ(Edit->Text(), Pangram);

  Edit->SetText("");
  Edit->TypeText(W1250("čř"));
  QTest::sendKeyEvent(QTest::Click, Qt(), ::Qt::Key_unknown, QStringLiteral("ž"), {});
  QTest::sendKeyEvent(QTest::Click, Qt(), ::Qt::Key_unknown, QStringLiteral("€"), {});
  QTest::sendKeyEvent(QTest::Click, Qt(), ::Qt::Key_unknown, QStringLiteral("я"), {}); // not in the code page
  EXPECT_EQ(Edit->Text(), W1250("čřž€?"));
  EXPECT_EQ(Qt()->text(), QStringLiteral("čřž€?")) << "shown as it is held";
}

TEST_F(EditTest, ReadOnlyTakesNoTypingButTheProgramsText) {
  Edit->SetText("42");
  Edit->SetReadOnly(true);
  Changes.clear();
  Edit->TypeText("7");
  Edit->KeyDown(VK_BACK);
  EXPECT_EQ(Edit->Text(), "42");
  Edit->SetText("43");
  EXPECT_EQ(Changes, std::vector<std::string>{"43"});
}

TEST_F(EditTest, AnExceptionInTheChangeIsReportedAndTheTextStays) {
  TMessageRecorder Messages;
  Edit->OnChange = [](TObject *) { throw Exception("Invalid floating point operation"); };
  Edit->TypeText("5");
  Edit->SetText("6");
  EXPECT_EQ(Edit->Text(), "6");
  ASSERT_EQ(Messages.Shown.size(), 2u);
  EXPECT_EQ(Messages.Shown[1].Text, "Invalid floating point operation.");
}

TEST(MemoTest, ReadOnlyTextWithLinesAndAVerticalScrollBar) {
  TestApplication();
  TTestForm Form;
  auto *Memo = new TMemo(&Form);
  Memo->SetBounds(8, 8, 169, 81);
  Memo->SetReadOnly(true);
  Memo->SetScrollBars(ssVertical);
  auto *Qt = static_cast<QPlainTextEdit *>(Memo->Widget());
  Form.Show();
  Settle();

  Memo->SetText(W1250("Sáh:\r\nstará česká míra\rdélky\n"));
  EXPECT_EQ(Qt->toPlainText(), QStringLiteral("Sáh:\nstará česká míra\ndélky\n"));
  EXPECT_EQ(Memo->Text(), W1250("Sáh:\r\nstará česká míra\r\ndélky\r\n"));
  ASSERT_EQ(Memo->Lines().Count(), 3) << "an empty last line is no line";
  EXPECT_EQ(Memo->Lines()[1], W1250("stará česká míra"));

  Memo->Lines().Clear();
  Memo->Lines().Add("one");
  Memo->Lines().Add("two");
  EXPECT_EQ(Memo->Text(), "one\r\ntwo");
  EXPECT_TRUE(Qt->isReadOnly());
  EXPECT_TRUE(Qt->verticalScrollBar()->isVisible());
  Memo->SetFocus();
  Memo->TypeText("x");
  EXPECT_EQ(Memo->Text(), "one\r\ntwo");
}

} // namespace
