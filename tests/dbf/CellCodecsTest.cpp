#include "dbf/CellCodecs.h"

#include "dbf/DBaseException.h"
#include "rtl/DateText.h"
#include "rtl/NumberText.h"
#include "tests/dbf/TableTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

using namespace std::string_literals;

namespace {

constexpr size_t GuardSize = 8;
constexpr char GuardByte = '\x5A';

TCellLayout Layout(char Letter, uint8_t Length, uint8_t Decimals = 0) { return MakeCellLayout(Letter, Length, Decimals); }

// A cell inside a record, with guard bytes on either side that no codec may touch.
class TCellBox {
public:
  TCellBox(const TCellLayout &Layout, const std::string &Cell)
      : FLayout(Layout), FBytes(std::string(GuardSize, GuardByte) + Cell + std::string(GuardSize, GuardByte)) {
    EXPECT_EQ(Cell.size(), Layout.Length) << "fixture cell of the wrong width";
  }
  char *Cell() { return FBytes.data() + GuardSize; }
  std::string CellBytes() const { return FBytes.substr(GuardSize, FLayout.Length); }
  bool GuardsIntact() const {
    return FBytes.substr(0, GuardSize) == std::string(GuardSize, GuardByte) &&
           FBytes.substr(GuardSize + FLayout.Length) == std::string(GuardSize, GuardByte);
  }

private:
  TCellLayout FLayout;
  std::string FBytes;
};

template <typename T> std::optional<T> Decode(const TCellLayout &S, TFieldType As, const std::string &Cell) {
  TCellBox Box(S, Cell);
  unsigned char Buffer[sizeof(T)];
  std::memset(Buffer, 0x5A, sizeof Buffer);
  const bool Ok = DecodeCell(S, As, Box.Cell(), 0, Buffer);
  EXPECT_EQ(Box.CellBytes(), Cell) << "decoding changed the cell";
  if (!Ok)
    return std::nullopt;
  T Value;
  std::memcpy(&Value, Buffer, sizeof Value);
  return Value;
}

// The cell bytes after encoding Value into a cell that held Before (blanks by default).
template <typename T>
std::string Encode(const TCellLayout &S, TFieldType As, T Value, std::string Before = "") {
  if (Before.empty())
    Before.assign(S.Length, ' ');
  TCellBox Box(S, Before);
  EncodeCell(S, As, Box.Cell(), &Value);
  EXPECT_TRUE(Box.GuardsIntact()) << "wrote outside the cell";
  return Box.CellBytes();
}

std::string EncodeNull(const TCellLayout &S, TFieldType As) {
  TCellBox Box(S, std::string(S.Length, 'q'));
  EncodeCell(S, As, Box.Cell(), nullptr);
  EXPECT_TRUE(Box.GuardsIntact()) << "wrote outside the cell";
  return Box.CellBytes();
}

std::string DecodeString(const TCellLayout &S, const std::string &Cell, size_t StringSize) {
  TCellBox Box(S, Cell);
  std::string Buffer(StringSize + 1 + GuardSize, GuardByte);
  EXPECT_TRUE(DecodeCell(S, ftString, Box.Cell(), StringSize, Buffer.data()));
  EXPECT_EQ(Buffer.substr(StringSize + 1), std::string(GuardSize, GuardByte)) << "wrote past the string buffer";
  EXPECT_EQ(Buffer[StringSize], '\0');
  return Buffer.substr(0, StringSize + 1);
}

std::string Blanks(size_t N) { return std::string(N, ' '); }

std::string Bytes(std::initializer_list<int> List) {
  std::string Out;
  for (int B : List)
    Out += static_cast<char>(B);
  return Out;
}

std::string BigEndian(uint64_t Bits) {
  std::string Out(8, '\0');
  for (int K = 7; K >= 0; --K, Bits >>= 8)
    Out[K] = static_cast<char>(Bits & 0xFF);
  return Out;
}

template <typename F> std::string ConvertMessage(F Action) {
  try {
    Action();
  } catch (const EConvertError &E) {
    return E.Message();
  }
  return "no error";
}

// --- kinds and the null test ---

TEST(CellKinds, FollowTheTypeLetter) {
  struct TRow {
    char Letter;
    uint8_t Length, Decimals;
    TFieldType Kind;
  } Rows[] = {
      {'N', 10, 0, ftInteger}, {'N', 11, 0, ftFloat}, {'N', 5, 2, ftFloat},  {'N', 1, 0, ftInteger},
      {'F', 10, 0, ftFloat},   {'O', 8, 0, ftFloat},  {'I', 4, 0, ftInteger}, {'L', 1, 0, ftBoolean},
      {'D', 8, 0, ftDate},     {'@', 8, 0, ftDateTime}, {'C', 30, 0, ftString}, {'M', 10, 0, ftString},
      {'X', 3, 0, ftString},   {'n', 5, 0, ftString},
  };
  for (const TRow &Row : Rows) {
    EXPECT_EQ(FieldKindOf(Row.Letter, Row.Length, Row.Decimals), Row.Kind) << Row.Letter << int(Row.Length);
    EXPECT_EQ(MakeCellLayout(Row.Letter, Row.Length, Row.Decimals).Type, Row.Kind);
  }
}

TEST(CellNullTest, ComparesWithTheLettersFiller) {
  struct TRow {
    const char *Name;
    TCellLayout S;
    std::string Cell;
    bool HasValue;
  } Rows[] = {
      {"blank C", Layout('C', 6), Blanks(6), false},
      {"C with text", Layout('C', 6), "  km  ", true},
      {"C of zero bytes", Layout('C', 2), "\0\0"s, true},
      {"blank N", Layout('N', 10), Blanks(10), false},
      {"blank L", Layout('L', 1), " ", false},
      {"blank D", Layout('D', 8), Blanks(8), false},
      {"zero I", Layout('I', 4), "\0\0\0\0"s, false},
      {"I with a value", Layout('I', 4), "\0\0\0\x01"s, true},
      {"blank I", Layout('I', 4), Blanks(4), true},
      {"zero O", Layout('O', 8), std::string(8, '\0'), false},
      {"blank O", Layout('O', 8), Blanks(8), true},
      {"zero @", Layout('@', 8), std::string(8, '\0'), false},
      {"length 0", Layout('C', 0), "", false},
  };
  for (auto &Row : Rows) {
    TCellBox Box(Row.S, Row.Cell);
    EXPECT_EQ(CellHasValue(Row.S, Box.Cell()), Row.HasValue) << Row.Name;
  }
}

// --- decoding ---

TEST(CharacterCells, DropTrailingBlanksOnly) {
  const TCellLayout C6 = Layout('C', 6);
  EXPECT_EQ(DecodeString(C6, "Metr  ", 6), "Metr\0\0\0"s);
  EXPECT_EQ(DecodeString(C6, "  km  ", 6), "  km\0\0\0"s);
  EXPECT_EQ(DecodeString(C6, Blanks(6), 6), std::string(7, '\0'));
  EXPECT_EQ(DecodeString(C6, "AB\0CD "s, 6), "AB\0CD\0\0"s); // as text it ends at the zero byte
  EXPECT_EQ(DecodeString(C6, "Metr  ", 3), "Met\0"s);        // a smaller field size
  EXPECT_EQ(DecodeString(C6, "Metr  ", 9), "Metr\0\0\0\0\0\0"s); // larger: zero-filled, cell not overread
  EXPECT_EQ(DecodeString(Layout('C', 0), "", 0), "\0"s);
}

TEST(IntegerTextCells, ReadByTheIntegerRules) {
  const TCellLayout N10 = Layout('N', 10);
  struct TRow {
    std::string Cell;
    std::optional<int32_t> Value;
  } Rows[] = {
      {"        42", 42},         {"42        ", std::nullopt}, {"        -7", -7},
      {"       $1F", 31},         {Blanks(10), std::nullopt},   {"0000000042", 42},
      {"       1e3", std::nullopt}, {"2147483648", std::nullopt}, {"   4\0  99"s + " ", 4},
  };
  for (const auto &Row : Rows)
    EXPECT_EQ(Decode<int32_t>(N10, ftInteger, Row.Cell), Row.Value) << '"' << Row.Cell << '"';
}

TEST(RealTextCells, ReadWithAPointWhateverTheSettings) {
  const TCellLayout N20 = Layout('N', 20, 10);
  const auto Right = [](const std::string &Text) { return Blanks(20 - Text.size()) + Text; };
  struct TRow {
    std::string Cell;
    std::optional<double> Value;
  } Rows[] = {
      {Right("0.0254000000"), 0.0254}, {Right("0,0254000000"), std::nullopt},
      {Right("-12.5"), -12.5},         {Right("1.5E+3"), 1500.0},
      {Right(".5"), 0.5},              {Blanks(20), std::nullopt},
      {"0.5" + Blanks(17), std::nullopt}, {Right("1e999"), std::nullopt},
  };
  for (const auto &Row : Rows)
    EXPECT_EQ(Decode<double>(N20, ftFloat, Row.Cell), Row.Value) << '"' << Row.Cell << '"';
  EXPECT_EQ(Decode<double>(Layout('F', 6, 2), ftFloat, "  2.50"), 2.5);
}

TEST(LogicalCells, ReadTheTruthLetters) {
  const TCellLayout L1 = Layout('L', 1);
  for (const char *True : {"1", "A", "T", "Y", "a", "t", "y"})
    EXPECT_EQ(Decode<uint16_t>(L1, ftBoolean, True), 0xFFFF) << True;
  for (const char *False : {"N", "F", "0", "n", "f", "\x01"})
    EXPECT_EQ(Decode<uint16_t>(L1, ftBoolean, False), 0) << False;
  // Blank, and "?", what other dBase writers store for "not set".
  for (const char *Null : {" ", "?"}) {
    EXPECT_EQ(Decode<uint16_t>(L1, ftBoolean, Null), std::nullopt) << Null;
    EXPECT_FALSE(CellHasValue(L1, Null)) << Null;
  }
  EXPECT_TRUE(CellHasValue(L1, "F"));
  EXPECT_EQ(Decode<uint16_t>(Layout('L', 0), ftBoolean, ""), std::nullopt);
  EXPECT_EQ(Decode<uint16_t>(Layout('L', 3), ftBoolean, "T  "), 0xFFFF);
}

TEST(DateCells, ReadYYYYMMDD) {
  const TCellLayout D8 = Layout('D', 8);
  EXPECT_EQ(Decode<int32_t>(D8, ftDate, "20011226"), 730845);
  EXPECT_EQ(Decode<int32_t>(D8, ftDate, "18991230"), 693594);
  EXPECT_EQ(Decode<int32_t>(D8, ftDate, Blanks(8)), std::nullopt);
  EXPECT_EQ(Decode<int32_t>(D8, ftDate, " 2011226"), std::nullopt); // a leading blank is null
  // Eight zeros: the empty date that other dBase writers store.
  EXPECT_EQ(Decode<int32_t>(D8, ftDate, "00000000"), std::nullopt);
  EXPECT_EQ(Decode<double>(D8, ftDateTime, "00000000"), std::nullopt);
  EXPECT_FALSE(CellHasValue(D8, "00000000"));
  EXPECT_TRUE(CellHasValue(D8, "00000001"));
  EXPECT_EQ(Decode<double>(D8, ftDateTime, "20011226"), 63145008000000.0);
  EXPECT_EQ(Decode<int32_t>(Layout('D', 10), ftDate, "20011226xy"), 730845); // only eight characters count
}

TEST(DateCells, RaiseOnPiecesThatAreNoDate) {
  const TCellLayout D8 = Layout('D', 8);
  const auto Read = [&](const std::string &Cell) {
    return ConvertMessage([&] { Decode<int32_t>(D8, ftDate, Cell); });
  };
  EXPECT_EQ(Read("2001ab26"), "'ab' is not a valid integer value");
  EXPECT_EQ(Read("20xxyyzz"), "'zz' is not a valid integer value"); // the day is converted first
  EXPECT_EQ(Read("20010230"), "Invalid argument to date encode");
  EXPECT_EQ(Read("00001226"), "Invalid argument to date encode");
  EXPECT_EQ(Read("2001122 "), "'2 ' is not a valid integer value");
  EXPECT_EQ(ConvertMessage([&] { Decode<int32_t>(Layout('D', 6), ftDate, "200112"); }),
            "'' is not a valid integer value");
  EXPECT_EQ(ConvertMessage([&] { Decode<double>(D8, ftDateTime, "2001ab26"); }), "'ab' is not a valid integer value");
}

// --- binary cells ---

TEST(BinaryIntegerCells, AreBigEndianWithTheTopBitInverted) {
  const TCellLayout I4 = Layout('I', 4);
  struct TRow {
    int32_t Value;
    std::string Cell;
  } Rows[] = {
      {0, Bytes({0x80, 0, 0, 0})},         {1, Bytes({0x80, 0, 0, 1})},
      {42, Bytes({0x80, 0, 0, 0x2A})},     {100, Bytes({0x80, 0, 0, 0x64})},
      {-1, Bytes({0x7F, 0xFF, 0xFF, 0xFF})}, {2147483647, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {-2147483647, Bytes({0, 0, 0, 1})},  {0x12345678, Bytes({0x92, 0x34, 0x56, 0x78})},
  };
  for (const auto &Row : Rows) {
    EXPECT_EQ(Encode<int32_t>(I4, ftInteger, Row.Value), Row.Cell) << Row.Value;
    EXPECT_EQ(Decode<int32_t>(I4, ftInteger, Row.Cell), Row.Value) << Row.Value;
  }
  // The smallest integer encodes as the null form, and so reads back as null.
  EXPECT_EQ(Encode<int32_t>(I4, ftInteger, std::numeric_limits<int32_t>::min()), std::string(4, '\0'));
  EXPECT_EQ(Decode<int32_t>(I4, ftInteger, std::string(4, '\0')), std::nullopt);
}

TEST(BinaryFloatCells, AreTransformedBigEndianDoubles) {
  const TCellLayout O8 = Layout('O', 8);
  struct TRow {
    double Value;
    std::string Cell;
  } Rows[] = {
      {1.0, Bytes({0xBF, 0xF0, 0, 0, 0, 0, 0, 0})},
      {0.0, Bytes({0x80, 0, 0, 0, 0, 0, 0, 0})},
      {-1.0, Bytes({0x40, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {2.5, Bytes({0xC0, 0x04, 0, 0, 0, 0, 0, 0})},
  };
  for (const auto &Row : Rows) {
    EXPECT_EQ(Encode<double>(O8, ftFloat, Row.Value), Row.Cell) << Row.Value;
    EXPECT_EQ(Decode<double>(O8, ftFloat, Row.Cell), Row.Value) << Row.Value;
  }
  EXPECT_EQ(Decode<double>(O8, ftFloat, std::string(8, '\0')), std::nullopt);
}

// The transform makes the cells sort as unsigned bytes like their values.
TEST(BinaryFloatCells, SortLikeTheirValues) {
  const double Inf = std::numeric_limits<double>::infinity();
  const double Sorted[] = {-Inf, -1e300, -2.5, -1.0, -1e-300, -0.0, 0.0, 1e-300, 1.0, 2.5, 1e300, Inf};
  const TCellLayout O8 = Layout('O', 8);
  for (size_t K = 1; K < std::size(Sorted); ++K)
    EXPECT_LT(std::memcmp(Encode<double>(O8, ftFloat, Sorted[K - 1]).data(), Encode<double>(O8, ftFloat, Sorted[K]).data(), 8),
              0)
        << Sorted[K - 1] << " before " << Sorted[K];
}

TEST(DateTimeCells, AreUntransformedBigEndianDoubles) {
  const TCellLayout At8 = Layout('@', 8);
  const double Christmas = 63145008000000.0; // 26 December 2001 00:00
  const std::string Cell = BigEndian(std::bit_cast<uint64_t>(Christmas));
  EXPECT_EQ(Encode<double>(At8, ftDateTime, Christmas), Cell);
  EXPECT_EQ(Decode<double>(At8, ftDateTime, Cell), Christmas);
  EXPECT_EQ(Decode<double>(At8, ftDateTime, std::string(8, '\0')), std::nullopt);
  // A date asked of a date-time cell is its day; a date stored there starts its day.
  EXPECT_EQ(Decode<int32_t>(At8, ftDate, BigEndian(std::bit_cast<uint64_t>(Christmas + 43200000.0))), 730845);
  EXPECT_EQ(Encode<int32_t>(At8, ftDate, 730845), Cell);
  EXPECT_EQ(Decode<int32_t>(At8, ftDate, BigEndian(std::bit_cast<uint64_t>(-5.0))), std::nullopt);
}

TEST(BinaryCells, TooShortForTheirValueHoldNoneAndTakeNone) {
  struct TRow {
    TCellLayout S;
    TFieldType As;
  } Rows[] = {{Layout('I', 2), ftInteger}, {Layout('O', 5), ftFloat}, {Layout('@', 7), ftDateTime}};
  for (const auto &Row : Rows) {
    const std::string Full(Row.S.Length, '\x7F');
    EXPECT_EQ(Decode<double>(Row.S, Row.As, Full), std::nullopt) << Row.S.Letter;
    TCellBox Box(Row.S, Full);
    const double Value = 1;
    const int32_t IntValue = 1;
    EXPECT_THROW(EncodeCell(Row.S, Row.As, Box.Cell(), Row.As == ftInteger ? static_cast<const void *>(&IntValue) : &Value),
                 TDBaseException);
    EXPECT_EQ(Box.CellBytes(), Full) << Row.S.Letter;
    EXPECT_EQ(EncodeNull(Row.S, Row.As), std::string(Row.S.Length, '\0')) << Row.S.Letter;
  }
  EXPECT_EQ(DBaseMessage([] { Encode<int32_t>(Layout('I', 2), ftInteger, 5); }),
            "A 4-byte value does not fit in a 'I' field of width 2");
}

// --- encoding ---

TEST(NumberCells, AreWrittenRightAligned) {
  struct TRow {
    const char *Name;
    TCellLayout S;
    TFieldType As;
    double Value;
    std::string Cell;
  } Rows[] = {
      {"2.5 rounds away from zero", Layout('N', 5, 0), ftFloat, 2.5, "    3"},
      {"-0.001 keeps its sign", Layout('N', 6, 2), ftFloat, -0.001, " -0.00"},
      {"fixed point", Layout('N', 20, 10), ftFloat, 0.0254, "        0.0254000000"},
      {"F field", Layout('F', 8, 3), ftFloat, -12.3456, " -12.346"},
      {"exactly the width", Layout('N', 5, 2), ftFloat, 12.34, "12.34"},
      {"huge in exponent form", Layout('N', 25, 2), ftFloat, 1e36, "  1.00000000000000004E+36"},
      {"currency like floating", Layout('N', 8, 2), ftCurrency, 1.255, "    1.25"}, // 1.25499999999999989...
  };
  for (const auto &Row : Rows)
    EXPECT_EQ(Encode<double>(Row.S, Row.As, Row.Value), Row.Cell) << Row.Name;

  EXPECT_EQ(Encode<int32_t>(Layout('N', 10), ftInteger, 42), "        42");
  EXPECT_EQ(Encode<int32_t>(Layout('N', 10), ftInteger, -7), "        -7");
  EXPECT_EQ(Encode<int32_t>(Layout('N', 11), ftInteger, std::numeric_limits<int32_t>::min()), "-2147483648");
  EXPECT_EQ(Encode<int16_t>(Layout('N', 6), ftSmallint, -5), "    -5");
  EXPECT_EQ(Encode<uint16_t>(Layout('N', 6), ftWord, 65535), " 65535");
}

TEST(NumberCells, TooWideAreRefusedAndTheCellKept) {
  const std::string Before = "  999";
  struct TRow {
    TCellLayout S;
    TFieldType As;
    double Value;
    const char *Message;
  } Rows[] = {
      {Layout('N', 5, 2), ftFloat, 123456.78, "Value 123456.78 does not fit in a numeric field of width 5"},
      {Layout('N', 5, 0), ftFloat, -99999.5, "Value -100000 does not fit in a numeric field of width 5"},
      {Layout('N', 5, 3), ftFloat, -1.0, "Value -1.000 does not fit in a numeric field of width 5"},
      {Layout('N', 5, 0), ftFloat, std::numeric_limits<double>::infinity(), "Value INF cannot be stored in a numeric field"},
      {Layout('N', 5, 0), ftFloat, std::nan(""), "Value NAN cannot be stored in a numeric field"},
  };
  for (const auto &Row : Rows) {
    TCellBox Box(Row.S, Before);
    EXPECT_EQ(DBaseMessage([&] { EncodeCell(Row.S, Row.As, Box.Cell(), &Row.Value); }), Row.Message);
    EXPECT_EQ(Box.CellBytes(), Before);
  }
  TCellBox Box(Layout('N', 5), Before);
  const int32_t Wide = 123456;
  EXPECT_EQ(DBaseMessage([&] { EncodeCell(Layout('N', 5), ftInteger, Box.Cell(), &Wide); }),
            "Value 123456 does not fit in a numeric field of width 5");
  EXPECT_EQ(Box.CellBytes(), Before);
}

TEST(CharacterCells, AreWrittenLeftAlignedAndCut) {
  const TCellLayout C6 = Layout('C', 6);
  const auto Write = [&](const char *Text) {
    TCellBox Box(C6, "qqqqqq");
    EncodeCell(C6, ftString, Box.Cell(), Text);
    EXPECT_TRUE(Box.GuardsIntact());
    return Box.CellBytes();
  };
  EXPECT_EQ(Write("Metr"), "Metr  ");
  EXPECT_EQ(Write(""), Blanks(6));
  EXPECT_EQ(Write("Kilometr"), "Kilome");
  // A text without a zero byte within the cell's width is read no further.
  const char Unterminated[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
  TCellBox Box(C6, Blanks(6));
  EncodeCell(C6, ftString, Box.Cell(), Unterminated);
  EXPECT_EQ(Box.CellBytes(), "abcdef");
}

TEST(LogicalAndDateCells, AreWrittenAsLetters) {
  EXPECT_EQ(Encode<uint16_t>(Layout('L', 1), ftBoolean, 0xFFFF), "T");
  EXPECT_EQ(Encode<uint16_t>(Layout('L', 1), ftBoolean, 1), "T");
  EXPECT_EQ(Encode<uint16_t>(Layout('L', 3), ftBoolean, 0), "F  ");
  EXPECT_EQ(Encode<uint16_t>(Layout('L', 0), ftBoolean, 0xFFFF), "");

  const TCellLayout D8 = Layout('D', 8);
  EXPECT_EQ(Encode<int32_t>(D8, ftDate, 730845), "20011226");
  EXPECT_EQ(Encode<int32_t>(D8, ftDate, 1), "00010101");
  EXPECT_EQ(Encode<double>(D8, ftDateTime, 63145008000000.0 + 3600000.0), "20011226"); // 1:00 that day
  EXPECT_EQ(Encode<int32_t>(Layout('D', 10), ftDate, 730845), "20011226  ");

  TCellBox Short(Layout('D', 6), "qqqqqq");
  const int32_t Day = 730845;
  EXPECT_EQ(DBaseMessage([&] { EncodeCell(Layout('D', 6), ftDate, Short.Cell(), &Day); }),
            "Date 20011226 does not fit in a date field of width 6");
  EXPECT_EQ(Short.CellBytes(), "qqqqqq");
  TCellBox Bad(D8, "qqqqqqqq");
  const int32_t NoDay = 0;
  EXPECT_THROW(EncodeCell(D8, ftDate, Bad.Cell(), &NoDay), EConvertError);
  const double NoTime = std::nan("");
  EXPECT_THROW(EncodeCell(D8, ftDateTime, Bad.Cell(), &NoTime), EConvertError);
  EXPECT_EQ(Bad.CellBytes(), "qqqqqqqq");
}

TEST(NullForms, AreFillersThenBlanks) {
  EXPECT_EQ(EncodeNull(Layout('O', 8), ftFloat), std::string(8, '\0'));
  EXPECT_EQ(EncodeNull(Layout('@', 8), ftDateTime), std::string(8, '\0'));
  EXPECT_EQ(EncodeNull(Layout('I', 4), ftInteger), std::string(4, '\0'));
  EXPECT_EQ(EncodeNull(Layout('I', 6), ftInteger), "\0\0\0\0  "s);
  EXPECT_EQ(EncodeNull(Layout('C', 6), ftString), Blanks(6));
  EXPECT_EQ(EncodeNull(Layout('N', 10), ftInteger), Blanks(10));
  EXPECT_EQ(EncodeNull(Layout('L', 1), ftBoolean), " ");
  EXPECT_EQ(EncodeNull(Layout('D', 8), ftDate), Blanks(8));
  EXPECT_EQ(EncodeNull(Layout('C', 4), ftBlob), Blanks(4)); // the null form never raises
}

TEST(CellTypes, OthersAreUnsupported) {
  const double Value = 1;
  struct TRow {
    TCellLayout S;
    TFieldType As;
  } Rows[] = {
      {Layout('C', 8), ftTime},    {Layout('C', 8), ftBlob},      {Layout('N', 8), ftUnknown},
      {Layout('I', 4), ftString},  {Layout('I', 4), ftFloat},     {Layout('O', 8), ftInteger},
      {Layout('O', 8), ftString},  {Layout('@', 8), ftFloat},     {Layout('I', 4), ftBoolean},
  };
  for (const auto &Row : Rows) {
    char Buffer[16] = {};
    TCellBox Box(Row.S, std::string(Row.S.Length, '\x01'));
    EXPECT_EQ(DBaseMessage([&] { DecodeCell(Row.S, Row.As, Box.Cell(), 8, Buffer); }), "Unsupported field type")
        << Row.S.Letter << int(Row.As);
    EXPECT_EQ(DBaseMessage([&] { EncodeCell(Row.S, Row.As, Box.Cell(), &Value); }), "Unsupported field type")
        << Row.S.Letter << int(Row.As);
    EXPECT_EQ(Box.CellBytes(), std::string(Row.S.Length, '\x01'));
  }
}

TEST(SixteenBitCells, KeepTheLowBits) {
  const TCellLayout N6 = Layout('N', 6);
  EXPECT_EQ(Decode<int16_t>(N6, ftSmallint, "    -5"), -5);
  EXPECT_EQ(Decode<int16_t>(N6, ftSmallint, " 70000"), 4464);
  EXPECT_EQ(Decode<uint16_t>(N6, ftWord, "    -1"), 65535);
  EXPECT_EQ(Decode<uint16_t>(N6, ftWord, "  abc "), std::nullopt);
  EXPECT_EQ(Decode<double>(Layout('N', 6, 2), ftCurrency, "  1.25"), 1.25);
  EXPECT_EQ(Decode<int16_t>(Layout('I', 4), ftSmallint, Bytes({0x7F, 0xFF, 0xFF, 0xFB})), -5);
  EXPECT_EQ(Encode<int16_t>(Layout('I', 4), ftSmallint, -5), Bytes({0x7F, 0xFF, 0xFF, 0xFB}));
  EXPECT_EQ(Encode<uint16_t>(Layout('I', 4), ftWord, 65535), Bytes({0x80, 0x00, 0xFF, 0xFF}));
}

// --- round trips ---

TEST(CellRoundTrips, BinaryCellsKeepEveryBit) {
  std::mt19937_64 Random(7);
  const TCellLayout O8 = Layout('O', 8), At8 = Layout('@', 8), I4 = Layout('I', 4);
  for (int K = 0; K < 20000; ++K) {
    const uint64_t Bits = Random();
    const double Value = std::bit_cast<double>(Bits);
    if (Bits != ~uint64_t(0)) { // the one pattern whose O form is the null form
      const auto Back = Decode<double>(O8, ftFloat, Encode(O8, ftFloat, Value));
      ASSERT_TRUE(Back.has_value());
      EXPECT_EQ(std::bit_cast<uint64_t>(*Back), Bits);
    }
    if (Bits != 0) {
      const auto Back = Decode<double>(At8, ftDateTime, Encode(At8, ftDateTime, Value));
      ASSERT_TRUE(Back.has_value());
      EXPECT_EQ(std::bit_cast<uint64_t>(*Back), Bits);
    }
    const auto Integer = static_cast<int32_t>(Bits >> 32);
    if (Integer != std::numeric_limits<int32_t>::min()) {
      EXPECT_EQ(Decode<int32_t>(I4, ftInteger, Encode(I4, ftInteger, Integer)), Integer);
    }
  }
}

TEST(CellRoundTrips, TextCellsGiveTheValueBack) {
  std::mt19937_64 Random(11);
  std::uniform_int_distribution<int32_t> AnyInt(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  std::uniform_int_distribution<int32_t> AnyDay(1, MaxDayNumber);
  std::uniform_real_distribution<double> Mantissa(-1, 1);
  std::uniform_int_distribution<int> Power(-6, 6), Places(0, 8); // at most 15 digits: every text is its double's
  for (int K = 0; K < 5000; ++K) {
    const int32_t Integer = AnyInt(Random);
    EXPECT_EQ(Decode<int32_t>(Layout('N', 11), ftInteger, Encode(Layout('N', 11), ftInteger, Integer)), Integer);

    const int32_t Day = AnyDay(Random);
    EXPECT_EQ(Decode<int32_t>(Layout('D', 8), ftDate, Encode(Layout('D', 8), ftDate, Day)), Day);
    EXPECT_EQ(Decode<double>(Layout('D', 8), ftDateTime, Encode(Layout('D', 8), ftDateTime, Day * 86400000.0 + 1)),
              Day * 86400000.0);

    // A float comes back within half a unit of its last place, and writing what was read
    // gives the same cell again.
    const int Decimals = Places(Random);
    const TCellLayout N = Layout('N', 30, static_cast<uint8_t>(Decimals));
    const double Value = Mantissa(Random) * std::pow(10.0, Power(Random));
    const std::string Cell = Encode(N, ftFloat, Value);
    const auto Back = Decode<double>(N, ftFloat, Cell);
    ASSERT_TRUE(Back.has_value()) << Cell;
    EXPECT_LE(std::fabs(*Back - Value), 0.5 * std::pow(10.0, -Decimals) + std::fabs(Value) * 1e-15) << Cell;
    EXPECT_EQ(Encode(N, ftFloat, *Back), Cell);
  }
  const TCellLayout L1 = Layout('L', 1);
  EXPECT_EQ(Decode<uint16_t>(L1, ftBoolean, Encode<uint16_t>(L1, ftBoolean, 0xFFFF)), 0xFFFF);
  EXPECT_EQ(Decode<uint16_t>(L1, ftBoolean, Encode<uint16_t>(L1, ftBoolean, 0)), 0);
  const TCellLayout C10 = Layout('C', 10);
  TCellBox Box(C10, Blanks(10));
  EncodeCell(C10, ftString, Box.Cell(), "  km");
  EXPECT_EQ(DecodeString(C10, Box.CellBytes(), 10), "  km\0\0\0\0\0\0\0"s);
}

} // namespace

// The text of a text cell as a view of its bytes, and the comparison with
// a text made on the bytes: up to a first zero byte, else without trailing
// blanks (runs of eight and more among them); the string decode agrees.
TEST(CellText, ViewsAndComparisonAgreeWithTheStringDecode) {
  struct Case {
    const char *Name;
    std::string Cell;
    std::string Text;
  } Cases[] = {
      {"blank", std::string(20, ' '), ""},
      {"short text", "ab" + std::string(18, ' '), "ab"},
      {"full width", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
      {"inner blanks kept", "a  b" + std::string(16, ' '), "a  b"},
      {"eight blanks and one", "abcdefghijk" + std::string(9, ' '), "abcdefghijk"},
      {"leading blanks", "   x" + std::string(16, ' '), "   x"},
      {"zero byte ends it", "ab\0cd"s + std::string(15, ' '), "ab"},
      {"blank before zero byte kept", "ab \0"s + std::string(16, ' '), "ab "},
      {"all zero bytes", std::string(20, '\0'), ""},
      {"high bytes", "\xE8\xF8\xA0" + std::string(17, ' '), "\xE8\xF8\xA0"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    const TCellLayout S = Layout('C', 20);
    TCellBox Box(S, C.Cell);
    EXPECT_EQ(CellTextView(S, Box.Cell()), C.Text);
    char Decoded[21];
    std::memset(Decoded, 0x5A, sizeof Decoded);
    ASSERT_TRUE(DecodeCell(S, ftString, Box.Cell(), 20, Decoded));
    EXPECT_EQ(std::string(Decoded), C.Text.substr(0, C.Text.find('\0')));
    EXPECT_TRUE(CellTextIs(S, Box.Cell(), C.Text));
    for (const std::string &Other : {C.Text + " ", C.Text + "x", C.Text.empty() ? "x"s : C.Text.substr(1),
                                     std::string(21, 'a')})
      EXPECT_FALSE(CellTextIs(S, Box.Cell(), Other)) << "'" << Other << "'";
    EXPECT_TRUE(Box.GuardsIntact());
  }
  EXPECT_EQ(TrimmedLength("abc         ", 12), 3u);
  EXPECT_EQ(TrimmedLength("abc         ", 2), 2u);
  EXPECT_EQ(TrimmedLength("                ", 16), 0u);
}
