// How kolvena-convert finds the units a user names, over the unit database
// the build makes: exact names, names without case and diacritics, refusals
// with candidates, old units against current ones, and the one category
// that both units are resolved to.
#include "tests/convert/ConvertTestSupport.h"

using namespace ConvertTest;

namespace {

struct TCase {
  const char *Name;
  std::vector<std::string> Args;
  int Status;
  std::string Out;
  std::string Err; // a part of standard error; empty: nothing at all
};

void Check(const TCase &C) {
  SCOPED_TRACE(C.Name);
  const TRun R = RunInProcess(C.Args);
  EXPECT_EQ(R.Status, C.Status);
  EXPECT_EQ(R.Out, C.Out);
  if (C.Err.empty()) {
    EXPECT_EQ(R.Err, "");
  } else {
    EXPECT_NE(R.Err.find(C.Err), std::string::npos) << R.Err;
  }
  if (C.Status != 0) {
    EXPECT_EQ(R.Err.rfind("kolvena-convert: ", 0), 0u) << R.Err;
  }
}

TEST(ConvertLookup, NamesAreSymbolsOrNamesInEitherLanguageExactOrFoldedToOneUnit) {
  SKIP_WITHOUT_UNIT_DATABASE();
  const TCase Cases[] = {
      {"symbols", {"--lang", "en", "5", "ft", "m"}, 0, "1.524 m\n", ""},
      {"Czech names", {"--lang", "en", "5", "stopa", "metr"}, 0, "1.524 m\n", ""},
      {"English names", {"--lang", "en", "5", "foot", "metre"}, 0, "1.524 m\n", ""},
      {"names with blanks", {"--lang", "en", "1", "mile", "nautical mile"}, 0, "0.868976241900648 NM\n", ""},
      {"folded case", {"--lang", "en", "5", "STOPA", "Metr"}, 0, "1.524 m\n", ""},
      {"folded diacritics", {"--lang", "cs", "1", "stupen celsia", "kelvin"}, 0, "274,15 K (Teplota)\n",
       "'stupen celsia' a 'kelvin' se hodí do druhů Teplota, Teplotní rozdíl"},
      {"an old unit by a name only it has, folded", {"--lang", "en", "1", "sah", "m"}, 0, "1.7742 m\n", ""},
      {"an old unit by its symbol", {"--lang", "en", "2", "loket", "m"}, 0, "1.1828 m\n", ""},
      {"value 1 when only two units", {"--lang", "en", "mile", "km"}, 0, "1.609344 km\n", ""},
      {"folding that leaves two units refuses", {"--lang", "en", "1", "MM", "m"}, 1, "",
       "'MM' is ambiguous; did you mean: mm (millimetre, Length, Typographic units), Mm (megametre, Length)?"},
      {"exact case decides", {"--lang", "en", "1", "Mm", "km"}, 0, "1000 km\n", ""},
      // From the cells' own digits: 5/9 to 40 places, not to a double's.
      {"offsets cancel exactly", {"--lang", "en", "--category", "Temperature", "32", "°F", "°C"}, 0, "0 °C\n", ""},
      {"a small value on an offset scale", {"--lang", "en", "--category", "Temperature", "273.150000000001", "K", "°C"},
       0, "1E-12 °C\n", ""},
      {"unknown, with near names", {"--lang", "en", "5", "fet", "m"}, 1, "",
       "unknown unit 'fet'; did you mean: ft (foot, Length)"},
      {"unknown, near names in Czech", {"--lang", "cs", "5", "fet", "m"}, 1, "",
       "neznámá jednotka 'fet'; myslíte: ft (stopa, Délka)"},
      {"unknown, nothing near", {"--lang", "en", "1", "qqqq", "m"}, 1, "",
       "unknown unit 'qqqq' (kolvena-convert --search TEXT finds units)"},
      {"incompatible", {"--lang", "en", "1", "kg", "ft"}, 1, "", "cannot convert 'kg' (Mass) to 'ft' (Length)"},
  };
  for (const TCase &C : Cases)
    Check(C);
}

// "míle" is the Czech name of the mile and the symbol of the old Austrian
// mile: the current unit wins until old units are asked for.
TEST(ConvertLookup, ACurrentUnitWinsOverAnOldOneOfTheSameNameUnlessOldUnitsAreAsked) {
  SKIP_WITHOUT_UNIT_DATABASE();
  const TCase Cases[] = {
      {"current wins", {"--lang", "en", "1", "míle", "km"}, 0, "1.609344 km\n", ""},
      {"--old: both", {"--lang", "en", "--old", "1", "míle", "km"}, 1, "",
       "'míle' is ambiguous; did you mean: mi (mile, Length), míle (Austrian (postal) mile, Length)?"},
      {"--old: the old one by its English name", {"--lang", "en", "--old", "1", "Austrian (postal) mile", "km"}, 0,
       "7.58593536 km\n", ""},
  };
  for (const TCase &C : Cases)
    Check(C);
}

// °C and °F are in Temperature and in Temperature difference; pc is a
// parsec (Length) and a pica (Typographic units), and cm is in both.
TEST(ConvertLookup, BothUnitsResolveToTheFirstCategoryThatHoldsThemNamedWhenAnotherDiffers) {
  SKIP_WITHOUT_UNIT_DATABASE();
  const std::string Note = "note: '°C' and '°F' fit Temperature, Temperature difference with different results; "
                           "Temperature is used (--category chooses another)";
  const TCase Cases[] = {
      {"20 °C is 68 °F", {"--lang", "en", "20", "°C", "°F"}, 0, "68 °F (Temperature)\n", Note},
      {"-40 °C is -40 °F", {"--lang", "en", "-40", "°C", "°F"}, 0, "-40 °F (Temperature)\n", Note},
      {"a difference of 20 °C is 36 °F", {"--lang", "en", "--category", "Temperature difference", "20", "°C", "°F"},
       0, "36 °F\n", ""},
      {"the category by its folded Czech name", {"--lang", "en", "--category", "teplotni rozdil", "20", "°C", "°F"},
       0, "36 °F\n", ""},
      {"terse leaves the category out", {"--lang", "en", "-t", "20", "°C", "°F"}, 0, "68\n", Note},
      {"parsec first", {"--lang", "en", "1", "pc", "km"}, 0, "30856775814913.7 km\n", ""},
      {"pc and cm: Length first", {"--lang", "en", "1", "pc", "cm"}, 0, "3.08567758149137E18 cm (Length)\n",
       "'pc' and 'cm' fit Length, Typographic units with different results; Length is used"},
      {"pica chosen", {"--lang", "en", "--category", "Typographic units", "1", "pc", "cm"}, 0,
       "0.423333333333333 cm\n", ""},
      {"a unit outside the chosen category", {"--lang", "en", "--category", "Typographic units", "1", "pc", "km"}, 1,
       "", "'km' is no unit of Typographic units"},
      {"an unknown category", {"--lang", "en", "--category", "Lenght", "1", "m", "km"}, 1, "",
       "unknown category 'Lenght'"},
      {"one unit in two categories, both fit, same result",
       {"--lang", "en", "1", "kelvin", "kelvin"}, 0, "1 K\n", ""},
  };
  for (const TCase &C : Cases)
    Check(C);
}

TEST(ConvertLookup, ValuesAreReadAsTheWindowReadsThemButNeverTakenAsZero) {
  SKIP_WITHOUT_UNIT_DATABASE();
  const TCase Cases[] = {
      {"decimal comma", {"--lang", "en", "5,5", "ft", "m"}, 0, "1.6764 m\n", ""},
      {"decimal point in Czech", {"--lang", "cs", "5.5", "ft", "m"}, 0, "1,6764 m\n", ""},
      {"exponent", {"--lang", "en", "1.5e3", "m", "km"}, 0, "1.5 km\n", ""},
      {"negative", {"--lang", "en", "-3", "km", "m"}, 0, "-3000 m\n", ""},
      {"a lone point", {"--lang", "en", ".", "m", "km"}, 2, "", "'.' is not a number"},
      {"an exponent without digits", {"--lang", "en", "e5", "m", "km"}, 2, "", "'e5' is not a number"},
      {"two marks", {"--lang", "en", "1,5.5", "m", "km"}, 2, "", "'1,5.5' is not a number"},
      {"overflow is no infinity", {"--lang", "en", "1e4932", "km", "mm"}, 2, "", "Floating point overflow"},
      {"a value beyond the range", {"--lang", "en", "1e5000", "m", "m"}, 2, "", "Floating point overflow"},
  };
  for (const TCase &C : Cases)
    Check(C);
}

TEST(ConvertLookup, TheFormsAndStylesOfTheAnswer) {
  SKIP_WITHOUT_UNIT_DATABASE();
  const TCase Cases[] = {
      {"scientific", {"--lang", "en", "--format", "scientific", "1", "ft", "m"}, 0, "3.04800000000000E-001 m\n", ""},
      {"rounded with separators", {"--lang", "en", "--format=rounded", "1234.5", "km", "m"}, 0, "1,234,500.00 m\n",
       ""},
      {"rounded in Czech", {"--lang", "cs", "--format", "rounded", "1234,5", "km", "m"}, 0,
       "1\u00a0234\u00a0500,00 m\n", ""},
      {"fraction", {"--lang", "en", "--format", "fraction", "3", "ft", "m"}, 0, "1/1.09 m\n", ""},
      {"all four", {"--lang", "en", "--format", "all", "1", "ft", "m"}, 0,
       "Normal: 0.3048 m\nScientific: 3.04800000000000E-001 m\nRounded: 0.30 m\nFraction: 1/3.28 m\n", ""},
      {"terse", {"--lang", "en", "-t", "1", "ft", "m"}, 0, "0.3048\n", ""},
      {"verbose", {"--lang", "en", "-v", "2", "ft", "m"}, 0,
       "2 ft = 0.6096 m\n  value:       2\n  from:        ft (foot)\n  to:          m (metre)\n"
       "  category:    Length\n  Normal:      0.6096\n  Scientific:  6.09600000000000E-001\n"
       "  Rounded:     0.61\n  Fraction:    1/1.64\n",
       ""},
      {"json", {"--json", "1", "mile", "km"}, 0,
       "{\"value\":\"1\",\"from\":{\"symbol\":\"mi\",\"cs\":\"míle\",\"en\":\"mile\",\"old\":false},"
       "\"to\":{\"symbol\":\"km\",\"cs\":\"kilometr\",\"en\":\"kilometre\",\"old\":false},"
       "\"category\":{\"cs\":\"Délka\",\"en\":\"Length\"},\"normal\":\"1.609344\","
       "\"scientific\":\"1.60934400000000E+000\",\"rounded\":\"1.61\",\"fraction\":\"1/0.62\"}\n",
       ""},
      {"typed with an arrow", {"--lang", "en", "5", "ft", "->", "m"}, 0, "1.524 m\n", ""},
      {"names in words, one split", {"--lang", "en", "2", "pt", "US", "ml"}, 0, "946.352946 ml\n", ""},
  };
  for (const TCase &C : Cases)
    Check(C);
}

TEST(ConvertLookup, UsageErrorsExitWithTwo) {
  SKIP_WITHOUT_UNIT_DATABASE();
  const TCase Cases[] = {
      {"nothing", {"--lang", "en"}, 2, "", "what to convert?"},
      {"one unit", {"--lang", "en", "m"}, 2, "", "a conversion needs the units FROM and TO"},
      {"unknown option", {"--lang", "en", "--frobnicate", "1", "m", "km"}, 2, "", "unknown option '--frobnicate'"},
      {"bad choice", {"--lang", "en", "--format", "pretty", "1", "m", "km"}, 2, "",
       "option --format takes normal, scientific, rounded, fraction or all, not 'pretty'"},
      {"styles exclude each other", {"--lang", "en", "-tv", "1", "m", "km"}, 2, "",
       "-t, -v and --json exclude each other"},
      {"given twice", {"--lang", "en", "--old", "--old", "1", "m", "km"}, 2, "", "option --old is given twice"},
      {"a missing table", {"--lang", "en", "--table", "/nonexistent/units.dbf", "1", "m", "km"}, 2, "",
       "/nonexistent/units.dbf"},
  };
  for (const TCase &C : Cases)
    Check(C);
}

} // namespace
