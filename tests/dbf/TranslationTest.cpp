#include "dbf/Translation.h"

#include "rtl/CodePage1250.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <iterator>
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

// The 50 letters as the published charts of the code pages place them,
// written out letter by letter; 0 where code page 867 (Kamenický) has no
// such letter and the plain one stands in.
struct TChartRow {
  const char *Letter; // UTF-8
  unsigned char Cp1250, Cp852, Cp867;
  char Plain;
};

const TChartRow Chart[] = {
    {"č", 0xE8, 0x9F, 0x87, 'c'}, {"ď", 0xEF, 0xD4, 0x83, 'd'}, {"ě", 0xEC, 0xD8, 0x88, 'e'},
    {"ľ", 0xBE, 0x96, 0x8C, 'l'}, {"ň", 0xF2, 0xE5, 0xA4, 'n'}, {"ô", 0xF4, 0x93, 0x93, 'o'},
    {"ř", 0xF8, 0xFD, 0xA9, 'r'}, {"š", 0x9A, 0xE7, 0xA8, 's'}, {"ť", 0x9D, 0x9C, 0x9F, 't'},
    {"ů", 0xF9, 0x85, 0x96, 'u'}, {"ž", 0x9E, 0xA7, 0x91, 'z'}, {"á", 0xE1, 0xA0, 0xA0, 'a'},
    {"é", 0xE9, 0x82, 0x82, 'e'}, {"í", 0xED, 0xA1, 0xA1, 'i'}, {"ĺ", 0xE5, 0x92, 0x8D, 'l'},
    {"ó", 0xF3, 0xA2, 0xA2, 'o'}, {"ŕ", 0xE0, 0xEA, 0xAA, 'r'}, {"ú", 0xFA, 0xA3, 0xA3, 'u'},
    {"ý", 0xFD, 0xEC, 0x98, 'y'}, {"ä", 0xE4, 0x84, 0x84, 'a'}, {"ë", 0xEB, 0x89, 0, 'e'},
    {"ö", 0xF6, 0x94, 0x94, 'o'}, {"ő", 0xF5, 0x8B, 0, 'o'},    {"ü", 0xFC, 0x81, 0x81, 'u'},
    {"ű", 0xFB, 0xFB, 0, 'u'},    {"Č", 0xC8, 0xAC, 0x80, 'C'}, {"Ď", 0xCF, 0xD2, 0x85, 'D'},
    {"Ě", 0xCC, 0xB7, 0x89, 'E'}, {"Ľ", 0xBC, 0x95, 0x9C, 'L'}, {"Ň", 0xD2, 0xD5, 0xA5, 'N'},
    {"Ô", 0xD4, 0xE2, 0xA7, 'O'}, {"Ř", 0xD8, 0xFC, 0x9E, 'R'}, {"Š", 0x8A, 0xE6, 0x9B, 'S'},
    {"Ť", 0x8D, 0x9B, 0x86, 'T'}, {"Ů", 0xD9, 0xDE, 0xA6, 'U'}, {"Ž", 0x8E, 0xA6, 0x92, 'Z'},
    {"Á", 0xC1, 0xB5, 0x8F, 'A'}, {"É", 0xC9, 0x90, 0x90, 'E'}, {"Í", 0xCD, 0xD6, 0x8B, 'I'},
    {"Ĺ", 0xC5, 0x91, 0x8A, 'L'}, {"Ó", 0xD3, 0xE0, 0x95, 'O'}, {"Ŕ", 0xC0, 0xE8, 0xAB, 'R'},
    {"Ú", 0xDA, 0xE9, 0x97, 'U'}, {"Ý", 0xDD, 0xED, 0x9D, 'Y'}, {"Ä", 0xC4, 0x8E, 0x8E, 'A'},
    {"Ë", 0xCB, 0xD3, 0, 'E'},    {"Ö", 0xD6, 0x99, 0x99, 'O'}, {"Ő", 0xD5, 0x8A, 0, 'O'},
    {"Ü", 0xDC, 0x9A, 0x9A, 'U'}, {"Ű", 0xDB, 0xEB, 0, 'U'},
};

TEST(Alphabets, EveryLetterReadsAndWritesAsTheChartsPlaceIt) {
  ASSERT_EQ(std::size(Chart), 50u);
  const auto Byte = [](unsigned char B) { return std::string(1, static_cast<char>(B)); };
  for (const TChartRow &Row : Chart) {
    SCOPED_TRACE(Row.Letter);
    const std::string Windows = Byte(Row.Cp1250);
    ASSERT_EQ(W1250(Row.Letter), Windows);
    EXPECT_EQ(Write(Windows, lngDBaseCSY852), Byte(Row.Cp852));
    EXPECT_EQ(Read(Byte(Row.Cp852), lngDBaseCSY852), Windows);
    if (Row.Cp867 != 0) {
      EXPECT_EQ(Write(Windows, lngDBaseCSY867), Byte(Row.Cp867));
      EXPECT_EQ(Read(Byte(Row.Cp867), lngDBaseCSY867), Windows);
    } else {
      EXPECT_EQ(Write(Windows, lngDBaseCSY867), std::string(1, Row.Plain));
    }
    EXPECT_EQ(Write(Windows, lngDBaseAscii), std::string(1, Row.Plain));
  }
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

// The straight tables to UTF-8 give, for every byte of every language,
// what translating to code page 1250 and converting that to UTF-8 gives.
TEST(Translation, Utf8TablesGiveTheTwoStepsInOne) {
  for (int L = 0; L < DbfLanguageCount; ++L) {
    const TUtf8Table &Table = Utf8TableOf(static_cast<TDbfLanguage>(L));
    for (int B = 1; B < 256; ++B) {
      char Text[2] = {static_cast<char>(B), '\0'};
      TranslateBetween(Text, Text, static_cast<TDbfLanguage>(L), lngAnsi);
      const std::string Expected = Win1250ToUtf8(Text);
      EXPECT_EQ(std::string(Table[static_cast<size_t>(B)].Bytes, Table[static_cast<size_t>(B)].Length), Expected)
          << "language " << L << ", byte " << B;
      EXPECT_EQ(TranslationTable(static_cast<TDbfLanguage>(L), lngAnsi)[static_cast<size_t>(B)],
                static_cast<unsigned char>(Text[0]));
    }
  }
  EXPECT_EQ(&Utf8TableOf(static_cast<TDbfLanguage>(200)), &Utf8TableOf(lngUnknown));
}

// Which Windows bytes a table's character set has as letters of its own.
TEST(Translation, LanguageHasTheTranslatedLettersAndASCII) {
  const struct {
    TDbfLanguage Language;
    unsigned char Byte;
    bool Has;
  } Rows[] = {
      {lngAnsi, 0xA7, true},       {lngUnknown, 0xA7, true},     {lngUnspecified, 0x80, true},
      {lngDBaseCSY852, 0x9E, true}, {lngDBaseCSY852, 0xA7, false}, {lngDBaseCSY852, 0x80, false},
      {lngDBaseCSY867, 0xE8, true}, {lngDBaseCSY867, 0xA7, false}, {lngDBaseAscii, 'a', true},
      {lngDBaseAscii, 0xE9, false}, {lngDBaseCSY852, 'Z', true},
  };
  for (const auto &R : Rows)
    EXPECT_EQ(LanguageHasByte(R.Language, R.Byte), R.Has) << int(R.Language) << " " << int(R.Byte);
}
