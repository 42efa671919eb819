// Drop-down lists of the list-only kind: no selection of their own making,
// the shown text, and the change event on the user's choice only.
#include "ToolkitTestSupport.h"

#include "rtl/CodePage1250.h"
#include "toolkit/ComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ComboBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestApplication();
    Form = std::make_unique<TTestForm>();
    Box = new TComboBox(Form.get());
    Box->SetBounds(8, 8, 225, 21);
    Box->OnChange = [this](TObject *Sender) {
      EXPECT_EQ(Sender, Box);
      Changes.push_back(Box->ItemIndex());
    };
    for (const char *Utf8 : {"Délka", "Hmotnost", "Čas", "Teplota"})
      Box->Items().Add(W1250(Utf8));
  }

  QComboBox *Qt() const { return static_cast<QComboBox *>(Box->Widget()); }

  std::unique_ptr<TTestForm> Form;
  TComboBox *Box = nullptr;
  std::vector<int> Changes;
};

TEST_F(ComboBoxTest, ProgramSettingsSelectAndShowWithoutAChange) {
  EXPECT_EQ(Box->ItemIndex(), -1) << "adding entries selects none";
  EXPECT_EQ(Box->Text(), "");
  EXPECT_EQ(Qt()->currentText(), QString());

  Box->SetItemIndex(2);
  EXPECT_EQ(Box->Text(), W1250("Čas"));
  EXPECT_EQ(Qt()->currentText(), QStringLiteral("Čas"));
  Box->SetItemIndex(9);
  EXPECT_EQ(Box->ItemIndex(), -1);
  EXPECT_EQ(Box->Text(), "");
  EXPECT_EQ(Box->Items().IndexOf(W1250("čAS")), 2);

  Box->SetItemIndex(1);
  Box->Clear();
  EXPECT_EQ(Box->ItemIndex(), -1);
  EXPECT_EQ(Box->Text(), "");
  EXPECT_EQ(Qt()->count(), 0);
  Box->Items().Add("x");
  EXPECT_EQ(Box->ItemIndex(), -1);
  {
    const TStringsUpdate Batch{&Box->Items()};
    Box->Items().Add("y");
    Box->Items().Add("z");
    EXPECT_EQ(Qt()->count(), 1) << "appends of an update arrive at its end";
  }
  EXPECT_EQ(Qt()->count(), 3);
  EXPECT_EQ(Qt()->itemText(2), QStringLiteral("z"));
  EXPECT_EQ(Box->ItemIndex(), -1) << "nor does a batch of entries select one";
  EXPECT_TRUE(Changes.empty());
}

TEST_F(ComboBoxTest, TheUserChoiceRaisesTheChange) {
  Form->Show();
  Settle();
  Box->SelectItem(1);
  Box->SelectItem(1); // picking the entry already selected counts too
  Box->SelectItem(7); // no such entry
  EXPECT_EQ(Changes, (std::vector<int>{1, 1}));

  Changes.clear();
  Box->SetFocus();
  Box->KeyDown(VK_DOWN);
  QTest::keyClick(Qt(), ::Qt::Key_Down);
  QTest::keyClick(Qt(), ::Qt::Key_Down); // already the last entry
  QTest::keyClick(Qt(), ::Qt::Key_D);
  EXPECT_EQ(Changes, (std::vector<int>{2, 3, 0}));
  EXPECT_EQ(Box->Text(), W1250("Délka"));
}

TEST_F(ComboBoxTest, ChoosingFromTheDroppedDownListRaisesTheChange) {
  Box->SetItemHeight(13);
  Form->Show();
  Settle();
  Qt()->showPopup();
  QAbstractItemView *View = Qt()->view();
  ASSERT_TRUE(View->isVisible());
  EXPECT_EQ(View->visualRect(View->model()->index(1, 0)).height(), 13);
  const QPoint Where = View->visualRect(View->model()->index(3, 0)).center();
  QTest::mouseClick(View->viewport(), ::Qt::LeftButton, {}, Where);
  Settle();
  EXPECT_EQ(Changes, std::vector<int>{3});
  EXPECT_EQ(Box->Text(), W1250("Teplota"));
}

} // namespace

namespace {

void Wheel(QWidget *Widget, int Notches) {
  const QPoint At = Widget->rect().center();
  QWheelEvent Event(At, Widget->mapToGlobal(At), QPoint(), QPoint(0, -120 * Notches), ::Qt::NoButton,
                    ::Qt::NoModifier, ::Qt::NoScrollPhase, false);
  QApplication::sendEvent(Widget, &Event);
}

} // namespace

TEST_F(ComboBoxTest, TheWheelChangesOnlyTheBoxThatHasTheFocus) {
  auto *Other = new TComboBox(Form.get());
  Other->SetBounds(8, 40, 225, 21);
  Other->Items().Add("x");
  Box->SetItemIndex(0);
  Form->Show();
  Settle();
  Other->SetFocus();
  Settle();
  ASSERT_FALSE(Qt()->hasFocus());
  Wheel(Qt(), 1);
  EXPECT_EQ(Box->ItemIndex(), 0);
  EXPECT_TRUE(Changes.empty());
  EXPECT_FALSE(Qt()->hasFocus()); // the wheel gives no focus either

  Box->SetFocus();
  Settle();
  ASSERT_TRUE(Qt()->hasFocus());
  Wheel(Qt(), 1);
  EXPECT_EQ(Box->ItemIndex(), 1);
  EXPECT_EQ(Changes, (std::vector<int>{1}));
}
