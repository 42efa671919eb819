#include "dbf/Translation.h"

#include "rtl/CodePage1250.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <string>

namespace {

const char *const Letters = "čďěľňôřšťůžáéíĺóŕúýäëöőüűČĎĚĽŇÔŘŠŤŮŽÁÉÍĹÓŔÚÝÄËÖŐÜŰ";

TDbfLanguage Lang(int L) { return static_cast<TDbfLanguage>(L); }

std::string Between(const std::string &Text, TDbfLanguage From, TDbfLanguage To) {
  std::string Out(Text.size() + 1, '\x55');
  TranslateBetween(Text.c_str(), Out.data(), From, To);
  EXPECT_EQ(Out.back(), '\0');
  Out.pop_back();
  return Out;
}

// Reading from the table's character set, and writing to it.
std::string Read(const std::string &Text, TDbfLanguage L) { return Between(Text, L, lngAnsi); }
std::string Write(const std::string &Text, TDbfLanguage L) { return Between(Text, lngAnsi, L); }

// Every byte but the terminator, once.
std::string HighAndLowBytes() {
  std::string Text;
  for (int B = 1; B < 256; ++B)
    Text += static_cast<char>(B);
  return Text;
}

TEST(Alphabets, HoldTheFiftyLettersOfTheirCodePages) {
  for (const auto &Alphabet : LanguageAlphabets)
    EXPECT_EQ(std::strlen(Alphabet), 50u);
  EXPECT_EQ(std::string(LanguageAlphabets[lngAnsi]), W1250(Letters));
  EXPECT_EQ(std::string(LanguageAlphabets[lngUnspecified]), LanguageAlphabets[lngAnsi]);
  EXPECT_EQ(std::string(LanguageAlphabets[lngUnknown]), LanguageAlphabets[lngAnsi]);

  iconv_t To852 = iconv_open("CP852", "UTF-8");
  if (To852 == reinterpret_cast<iconv_t>(-1))
    GTEST_SKIP() << "the system converter has no CP852";
  std::string In = Letters;
  char Out[64] = {};
  char *InPtr = In.data(), *OutPtr = Out;
  size_t InLeft = In.size(), OutLeft = sizeof Out;
  ASSERT_NE(iconv(To852, &InPtr, &InLeft, &OutPtr, &OutLeft), size_t(-1));
  iconv_close(To852);
  EXPECT_EQ(std::string(LanguageAlphabets[lngDBaseCSY852]), std::string(Out, OutPtr));

}

TEST(Alphabets, PlainLettersStandInWhereASetLacksTheLetter) {
  for (int I = 0; I < 50; ++I)
    EXPECT_LT(static_cast<unsigned char>(LanguageAlphabets[lngDBaseAscii][I]), 0x80) << I;
  // 867 has no ë ő ű Ë Ő Ű; everything else it holds as a high byte.
  for (int I = 0; I < 50; ++I) {
    const bool Lacking = I == 20 || I == 22 || I == 24 || I == 45 || I == 47 || I == 49;
    if (Lacking) {
      EXPECT_EQ(LanguageAlphabets[lngDBaseCSY867][I], LanguageAlphabets[lngDBaseAscii][I]) << I;
    } else {
      EXPECT_GE(static_cast<unsigned char>(LanguageAlphabets[lngDBaseCSY867][I]), 0x80) << I;
    }
  }
}

// The tables behind TranslateBetween must give exactly what the plain
// first-position search gives, for every byte and every pair of languages.
TEST(Translation, TablesGiveWhatTheSearchGives) {
  const std::string Text = HighAndLowBytes();
  for (int From = 0; From < DbfLanguageCount; ++From)
    for (int To = 0; To < DbfLanguageCount; ++To) {
      char Searched[256];
      TranslateBytes(Text.c_str(), Searched, Text.size() + 1, LanguageAlphabets[From], LanguageAlphabets[To]);
      const std::string Tabled = Between(Text, Lang(From), Lang(To));
      ASSERT_EQ(Tabled.size(), Text.size());
      for (size_t K = 0; K < Text.size(); ++K)
        EXPECT_EQ(Tabled[K], Searched[K]) << "byte " << K + 1 << " from " << From << " to " << To;
      EXPECT_EQ(Searched[255], '\0');
    }
}

TEST(Translation, WindowsLanguagesAndAsciiReadingChangeNothing) {
  const std::string Text = HighAndLowBytes();
  const TDbfLanguage Windows[] = {lngUnspecified, lngAnsi, lngUnknown};
  for (TDbfLanguage From : Windows)
    for (TDbfLanguage To : Windows)
      EXPECT_EQ(Between(Text, From, To), Text) << int(From) << " to " << int(To);
  EXPECT_EQ(Read(Text, lngDBaseAscii), Text);
  std::string Ascii;
  for (int B = 1; B < 128; ++B)
    Ascii += static_cast<char>(B);
  for (int L = 0; L < DbfLanguageCount; ++L) {
    EXPECT_EQ(Read(Ascii, Lang(L)), Ascii) << L;
    EXPECT_EQ(Write(Ascii, Lang(L)), Ascii) << L;
    EXPECT_EQ(Read("", Lang(L)), "") << L;
  }
}

struct TCaseRow {
  const char *Name;
  TDbfLanguage Language;
  bool Writing;
  std::string In, Out;
};

const TCaseRow Cases[] = {
    {"852 reads č", lngDBaseCSY852, false, "\x9F", "\xE8"},
    {"852 writes č", lngDBaseCSY852, true, "\xE8", "\x9F"},
    {"852 keeps § on writing", lngDBaseCSY852, true, "\xA7", "\xA7"},
    {"852 reads § back as ž", lngDBaseCSY852, false, "\xA7", "\x9E"},
    {"867 writes ő as o", lngDBaseCSY867, true, "\xF5", "o"},
    {"867 writes ë ű Ë Ő Ű plain", lngDBaseCSY867, true, "\xEB\xFB\xCB\xD5\xDB", "euEOU"},
    {"867 reads o as o", lngDBaseCSY867, false, "o", "o"},
    {"867 reads Č ř", lngDBaseCSY867, false, "\x80\xA9", "\xC8\xF8"},
    {"ascii writes plain letters", lngDBaseAscii, true, "\x8E\x9D\xE8\xFD\xF9\xF2\xE5\xC5", "ZtcyunlL"},
    {"ascii passes other high bytes", lngDBaseAscii, true, "\x80\xA7\xD7", "\x80\xA7\xD7"},
};

TEST(Translation, EdgeCases) {
  for (const TCaseRow &Row : Cases)
    EXPECT_EQ(Row.Writing ? Write(Row.In, Row.Language) : Read(Row.In, Row.Language), Row.Out) << Row.Name;
}

TEST(Translation, CzechTextRoundTripsThrough852) {
  const std::string Windows = W1250("Příliš žluťoučký kůň úpěl ďábelské ódy; ĽUDOVÍT ŠTÚR, Ŕ Ĺ Ő Ű 12.5 m");
  const std::string Dos = Write(Windows, lngDBaseCSY852);
  EXPECT_NE(Dos, Windows);
  EXPECT_EQ(Read(Dos, lngDBaseCSY852), Windows);
  const std::string Letters1250 = LanguageAlphabets[lngAnsi];
  EXPECT_EQ(Write(Letters1250, lngDBaseCSY852), LanguageAlphabets[lngDBaseCSY852]);
  EXPECT_EQ(Write(Letters1250, lngDBaseCSY867), LanguageAlphabets[lngDBaseCSY867]);
  EXPECT_EQ(Write(Letters1250, lngDBaseAscii), LanguageAlphabets[lngDBaseAscii]);
}

TEST(Translation, InPlaceGivesTheSameBytes) {
  const std::string Text = HighAndLowBytes();
  for (int From = 0; From < DbfLanguageCount; ++From)
    for (int To = 0; To < DbfLanguageCount; ++To) {
      std::string InPlace = Text;
      TranslateBetween(InPlace.c_str(), InPlace.data(), Lang(From), Lang(To));
      EXPECT_EQ(InPlace, Between(Text, Lang(From), Lang(To))) << From << " to " << To;
      char Buffer[256];
      std::memcpy(Buffer, Text.c_str(), 256);
      TranslateBytes(Buffer, Buffer, 256, LanguageAlphabets[From], LanguageAlphabets[To]);
      EXPECT_EQ(std::string(Buffer), InPlace) << From << " to " << To;
    }
}

TEST(Translation, StopsAtTheTerminator) {
  char Buffer[] = "\x9F\0\x9F\x9F";
  TranslateBetween(Buffer, Buffer, lngDBaseCSY852, lngAnsi);
  EXPECT_EQ(Buffer[0], '\xE8');
  EXPECT_EQ(Buffer[2], '\x9F'); // beyond the NUL: untouched
  EXPECT_EQ(Buffer[3], '\x9F');
}

TEST(Translation, OutOfRangeLanguageCountsAsUnknown) {
  const std::string Text = HighAndLowBytes();
  const auto Bad = static_cast<TDbfLanguage>(9);
  EXPECT_EQ(Between(Text, Bad, lngAnsi), Text);
  EXPECT_EQ(Between(Text, Bad, lngDBaseCSY852), Between(Text, lngUnknown, lngDBaseCSY852));
}

} // namespace
