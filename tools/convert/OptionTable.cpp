#include "tools/convert/OptionTable.h"

#include <stdexcept>

namespace {

std::vector<TConvertOptionDef> MakeOptions() {
  using K = TValueKind;
  return {
      {TOptionId::Format, "format", 0, "", {"normal", "scientific", "rounded", "fraction", "all"}, K::Choice, false,
       {"který tvar výsledku vypsat (výchozí normal); all vypíše všechny čtyři",
        "which form of the result to print (default normal); all prints the four of them"}},
      {TOptionId::Terse, "terse", 't', "", {}, K::None, false,
       {"jen číslo výsledku, bez značky jednotky", "the bare number of the result, without the unit's symbol"}},
      {TOptionId::Verbose, "verbose", 'v', "", {}, K::None, false,
       {"vstup, jak byl pochopen, druh jednotek a všechny čtyři tvary výsledku",
        "the input as it was understood, the category and all four forms of the result"}},
      {TOptionId::Json, "json", 0, "", {}, K::None, false,
       {"jeden objekt JSON na převod (v dávce JSON Lines) s hodnotou, oběma jednotkami, druhem a čtyřmi tvary",
        "one JSON object per conversion (JSON Lines in a batch) with the value, both units, the category and the "
        "four forms"}},
      {TOptionId::Lang, "lang", 0, "", {"cs", "en"}, K::Choice, false,
       {"jazyk názvů, hlášení a desetinné čárky (výchozí podle národního prostředí)",
        "the language of names, messages and the decimal mark (default from the locale)"}},
      {TOptionId::Old, "old", 0, "", {}, K::None, false,
       {"staré jednotky na roveň současným: současná jednotka stejného jména už nemá přednost",
        "old units on a par with current ones: a current unit of the same name no longer wins"}},
      {TOptionId::Category, "category", 0, "CATEGORY", {}, K::Category, false,
       {"převést v tomto druhu jednotek, kde se jednotky hodí do více druhů",
        "convert in this category, where the units fit several"}},
      {TOptionId::Table, "table", 0, "FILE", {}, K::File, false,
       {"jiná databáze jednotek (výchozí: nainstalovaná Zirudizi.dbf)",
        "another unit database (default: the installed Zirudizi.dbf)"}},
      {TOptionId::List, "list", 0, "CATEGORY", {}, K::Category, true,
       {"vypíše druhy jednotek, s druhem jeho jednotky (staré s --old)",
        "lists the categories, with a category its units (old ones with --old)"},
       true},
      {TOptionId::Search, "search", 0, "TEXT", {}, K::Text, false,
       {"hledá TEXT ve značkách a názvech obou jazyků, bez ohledu na velikost písmen a diakritiku",
        "finds TEXT in the symbols and names in both languages, ignoring letter case and diacritics"},
       true},
      {TOptionId::Help, "help", 'h', "", {}, K::None, false, {"vypíše tuto nápovědu", "prints this help"}, true},
      {TOptionId::Version, "version", 0, "", {}, K::None, false, {"vypíše verzi", "prints the version"}, true},
      {TOptionId::ManSynopsis, "man-synopsis", 0, "", {}, K::None, false, {"", ""}, true, true},
      {TOptionId::BashCompletion, "bash-completion", 0, "", {}, K::None, false, {"", ""}, true, true},
  };
}

} // namespace

const std::vector<TConvertOptionDef> &ConvertOptions() {
  static const std::vector<TConvertOptionDef> Table = MakeOptions();
  return Table;
}

const TConvertOptionDef &OptionDef(TOptionId Id) {
  for (const TConvertOptionDef &O : ConvertOptions())
    if (O.Id == Id)
      return O;
  throw std::logic_error("an option missing from the table");
}

std::string ValueText(const TConvertOptionDef &Option) {
  if (!Option.Argument.empty())
    return Option.Argument;
  std::string Text;
  for (const std::string &C : Option.Choices)
    Text += (Text.empty() ? "" : "|") + C;
  return Text;
}

const std::vector<TUsageForm> &UsageForms() {
  static const std::vector<TUsageForm> Forms = {
      {{"VALUE", "FROM", "TO"}, {"převede VALUE jednotek FROM na jednotku TO", "converts VALUE FROM into TO"}},
      {{"FROM", "TO"}, {"převede jednu jednotku FROM na TO", "converts one FROM into TO"}},
      {{"-"},
       {"čte převody ze standardního vstupu, jeden na řádek: VALUE<TAB>FROM<TAB>TO nebo VALUE FROM -> TO",
        "reads conversions from standard input, one a line: VALUE<TAB>FROM<TAB>TO or VALUE FROM -> TO"}},
  };
  return Forms;
}
