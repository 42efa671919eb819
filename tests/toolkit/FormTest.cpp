// Forms and what lies on them: outer size and centring, labels that size to
// their text, hints, and a picture of a form with Czech text.
#include "ToolkitTestSupport.h"

#include "rtl/CodePage1250.h"
#include "tests/support/Fonts.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Hint.h"
#include "toolkit/Label.h"
#include "toolkit/ListBox.h"
#include "toolkit/Memo.h"
#include "toolkit/Menus.h"
#include "toolkit/RadioButton.h"
#include "toolkit/StaticText.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QToolTip>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FormTest, OuterSizeIsKeptAndTheFrameIsCentred) {
  TestApplication();
  for (const bool Outer : {true, false}) {
    SCOPED_TRACE(Outer ? "outer size given" : "client size given");
    TForm Form(&TestApplication());
    auto *Menu = new TMainMenu(&Form);
    (new TMenuItem(Menu))->SetCaption("&Konec");
    Form.SetMenu(Menu);
    if (Outer)
      Form.SetBounds(0, 0, 620, 430);
    else
      Form.SetClientSize(612, 384);
    Form.SetPosition(poScreenCenter);
    Form.Show();
    Settle();
    const QRect Frame = Form.Widget()->frameGeometry();
    if (Outer) {
      EXPECT_EQ(Frame.size(), QSize(620, 430));
      EXPECT_EQ(Form.Width(), 620);
      EXPECT_EQ(Form.Height(), 430);
    } else {
      EXPECT_EQ(Form.ClientWidget()->size(), QSize(612, 384));
      EXPECT_EQ(Form.Width(), Frame.width());
    }
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(Frame.center().x() - Screen.center().x()), 1);
    EXPECT_LE(std::abs(Frame.center().y() - Screen.center().y()), 1);
    EXPECT_EQ(Form.ClientWidget()->height(), Form.ClientHeight());
    EXPECT_EQ(Form.ClientWidget()->mapTo(Form.Widget(), QPoint(0, 0)).y(), Form.MenuBar()->height())
        << "the controls' area begins below the menu bar";
  }
}

TEST(FormTest, OnCreateRunsOnceBeforeTheFirstShowing) {
  TestApplication();
  TTestForm Form;
  int Created = 0;
  bool VisibleAtCreate = true;
  Form.OnCreate = [&](TObject *) {
    ++Created;
    VisibleAtCreate = Form.Visible();
  };
  Form.Show();
  Form.Hide();
  Form.Show();
  EXPECT_EQ(Created, 1);
  EXPECT_FALSE(VisibleAtCreate);
}

TEST(LabelTest, SizesItselfToItsCaption) {
  TestApplication();
  if (!TestFonts::HasLiberationSans())
    GTEST_SKIP() << TestFonts::MissingLiberationSans;
  TTestForm Form;
  auto *Label = new TLabel(&Form);
  Label->SetBounds(16, 0, 5, 5);
  Label->Font().SetName("Arial");
  Label->Font().SetSize(8);
  struct {
    const char *Caption;
    const char *Shown;
  } const Cases[] = {
      {"Převádět z:", "Převádět z:"},
      {"&Kategorie && skupina", "Kategorie & skupina"},
      {"", " "}, // an empty caption keeps the width of a blank
  };
  const QFontMetrics Metrics(Label->Widget()->font());
  EXPECT_EQ(QFontInfo(Label->Widget()->font()).pixelSize(), 11);
  for (const auto &C : Cases) {
    Label->SetCaption(W1250(C.Caption));
    const QString Shown = QString::fromUtf8(C.Shown);
    EXPECT_EQ(static_cast<QLabel *>(Label->Widget())->text(), QString(Shown).trimmed().isEmpty() ? QString() : Shown);
    EXPECT_EQ(Label->Width(), Metrics.horizontalAdvance(Shown)) << C.Caption;
    EXPECT_EQ(Label->Height(), Metrics.height());
    EXPECT_EQ(Label->Left(), 16) << "it grows to the right";
  }
  Label->SetShowAccelChar(false);
  Label->SetCaption("a&b");
  EXPECT_EQ(static_cast<QLabel *>(Label->Widget())->text(), QStringLiteral("a&b"));
}

TEST(LabelTest, TheWindowsDefaultFaceKeepsCaptionsWithinTheLayoutsRoom) {
  // Captions of the layout with the room they have before the next control.
  struct {
    const char *Caption;
    int Room;
  } const Cases[] = {
      {"Náměty na zlepšení zasílejte na adresu: ", 192},
      {"Fyzicky dostupná paměť pro Windows:", 192},
      {"Physical Memory Available to Windows:", 192},
  };
  TestApplication();
  if (!TestFonts::HasLiberationSans())
    GTEST_SKIP() << TestFonts::MissingLiberationSans;
  TTestForm Form;
  EXPECT_EQ(Form.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(Form.Font().PixelSize(), 11);
  auto *Label = new TLabel(&Form);
  for (const auto &C : Cases) {
    Label->SetCaption(W1250(C.Caption));
    EXPECT_LE(Label->Width(), C.Room) << C.Caption;
  }
}

TEST(HintTest, CarriageReturnStartsANewLineAndTextStaysText) {
  struct {
    const char *Hint;
    const char *ToolTip;
  } const Cases[] = {
      {"Jednotka\rpopis", "Jednotka\npopis"},
      {"a\r\nb\nc", "a\nb\nc"},
      {"short|long part", "short"},
      {"<b>not bold</b>", "<p style='white-space:pre'>&lt;b&gt;not bold&lt;/b&gt;</p>"},
  };
  for (const auto &C : Cases)
    EXPECT_EQ(HintToToolTip(W1250(C.Hint)), QString::fromUtf8(C.ToolTip)) << C.Hint;

  TestApplication();
  TTestForm Form;
  auto *Edit = new TEdit(&Form);
  Edit->SetHint(W1250("Zadejte číslo\rnapř. 1,5"));
  EXPECT_TRUE(Edit->Widget()->toolTip().isEmpty()) << "no hint without ShowHint";
  Edit->SetShowHint(true);
  EXPECT_EQ(Edit->Widget()->toolTip(), QStringLiteral("Zadejte číslo\nnapř. 1,5"));

  // Pointing at a list row shows the list's hint.
  auto *List = new TListBox(&Form);
  List->SetBounds(8, 40, 201, 161);
  List->Items().Add("metr");
  List->SetHint(W1250("Jednotka,\rze které se převádí"));
  List->SetShowHint(true);
  Form.Show();
  Settle();
  auto *View = static_cast<QAbstractScrollArea *>(List->Widget())->viewport();
  const QPoint At(20, 5);
  QHelpEvent Pointing(QEvent::ToolTip, At, View->mapToGlobal(At));
  QCoreApplication::sendEvent(View, &Pointing);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Jednotka,\nze které se převádí"));
  QToolTip::hideText();
}

// A small form in the main window's style, drawn to /tmp for a look.
TEST(PictureTest, CzechTextIsDrawnInTheLayoutsFonts) {
  TestApplication();
  TTestForm Form(420, 210);
  Form.SetCaption(W1250("Převody jednotek"));
  auto *Caption = new TLabel(&Form);
  Caption->SetBounds(8, 0, 0, 0);
  Caption->SetCaption(W1250("Převádět z:"));
  auto *Box = new TComboBox(&Form);
  Box->SetBounds(192, 4, 225, 21);
  Box->Items().Add(W1250("Délka"));
  Box->SetItemIndex(0);
  auto *List = new TListBox(&Form);
  List->SetBounds(8, 16, 181, 111);
  List->SetItemHeight(14);
  List->Font().SetName("Arial");
  List->Font().SetSize(8);
  List->Font().SetCharset(EASTEUROPE_CHARSET);
  for (const char *Utf8 : {"čtvereční sáh", "Říšská míle", "žďárský loket", "ŤŮŇ ĎĚŠČŘŽÝÁÍÉ", "ťůň ďěščřžýáíé"})
    List->Items().Add(W1250(Utf8));
  List->SetItemIndex(1);
  auto *Edit = new TEdit(&Form);
  Edit->SetBounds(192, 40, 169, 21);
  Edit->SetText(W1250("1,5 kůň"));
  auto *Memo = new TMemo(&Form);
  Memo->SetBounds(192, 70, 169, 57);
  Memo->SetReadOnly(true);
  Memo->SetScrollBars(ssVertical);
  Memo->Font().SetName("Arial");
  Memo->SetText(W1250("Stará česká míra délky,\r\npoužívaná do roku 1876."));
  auto *Group = new TGroupBox(&Form);
  Group->SetBounds(8, 130, 181, 70);
  Group->SetCaption(W1250("Formát výsledku"));
  auto *Radio = new TRadioButton(Group);
  Radio->SetBounds(8, 16, 89, 17);
  Radio->SetCaption(W1250("Zaokrouhlený"));
  Radio->SetChecked(true);
  auto *Bold = new TStaticText(&Form);
  Bold->SetBounds(192, 140, 0, 0);
  Bold->Font().SetBold(true);
  Bold->SetCaption(W1250("Šířeno zdarma"));
  Form.Show();
  Settle();

  const QImage Picture = Form.Widget()->grab().toImage();
  ASSERT_FALSE(Picture.isNull());
  EXPECT_EQ(Picture.size(), QSize(420, 210));
  // The text is drawn: the rows of the list are not all background.
  const QRect Row = static_cast<QWidget *>(List->Widget())->geometry().adjusted(4, 4, -20, -4);
  const QRgb Background = Picture.pixel(Row.right() - 2, Row.bottom() - 2);
  int Ink = 0;
  for (int Y = Row.top(); Y < Row.top() + 14; ++Y)
    for (int X = Row.left(); X < Row.right(); ++X)
      Ink += Picture.pixel(X, Y) != Background;
  EXPECT_GT(Ink, 20);
}

} // namespace

TEST(LabelTest, AControlsOwnFullWidthFaceIsNotNarrowedLikeItsForms) {
  TestApplication();
  TTestForm Form; // its face is drawn narrowed
  auto *Label = new TLabel(&Form);
  Label->Font().SetName("Arial");
  Label->Font().SetSize(8);
  EXPECT_NE(Form.Widget()->font().stretch(), 100);
  EXPECT_EQ(Label->Widget()->font().stretch(), 100);
}

namespace {

TEST(FormTest, AMenuBarTooNarrowForItsItemsShowsTheStylesOverflowIcon) {
  TestApplication();
  TTestForm Form(60, 100);
  auto *Menu = new TMainMenu(&Form);
  for (const char *Caption : {"&Konec", "O progr&amu", "&Jazyk"})
    (new TMenuItem(Menu))->SetCaption(Caption);
  Form.SetMenu(Menu);
  Form.Show();
  Settle();
  auto *Overflow = Form.MenuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(Overflow, nullptr);
  EXPECT_TRUE(Overflow->isVisible());
  const auto *Style = qobject_cast<QProxyStyle *>(QApplication::style());
  ASSERT_NE(Style, nullptr);
  const QImage Own = Style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
  ASSERT_FALSE(Own.isNull());
  EXPECT_EQ(Overflow->icon().pixmap(16).toImage(), Own);
}

} // namespace
