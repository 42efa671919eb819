// The replaceable services: regional settings from the locale, the memory
// status, the executable's place, the timer; and text at the Qt edge.
#include "ToolkitTestSupport.h"

#include "rtl/CodePage1250.h"
#include "toolkit/ExeName.h"
#include "toolkit/MemoryStatus.h"
#include "toolkit/RegionalSettings.h"
#include "toolkit/Text.h"
#include "toolkit/Timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

TEST(RegionalSettingsTest, FromTheLocaleWithFallbacksForWhatTheCodePageCannotHold) {
  struct {
    const char *Locale;
    char Decimal, Thousands;
    bool LeadingZero, TwelveHour, DesignatorBefore;
    char TimeSeparator;
  } const Cases[] = {
      {"cs_CZ", ',', '\xA0', false, false, false, ':'}, // no-break space is in the code page
      {"en_US", '.', ',', false, true, false, ':'},
      {"de_DE", ',', '.', true, false, false, ':'},
      {"fi_FI", ',', '\xA0', false, false, false, '.'},
      {"ko_KR", '.', ',', false, true, true, ':'},      // designator before the time
      {"fr_FR", ',', '\xA0', true, false, false, ':'}, // U+202F: the no-break space
      {"ar_EG", '.', ',', false, true, false, ':'},     // Arabic separators fall back
      {"de_CH", '.', '\x92', true, false, false, ':'}, // the right single quote is in the code page
      {"fa_IR", '.', ',', false, false, false, ':'},    // Persian ones too
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Locale);
    const TFormatSettings S = FormatSettingsFromLocale(QLocale(QString::fromLatin1(C.Locale)));
    EXPECT_EQ(S.DecimalSeparator, C.Decimal);
    EXPECT_EQ(S.ThousandSeparator, C.Thousands);
    EXPECT_EQ(S.HourLeadingZero, C.LeadingZero);
    EXPECT_EQ(S.TwelveHourClock, C.TwelveHour);
    EXPECT_EQ(S.DesignatorBeforeTime, C.DesignatorBefore);
    EXPECT_EQ(S.TimeSeparator, C.TimeSeparator);
  }
  const TFormatSettings Us = FormatSettingsFromLocale(QLocale(QStringLiteral("en_US")));
  EXPECT_EQ(Us.TimeAMString, "AM");
  EXPECT_EQ(Us.TimePMString, "PM");
  const TFormatSettings Ko = FormatSettingsFromLocale(QLocale(QStringLiteral("ko_KR")));
  EXPECT_EQ(Ko.TimeAMString, "AM") << "a designator the code page cannot hold falls back";
}

TEST(RegionalSettingsTest, TheApplicationRereadsThemOnTheChangeNotice) {
  TApplication &App = TestApplication();
  TFormatSettings Given;
  Given.DecimalSeparator = ',';
  Given.ThousandSeparator = ' ';
  const auto Previous = SetRegionalSettingsSource([&] { return Given; });
  int Notices = 0;
  App.OnSettingChange = [&](TObject *) { ++Notices; };
  QEvent Notice(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &Notice);
  EXPECT_EQ(App.FormatSettings().DecimalSeparator, ',');
  EXPECT_EQ(App.FormatSettings().ThousandSeparator, ' ');
  EXPECT_EQ(Notices, 1);
  App.OnSettingChange = nullptr;
  SetRegionalSettingsSource(Previous);
  App.UpdateFormatSettings();
}

TEST(MemoryStatusTest, FromProcMeminfo) {
  struct {
    const char *Name;
    const char *Text;
    uint64_t Total;
    int Load;
  } const Cases[] = {
      {"usual", "MemTotal:        523776 kB\nMemFree:   1000 kB\nMemAvailable:    261888 kB\n", 523776ull * 1024, 50},
      {"no MemAvailable", "MemTotal: 1000 kB\nMemFree: 250 kB\n", 1024000, 75},
      {"nothing available", "MemTotal: 1000 kB\nMemAvailable: 0 kB\n", 1024000, 100},
      {"more available than total", "MemTotal: 1000 kB\nMemAvailable: 5000 kB\n", 1024000, 0},
      {"no MemTotal", "MemFree: 250 kB\n", 0, 0},
      {"garbage", "MemTotal: lots\n", 0, 0},
      {"a prefix of the key is another key", "MemTotalX: 5 kB\nMemTotal: 2000 kB\nMemAvailable: 1000 kB", 2048000, 50},
      {"empty", "", 0, 0},
      {"beyond any machine", "MemTotal: 18446744073709551615 kB\nMemAvailable: 9223372036854775807 kB\n",
       18446744073709551615ull, 50},
      {"beyond the number range", "MemTotal: 99999999999999999999999 kB\n", 0, 0},
  };
  for (const auto &C : Cases) {
    const TMemoryStatus S = ParseMemInfo(C.Text);
    EXPECT_EQ(S.TotalPhys, C.Total) << C.Name;
    EXPECT_EQ(S.MemoryLoad, C.Load) << C.Name;
  }
  const TMemoryStatus Real = GlobalMemoryStatus();
  EXPECT_GT(Real.TotalPhys, 0u);
  EXPECT_GE(Real.MemoryLoad, 0);
  EXPECT_LE(Real.MemoryLoad, 100);
}

TEST(ExeNameTest, ThroughLinksAndReplaceable) {
  const std::string Real = ExeName();
  ASSERT_FALSE(Real.empty());
  EXPECT_EQ(Real, std::filesystem::canonical("/proc/self/exe").string());
  EXPECT_EQ(ExeDir(), Real.substr(0, Real.rfind('/') + 1));
  const auto Previous = SetExeNameSource([] { return std::string("/tmp/a b/kolvena"); });
  EXPECT_EQ(ExeDir(), "/tmp/a b/");
  SetExeNameSource(Previous);
  EXPECT_EQ(ExtractFilePath("kolvena"), "");
  EXPECT_EQ(ExtractFilePath("/kolvena"), "/");
}

TEST(TextTest, EveryCodePageByteCrossesIntoQtAndBack) {
  std::string All;
  for (int B = 1; B < 256; ++B)
    All += static_cast<char>(B);
  const QString Shown = ToQt(All);
  EXPECT_EQ(Shown.size(), 255);
  EXPECT_EQ(FromQt(Shown), All);
  EXPECT_EQ(ToQt(W1250("Žluťoučký kůň")), QStringLiteral("Žluťoučký kůň"));
  EXPECT_EQ(FromQt(QStringLiteral("ěščřžýáíéúůťďň ĚŠČŘŽÝÁÍÉÚŮŤĎŇ €„“")), W1250("ěščřžýáíéúůťďň ĚŠČŘŽÝÁÍÉÚŮŤĎŇ €„“"));
  EXPECT_EQ(FromQt(QStringLiteral("я😀x")), "??x") << "one ? for each character the code page lacks";
  EXPECT_EQ(Win1250ToUtf8(All), Shown.toStdString()) << "the layer and the run-time agree on every byte";
}

TEST(TimerTest, TicksByItselfAndStopsWhenDisabled) {
  TestApplication();
  TTestForm Form;
  auto *Timer = new TTimer(&Form);
  EXPECT_EQ(Timer->Interval(), 1000);
  EXPECT_TRUE(Timer->Enabled());
  Timer->SetInterval(5);
  int Ticks = 0;
  Timer->OnTimer = [&](TObject *Sender) {
    EXPECT_EQ(Sender, Timer);
    ++Ticks;
  };
  QTRY_VERIFY(Ticks >= 2);
  Timer->SetEnabled(false);
  const int Stopped = Ticks;
  QTest::qWait(30);
  EXPECT_EQ(Ticks, Stopped);
  Timer->Fire();
  EXPECT_EQ(Ticks, Stopped + 1);
}

TEST(BeepTest, BothBeepsGoThroughTheReplaceableSink) {
  TestApplication(); // the application rings the real bell through the sink
  TBeepRecorder Beeps;
  MessageBeep(MB_OK);
  MessageBeep(MB_SIMPLE_BEEP);
  EXPECT_EQ(Beeps.Beeps, (std::vector<int>{MB_OK, MB_SIMPLE_BEEP}));
}

} // namespace
