// The About window: its texts in the main window's language, the version
// line, the memory figures of the moment it opens and the unit count, and
// the OK button that has the focus.
#include "tests/app/KolvenaSession.h"
#include "toolkit/TitleBar.h"

#include "about/AboutFigures.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace KolvenaTest;

TEST(AboutFigures, PhysicalMemoryInKilobytesGroupedAndTheLoadInPercent) {
  const struct {
    uint64_t Bytes;
    char Separator;
    const char *Text;
  } Cases[] = {
      {536346624, ',', "523,776 KB"},
      {536346624, '\xA0', "523\xA0" "776 KB"},
      {0, ',', " KB"}, // every digit of the pattern is optional
      {511, ',', " KB"},
      {512, ',', "1 KB"}, // a half rounds up
      {1023, ',', "1 KB"},
      {999 * 1024, ',', "999 KB"},
      {1000 * 1024, '.', "1.000 KB"},
      {17179869184ULL, ',', "16,777,216 KB"},
      {UINT64_MAX, ',', "18,014,398,509,481,984 KB"},
  };
  for (const auto &C : Cases)
    EXPECT_EQ(FormatKilobytes(C.Bytes, C.Separator), C.Text) << C.Bytes;
  EXPECT_EQ(FormatMemoryLoad(45), "45 %");
  EXPECT_EQ(FormatMemoryLoad(0), "0 %");
  EXPECT_EQ(FormatMemoryLoad(100), "100 %");
}

namespace {

// Runs Body once from the event loop (the modal loop of the window being
// opened); a timer that is gone with its scope never fires into a later test.
class Soon {
public:
  Soon(int Milliseconds, std::function<void()> Body) {
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, std::move(Body));
    FTimer.start(Milliseconds);
  }

private:
  QTimer FTimer;
};

struct Opened {
  std::string Caption, Text1, Text2, Text3, Text4, Text5, Text6, Count, Memory, Load, CountCaption, MemoryCaption,
      LoadCaption;
  bool Visible = false, Modal = false, ButtonFocused = false;
  int ClientWidth = 0, ClientHeight = 0;
};

// Opens the About window through Item, reads it while it is shown, then
// closes it with Close.
Opened OpenAbout(TMenuItem *Item, const std::function<void()> &Close) {
  Opened O;
  Soon Reader(0, [&] {
    TForm2 &A = *Form2;
    O = {Utf8(A.Caption()),
         Utf8(A.StaticText1->Caption()),
         Utf8(A.StaticText2->Caption()),
         Utf8(A.StaticText3->Caption()),
         Utf8(A.StaticText4->Caption()),
         Utf8(A.StaticText5->Caption()),
         Utf8(A.StaticText6->Caption()),
         Utf8(A.LPocetUnits->Caption()),
         Utf8(A.LPhysMem->Caption()),
         Utf8(A.LFreeRes->Caption()),
         Utf8(A.Label3->Caption()),
         Utf8(A.Label1->Caption()),
         Utf8(A.Label2->Caption()),
         A.Visible(),
         A.Modal(),
         A.BExitAbout->Focused(),
         A.ClientWidth(),
         A.ClientHeight()};
    Close();
  });
  Item->Click();
  return O;
}

} // namespace

TEST(About, OpenedFromEitherMenuInItsLanguageWithTheFiguresOfTheMoment) {
  Session S;
  TForm1 &F = *Form1;
  const auto PressOk = [] { Form2->BExitAbout->Click(); };
  const Opened Cz = OpenAbout(F.Oprogramu1, PressOk);
  EXPECT_TRUE(Cz.Visible);
  EXPECT_TRUE(Cz.Modal);
  EXPECT_TRUE(Cz.ButtonFocused);
  EXPECT_EQ(Cz.Caption, "O programu Kolvena");
  EXPECT_EQ(Cz.Text1, "Převáděč jednotek navzájem.     Verze 1.8  32bit (26.12.2001)");
  EXPECT_EQ(Cz.Text3, "Náměty na zlepšení zasílejte na adresu: ");
  EXPECT_EQ(Cz.Text5, std::string("Domácí stránka: ") + AboutHomePage);
  EXPECT_EQ(Cz.CountCaption, "Počet jednotek v databázi:");
  EXPECT_EQ(Cz.MemoryCaption, "Fyzicky dostupná paměť pro Windows:");
  EXPECT_EQ(Cz.LoadCaption, "Užívaná paměť:");
  EXPECT_EQ(Cz.Text2, AboutMakerNotice);
  EXPECT_EQ(Cz.Text4, AboutEmail);
  EXPECT_EQ(Cz.Text6, "Freeware");
  EXPECT_EQ(Cz.Count, "11");
  EXPECT_EQ(Cz.Memory, "523,776 KB");
  EXPECT_EQ(Cz.Load, "45 %");
  EXPECT_EQ(Cz.ClientWidth, 356);
  EXPECT_EQ(Cz.ClientHeight, 270);
  EXPECT_FALSE(Form2->Visible());

  // The next opening reads the language and the memory anew.
  F.RadioButton2->Click();
  S.SetMemory({2147483648ULL + 1536, 7});
  S.SetSettings(CzechSettings());
  const Opened En = OpenAbout(F.About1, [] { Form2->Close(); });
  EXPECT_EQ(En.Caption, "About Kolvena");
  EXPECT_EQ(En.Text1, "Kolvena unit in return.     Version 1.8  32bit (26.12.2001)");
  EXPECT_EQ(En.Text3, "Motives on innovation send to adress: ");
  EXPECT_EQ(En.Text5, std::string("Home page: ") + AboutHomePage);
  EXPECT_EQ(En.CountCaption, "Units count in database:");
  EXPECT_EQ(En.MemoryCaption, "Physical Memory Available to Windows:");
  EXPECT_EQ(En.LoadCaption, "Memory in Use:");
  EXPECT_EQ(En.Text2, Cz.Text2);
  EXPECT_EQ(En.Text4, Cz.Text4);
  EXPECT_EQ(En.Count, "11");
  EXPECT_EQ(En.Memory, "2\u00A0097\u00A0154 KB"); // 2097153.5 rounds up
  EXPECT_EQ(En.Load, "7 %");
  EXPECT_TRUE(S.Seen.Messages.empty());
  // The placeholders name no person and no company.
  EXPECT_NE(std::string(AboutEmail).find("example.org"), std::string::npos);
  EXPECT_NE(std::string(AboutHomePage).find("example.org"), std::string::npos);
}

// A dialog of the main window: no minimise or maximise, the program's icon,
// and room for its title in both languages.
TEST(About, ADialogOverTheMainWindowWithTheIconAndRoomForItsTitle) {
  Session S;
  TForm1 &F = *Form1;
  F.Show();
  for (TMenuItem *Item : {F.Oprogramu1, F.About1}) {
    if (Item == F.About1)
      F.RadioButton2->Click();
    bool Seen = false;
    Soon Look(0, [&] {
      QWidget *W = Form2->Widget();
      Seen = true;
      const Qt::WindowFlags Flags = W->windowFlags();
      EXPECT_EQ(Flags & Qt::WindowType_Mask, Qt::Dialog);
      EXPECT_FALSE(Flags & Qt::WindowMinimizeButtonHint);
      EXPECT_FALSE(Flags & Qt::WindowMaximizeButtonHint);
      EXPECT_TRUE(Flags & Qt::WindowCloseButtonHint);
      EXPECT_FALSE(W->windowIcon().isNull());
      EXPECT_GE(Form2->Width(), TitleBarWidth(W->windowTitle())) << Utf8(Form2->Caption());
      ASSERT_NE(W->windowHandle(), nullptr);
      EXPECT_EQ(W->windowHandle()->transientParent(), F.Widget()->windowHandle());
      Form2->Close();
    });
    Item->Click();
    EXPECT_TRUE(Seen);
  }
}

TEST(About, EnterOrEscapeRightAfterOpeningClosesTheWindow) {
  Session S;
  Form1->Show();
  const struct {
    const char *Name;
    Qt::Key Key;
    int VirtualKey;
  } Keys[] = {{"Enter", Qt::Key_Return, VK_RETURN}, {"Escape", Qt::Key_Escape, VK_ESCAPE}};
  for (const auto &K : Keys)
    for (const bool RealKey : {false, true}) {
      SCOPED_TRACE(std::string(K.Name) + (RealKey ? ", QTest key" : ", KeyDown"));
      bool Focused = false;
      Soon Press(0, [&] {
        Focused = Form2->BExitAbout->Focused();
        if (RealKey)
          QTest::keyClick(Form2->Widget()->focusWidget(), K.Key);
        else
          Form2->KeyDown(K.VirtualKey);
      });
      // Should the key not close it, this does, and the test fails.
      bool ClosedByFallback = false;
      Soon Fallback(2000, [&] {
        ClosedByFallback = Form2->Modal();
        Form2->Close();
      });
      Form1->Oprogramu1->Click();
      EXPECT_TRUE(Focused);
      EXPECT_FALSE(ClosedByFallback);
      EXPECT_FALSE(Form2->Visible());
    }
}

TEST(About, AfterAFailedStartTheUnitCountIsZero) {
  Session::Options O;
  O.WithTable = false;
  Session S(O);
  const Opened A = OpenAbout(Form1->Oprogramu1, [] { Form2->Close(); });
  EXPECT_EQ(A.Count, "0");
}
