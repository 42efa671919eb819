#include "dbf/Language.h"

#include <gtest/gtest.h>

namespace {

struct TOpenRow {
  uint8_t HeaderByte;
  TDbfLanguage Before;
  TDbfLanguage After;
};

const TOpenRow OpenRows[] = {
    {0x1F, lngDBaseAscii, lngDBaseCSY852}, // a stated language wins over the one set
    {0x1F, lngUnknown, lngDBaseCSY852},
    {0x20, lngAnsi, lngDBaseCSY867},
    {0x57, lngUnspecified, lngDBaseAscii},
    {0xF0, lngDBaseCSY852, lngAnsi},
    {0x00, lngDBaseAscii, lngDBaseAscii}, // 0x00 keeps what was set
    {0x00, lngDBaseCSY867, lngDBaseCSY867},
    {0x00, lngUnspecified, lngUnspecified},
    {0x00, lngUnknown, lngUnspecified},   // ... but not lngUnknown
    {0x00, static_cast<TDbfLanguage>(9), lngUnspecified}, // nor a value outside the enumeration
    {0x03, lngDBaseAscii, lngUnknown},
    {0xFF, lngAnsi, lngUnknown},
    {0x01, lngUnspecified, lngUnknown},
};

TEST(Language, AfterOpenFollowsTheHeaderByte) {
  for (const TOpenRow &Row : OpenRows)
    EXPECT_EQ(LanguageAfterOpen(Row.HeaderByte, Row.Before), Row.After)
        << "byte " << int(Row.HeaderByte) << " after " << LanguageName(Row.Before);
}

TEST(Language, ByteAndNameRoundTrip) {
  const uint8_t Bytes[] = {0x00, 0x1F, 0x20, 0x57, 0xF0};
  const char *Names[] = {"unspecified", "852", "867", "ascii", "ansi"};
  for (int L = lngUnspecified; L <= lngAnsi; ++L) {
    const auto Language = static_cast<TDbfLanguage>(L);
    EXPECT_EQ(LanguageByte(Language), Bytes[L]);
    EXPECT_EQ(LanguageAfterOpen(LanguageByte(Language), Language), Language);
    EXPECT_STREQ(LanguageName(Language), Names[L]);
    TDbfLanguage Parsed = lngUnknown;
    EXPECT_TRUE(LanguageFromName(Names[L], Parsed));
    EXPECT_EQ(Parsed, Language);
  }
  EXPECT_EQ(LanguageByte(lngUnknown), 0x00);
  EXPECT_STREQ(LanguageName(lngUnknown), "unknown");
  TDbfLanguage Parsed = lngAnsi;
  EXPECT_TRUE(LanguageFromName("ASCII", Parsed));
  EXPECT_EQ(Parsed, lngDBaseAscii);
  for (const char *Bad : {"unknown", "", "85", "8520", "ansi ", "cp1250"})
    EXPECT_FALSE(LanguageFromName(Bad, Parsed)) << Bad;
  EXPECT_EQ(Parsed, lngDBaseAscii);
}

} // namespace
