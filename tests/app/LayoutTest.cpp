// The main window's arrangement and its clock.
#include "tests/app/KolvenaSession.h"

#include "app/TimeText.h"
#include "tests/support/Fonts.h"
#include "toolkit/Text.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QWheelEvent>
#include <QListWidget>
#include <QScreen>
#include <QTest>

using namespace KolvenaTest;

TEST(Layout, EveryControlAtItsPlaceWithItsSizeAndItKeepsItWhenTheWindowIsResized) {
  Session S;
  TForm1 &F = *Form1;
  struct Place {
    TControl *Control;
    int Left, Top, Width, Height; // a negative size: fits its text
  };
  const Place Places[] = {
      {F.Label4, 16, 0, -1, -1},          {F.RadioButton1, 16, 16, 57, 17},
      {F.RadioButton2, 80, 16, 65, 17},   {F.Label1, 192, 0, -1, -1},
      {F.ComboBox1CZ, 192, 16, 225, 21},  {F.ComboBox1EN, 192, 16, 225, 21},
      {F.CheckBox1, 432, 20, 161, 17},    {F.LTime, 560, 0, -1, -1},
      {F.Label2, 8, 48, -1, -1},          {F.Label3, 312, 48, -1, -1},
      {F.ListBox1CZ, 8, 64, 201, 161},    {F.ListBox1EN, 8, 64, 201, 161},
      {F.ListBox2, 208, 64, 89, 161},     {F.ListBox3CZ, 312, 64, 201, 161},
      {F.ListBox3EN, 312, 64, 201, 161},  {F.ListBox4, 512, 64, 89, 161},
      {F.EInputLeft, 8, 240, 169, 21},    {F.LUnitsLeft, 192, 246, -1, -1},
      {F.EOutputRight, 312, 240, 169, 21}, {F.EOutputRightScient, 312, 240, 169, 21},
      {F.EOutputRightRound, 312, 240, 169, 21}, {F.EOutputRightFraction, 312, 240, 169, 21},
      {F.LUnitsRight, 496, 246, -1, -1},  {F.ZobrazMemo1, 8, 272, 153, 17},
      {F.ZobrazMemo2, 312, 272, 153, 17}, {F.GroupBox1, 496, 264, 105, 113},
      {F.RadioButton3, 8, 16, 89, 17},    {F.RadioButton4, 8, 40, 89, 17},
      {F.RadioButton5, 8, 64, 89, 17},    {F.RadioButton6, 8, 88, 89, 17},
      {F.Memo1, 8, 296, 269, 81},         {F.Memo3, 8, 296, 169, 81},
      {F.Memo2, 312, 296, 169, 81},       {F.Memo4, 312, 296, 169, 81},
      {F.ListBox1, 216, 264, 41, 81},     {F.ListBox3, 264, 264, 41, 81},
  };
  const auto Check = [&] {
    for (const Place &P : Places) {
      SCOPED_TRACE(P.Control->Name());
      EXPECT_EQ(P.Control->Left(), P.Left);
      EXPECT_EQ(P.Control->Top(), P.Top);
      if (P.Width >= 0) {
        EXPECT_EQ(P.Control->Width(), P.Width);
        EXPECT_EQ(P.Control->Height(), P.Height);
      }
    }
  };
  for (TRadioButton *R : {F.RadioButton3, F.RadioButton4, F.RadioButton5, F.RadioButton6})
    EXPECT_EQ(R->Parent(), F.GroupBox1);
  EXPECT_EQ(F.ClientWidth(), 612);
  EXPECT_EQ(F.ClientHeight(), 384);
  F.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Widget()));
  Check();
  // The window opens centred on the screen, within the frame's margins,
  // which the platform makes known only once the window is shown.
  const QRect Screen = F.Widget()->screen()->availableGeometry();
  const QRect Frame = F.Widget()->frameGeometry();
  EXPECT_LE(std::abs(Frame.center().x() - Screen.center().x()), 2);
  EXPECT_LE(std::abs(Frame.center().y() - Screen.center().y()), 2);
  F.Widget()->resize(700, 500);
  QApplication::processEvents();
  Check();
  // A label fits its text.
  EXPECT_GE(F.Label2->Width(), QFontMetrics(F.Label2->Widget()->font()).horizontalAdvance(
                                   ToQt(F.Label2->Caption())));
}

TEST(Layout, FontsSettingsAndWhatIsHiddenAtStart) {
  Session S;
  if (!TestFonts::HasLiberationSans())
    GTEST_SKIP() << TestFonts::MissingLiberationSans;
  TForm1 &F = *Form1;
  const auto Face = [](TControl *C) { return QFontInfo(C->Widget()->font()).family(); };
  for (TListBox *L : {F.ListBox1CZ, F.ListBox1EN, F.ListBox2, F.ListBox3CZ, F.ListBox3EN, F.ListBox4}) {
    SCOPED_TRACE(L->Name());
    EXPECT_EQ(L->Font().Name(), "Arial");
    EXPECT_EQ(L->Font().Size(), 8);
    EXPECT_EQ(L->Widget()->font().pixelSize(), 11);
    EXPECT_EQ(Face(L), "Liberation Sans");
    EXPECT_EQ(L->ItemHeight(), 14);
    EXPECT_TRUE(L->ShowHint());
  }
  EXPECT_EQ(F.ListBox1CZ->Font().Charset(), EASTEUROPE_CHARSET);
  EXPECT_EQ(F.ListBox3CZ->Font().Charset(), EASTEUROPE_CHARSET);
  EXPECT_EQ(F.ListBox1EN->Font().Charset(), ANSI_CHARSET);
  EXPECT_EQ(F.ListBox2->Font().Charset(), ANSI_CHARSET);
  EXPECT_EQ(F.LUnitsLeft->Font().Name(), "Arial");
  EXPECT_EQ(F.LUnitsRight->Font().Charset(), ANSI_CHARSET);
  for (TMemo *M : {F.Memo1, F.Memo2, F.Memo3, F.Memo4}) {
    SCOPED_TRACE(M->Name());
    EXPECT_EQ(M->Font().Name(), "Arial");
    EXPECT_EQ(M->Font().Charset(), EASTEUROPE_CHARSET);
    EXPECT_TRUE(M->ReadOnly());
    EXPECT_EQ(M->ScrollBars(), ssVertical);
    EXPECT_FALSE(M->Visible());
  }
  // The window's own font for the rest.
  EXPECT_EQ(F.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(F.Font().PixelSize(), 11);
  EXPECT_EQ(F.Label1->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(F.EInputLeft->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(F.ComboBox1CZ->ItemHeight(), 13);
  EXPECT_EQ(F.ListBox1->ItemHeight(), 13);
  EXPECT_FALSE(F.ListBox1->Visible());
  EXPECT_FALSE(F.ListBox3->Visible());
  EXPECT_EQ(F.EInputLeft->MaxLength(), 16);
  EXPECT_FALSE(F.EInputLeft->ReadOnly());
  for (TEdit *E : {F.EOutputRight, F.EOutputRightScient, F.EOutputRightRound, F.EOutputRightFraction})
    EXPECT_TRUE(E->ReadOnly()) << E->Name();
  EXPECT_FALSE(F.EOutputRightFraction->Visible());
  EXPECT_FALSE(F.CheckBox1->Checked());
  EXPECT_FALSE(F.ZobrazMemo1->Checked());
  EXPECT_FALSE(F.ZobrazMemo2->Checked());
  EXPECT_EQ(F.Timer1->Interval(), 1000);
  EXPECT_TRUE(F.Timer1->Enabled());
  EXPECT_EQ(F.TTabulkadat->Language(), lngAnsi); // the table's header byte ruled
  EXPECT_EQ(F.TTabulkadat->TableLevel(), lvlDBase3);
  EXPECT_FALSE(F.TTabulkadat->ReadOnly());
  EXPECT_TRUE(F.TTabulkadat->HideDeleted());
}

namespace {

std::vector<std::string> TabWalk(TForm1 &F, int Steps) {
  std::vector<std::string> Walk;
  for (int I = 0; I < Steps; ++I) {
    TWinControl *Active = F.ActiveControl();
    Walk.push_back(Active ? Active->Name() : "?");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  return Walk;
}

} // namespace

// Only the result field of the chosen format takes its turn: at start the
// Normal one, as the format buttons leave the fields; hidden fields never.
TEST(Layout, TheTabKeyWalksTheControlsInTheirOrderPassingOverHiddenOnes) {
  Session S;
  TForm1 &F = *Form1;
  const auto Shown = [&F] {
    std::vector<bool> Visible;
    for (TEdit *E : {F.EOutputRight, F.EOutputRightScient, F.EOutputRightRound, F.EOutputRightFraction})
      Visible.push_back(E->Visible());
    return Visible;
  };
  const std::vector<bool> AtStart = Shown();
  EXPECT_EQ(AtStart, (std::vector<bool>{true, false, false, false}));
  F.ShowOutputFormat();
  EXPECT_EQ(Shown(), AtStart);

  F.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Widget()));
  F.ComboBox1CZ->SetFocus();
  EXPECT_THAT(TabWalk(F, 13), ::testing::ElementsAre("ComboBox1CZ", "RadioButton1", "ListBox1CZ", "ListBox2",
                                                     "ListBox3CZ", "ListBox4", "EInputLeft", "EOutputRight",
                                                     "ZobrazMemo1", "ZobrazMemo2", "RadioButton3", "CheckBox1",
                                                     "ComboBox1CZ"));
  // The Scientific format: its field takes the place of the Normal one.
  F.RadioButton4->Click();
  F.ComboBox1CZ->SetFocus();
  EXPECT_THAT(TabWalk(F, 13), ::testing::ElementsAre("ComboBox1CZ", "RadioButton1", "ListBox1CZ", "ListBox2",
                                                     "ListBox3CZ", "ListBox4", "EInputLeft", "ZobrazMemo1",
                                                     "ZobrazMemo2", "EOutputRightScient", "RadioButton4",
                                                     "CheckBox1", "ComboBox1CZ"));
}

TEST(Layout, BothWindowsCarryTheProgramsIconAtEverySize) {
  Session S;
  for (TForm *Window : {static_cast<TForm *>(Form1), static_cast<TForm *>(Form2)}) {
    const QIcon Icon = Window->Widget()->windowIcon();
    EXPECT_FALSE(Icon.isNull()) << Window->Name();
    EXPECT_EQ(Icon.availableSizes(),
              (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
  }
}

// Scrolling over the closed category box while working elsewhere leaves
// the category, and with it both chosen units, as they were.
TEST(Layout, TheWheelChangesTheCategoryOnlyWhenItsBoxHasTheFocus) {
  Session S;
  TForm1 &F = *Form1;
  F.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Widget()));
  F.ListBox1CZ->ClickItem(2);
  F.ListBox3CZ->ClickItem(1);
  F.EInputLeft->SetFocus();
  const auto Wheel = [](TControl *Control) {
    QWidget *W = Control->Widget();
    const QPoint At = W->rect().center();
    QWheelEvent Event(At, W->mapToGlobal(At), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(W, &Event);
  };
  Wheel(F.ComboBox1CZ);
  EXPECT_EQ(F.ComboBox1CZ->ItemIndex(), 0);
  EXPECT_EQ(F.ListBox1CZ->ItemIndex(), 2);
  EXPECT_EQ(F.ListBox3CZ->ItemIndex(), 1);
  EXPECT_EQ(F.LUnitsRight->Caption(), "km");
  EXPECT_EQ(F.ActiveControl(), F.EInputLeft);

  F.ComboBox1CZ->SetFocus();
  Wheel(F.ComboBox1CZ);
  EXPECT_EQ(F.ComboBox1CZ->ItemIndex(), 1);
  EXPECT_EQ(F.ComboBox1EN->ItemIndex(), 1);
  EXPECT_THAT(Entries(F.ListBox1CZ->Items()), ::testing::ElementsAre("kilogram", "gram", "libra"));
  EXPECT_TRUE(S.Seen.Messages.empty());
}

TEST(Clock, TheLongTimeFormatOfTheRegionalSettings) {
  TFormatSettings H24;
  H24.TwelveHourClock = false;
  H24.HourLeadingZero = false;
  TFormatSettings H24Zero = H24;
  H24Zero.HourLeadingZero = true;
  TFormatSettings Dots = H24;
  Dots.TimeSeparator = '.';
  TFormatSettings H12 = H24;
  H12.TwelveHourClock = true;
  TFormatSettings H12Before = H12;
  H12Before.DesignatorBeforeTime = true;
  H12Before.TimeAMString = "dop.";
  H12Before.TimePMString = "odp.";
  TFormatSettings H12Zero = H12;
  H12Zero.HourLeadingZero = true;
  const struct {
    const char *Name;
    TFormatSettings Settings;
    int Hour, Minute, Second;
    const char *Text;
  } Cases[] = {
      {"24h 9:05:07", H24, 9, 5, 7, "9:05:07"},
      {"24h 23:59:59", H24, 23, 59, 59, "23:59:59"},
      {"24h leading zero", H24Zero, 9, 5, 7, "09:05:07"},
      {"24h midnight", H24Zero, 0, 0, 0, "00:00:00"},
      {"24h separator .", Dots, 9, 5, 7, "9.05.07"},
      {"12h morning", H12, 9, 5, 7, "9:05:07 AM"},
      {"12h evening", H12, 21, 5, 7, "9:05:07 PM"},
      {"12h midnight", H12, 0, 30, 0, "12:30:00 AM"},
      {"12h noon", H12, 12, 0, 1, "12:00:01 PM"},
      {"12h leading zero", H12Zero, 13, 1, 2, "01:01:02 PM"},
      {"12h designator first", H12Before, 15, 4, 3, "odp. 3:04:03"},
  };
  for (const auto &C : Cases)
    EXPECT_EQ(FormatLongTime({2024, 1, 1, C.Hour, C.Minute, C.Second, 0}, C.Settings), C.Text) << C.Name;
  // From the locales themselves.
  const TLocalDateTime Morning{2024, 1, 1, 9, 5, 7, 0};
  EXPECT_EQ(FormatLongTime(Morning, FormatSettingsFromLocale(QLocale("cs_CZ"))), "9:05:07");
  EXPECT_EQ(FormatLongTime(Morning, FormatSettingsFromLocale(QLocale("en_US"))), "9:05:07 AM");
}

TEST(Clock, EmptyUntilTheFirstTickThenTheTimeUnderTheSettingsOfTheMoment) {
  Session S;
  TForm1 &F = *Form1;
  EXPECT_EQ(F.LTime->Caption(), "");
  S.SetTime(9, 5, 7);
  F.Timer1->Fire();
  EXPECT_EQ(F.LTime->Caption(), "9:05:07 AM");
  S.SetTime(21, 15, 0);
  S.SetSettings(CzechSettings()); // the system announced a change
  F.Timer1->Fire();
  EXPECT_EQ(F.LTime->Caption(), "21:15:00");
  EXPECT_EQ(F.LTime->Left(), 560);
}

// A time too long for the room right of its place (a 12-hour clock's
// designator) moves left and ends inside the window, its top right corner
// kept; a short one stays at its place.
TEST(Clock, TheTimeStaysInsideTheWindowUnderA12HourClock) {
  Session S;
  TForm1 &F = *Form1;
  F.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Widget()));
  const int Inside = F.ClientWidth();
  S.SetTime(21, 15, 0);
  F.Timer1->Fire();
  ASSERT_EQ(F.LTime->Caption(), "9:15:00 PM");
  const int Right = F.LTime->Left() + F.LTime->Width();
  EXPECT_LT(F.LTime->Left(), 560);
  EXPECT_LE(Right, Inside);
  EXPECT_EQ(F.LTime->Top(), 0);
  // The text is drawn whole: its advance fits the label.
  const QFontMetrics Metrics(F.LTime->Widget()->font());
  EXPECT_LE(Metrics.horizontalAdvance("9:15:00 PM"), F.LTime->Width());
  // A longer time keeps the same right edge.
  S.SetTime(22, 15, 0);
  F.Timer1->Fire();
  EXPECT_EQ(F.LTime->Left() + F.LTime->Width(), Right);
  // Back to a 24-hour clock: the place of the layout.
  S.SetSettings(CzechSettings());
  F.Timer1->Fire();
  EXPECT_EQ(F.LTime->Caption(), "22:15:00");
  EXPECT_EQ(F.LTime->Left(), 560);
  EXPECT_LE(F.LTime->Left() + F.LTime->Width(), Inside);
}
