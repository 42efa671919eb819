#include "tools/convert/ConvertDocs.h"

#include "rtl/TextWrap.h"
#include "tools/convert/ConvertLanguage.h"
#include "tools/convert/OptionTable.h"

#ifndef KOLVENA_VERSION
#error "KOLVENA_VERSION, the project's version, comes from the build"
#endif

namespace {

constexpr size_t LabelWidth = 26;

constexpr TWording Usage = {"použití", "usage"};
constexpr TWording Purpose = {
    "Převádí veličinu z jedné jednotky na jinou přesně jako okno programu Kolvena, nad jeho databází jednotek, "
    "česky i anglicky. Jednotku lze zadat značkou, českým nebo anglickým názvem; bez ohledu na velikost písmen "
    "a diakritiku jen tehdy, když to nechá jedinou jednotku.",
    "Converts a quantity from one unit to another exactly as the Kolvena window does, over its unit database, in "
    "Czech and English. A unit is named by its symbol, its Czech or its English name; ignoring letter case and "
    "diacritics only when that leaves one unit."};
constexpr TWording OptionsHeading = {"volby", "options"};
constexpr TWording ExitStatus = {
    "Návratový kód: 0 v pořádku, 1 neznámá, nejednoznačná nebo nepřevoditelná jednotka, 2 chybné použití, "
    "chybné číslo nebo nečitelná databáze; v dávce 1, když selhal některý řádek.",
    "Exit status: 0 success, 1 an unknown, ambiguous or incompatible unit, 2 a usage error, a bad number or an "
    "unreadable table; in a batch 1 when any line failed."};

std::string HelpLine(const std::string &Label, const std::string &Help) {
  std::string Line = "  " + Label;
  Line += Line.size() + 1 > LabelWidth ? "\n" + std::string(LabelWidth, ' ')
                                       : std::string(LabelWidth - Line.size(), ' ');
  return Line + WrappedText(Help, LabelWidth, LabelWidth) + "\n";
}

// "--list [CATEGORY]", "--format normal|...".
std::string LongForm(const TConvertOptionDef &O) {
  if (!O.TakesValue())
    return "--" + O.Long;
  return "--" + O.Long + (O.ValueOptional ? " [" + ValueText(O) + "]" : " " + ValueText(O));
}

std::string OptionLabel(const TConvertOptionDef &O) {
  return (O.Short ? std::string("-") + O.Short + ", " : std::string()) + LongForm(O);
}

} // namespace

std::string HelpText(bool Czech) {
  const std::string Lead = In(Usage, Czech) + ": ";
  const std::string Indent(Utf8Length(Lead), ' ');
  std::string Text;
  for (const TUsageForm &F : UsageForms()) {
    std::string Words;
    for (const std::string &W : F.Words)
      Words += " " + W;
    Text += (Text.empty() ? Lead : Indent) + ProgramName + " [OPTIONS]" + Words + "\n";
  }
  for (const TConvertOptionDef &O : ConvertOptions())
    if (O.Request && !O.Hidden)
      Text += Indent + ProgramName + " " + LongForm(O) + "\n";
  Text += "\n" + WrappedText(In(Purpose, Czech), 0, 0) + "\n\n";
  for (const TUsageForm &F : UsageForms()) {
    std::string Words;
    for (const std::string &W : F.Words)
      Words += (Words.empty() ? "" : " ") + W;
    Text += HelpLine(Words, In(F.Help, Czech));
  }
  Text += "\n" + In(OptionsHeading, Czech) + ":\n";
  for (const TConvertOptionDef &O : ConvertOptions())
    if (!O.Hidden)
      Text += HelpLine(OptionLabel(O), In(O.Help, Czech));
  return Text + "\n" + WrappedText(In(ExitStatus, Czech), 0, 0) + "\n";
}

std::string VersionText() { return std::string(ProgramName) + " (Kolvena) " + KOLVENA_VERSION; }
