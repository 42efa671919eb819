#include "tools/convert/Converter.h"

#include "app/conversion/FloatText.h"
#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"
#include "tools/convert/AnswerText.h"
#include "tools/convert/ConvertFailure.h"
#include "tools/convert/ConvertLanguage.h"
#include "tools/convert/UnitLookup.h"

namespace {

constexpr TWording NotANumber = {"'%s' není číslo", "'%s' is not a number"};
constexpr TWording FaultOf = {"%s %s na %s: %s", "%s %s in %s: %s"};
constexpr TWording SeveralCategories = {
    "'%s' a '%s' se hodí do druhů %s s různými výsledky; použit je druh %s (jiný vybere --category)",
    "'%s' and '%s' fit %s with different results; %s is used (--category chooses another)"};

// The system's messages of the three floating-point faults, in Czech.
std::string FaultMessage(const std::exception_ptr &Fault, bool Czech) {
  try {
    std::rethrow_exception(Fault);
  } catch (const EOverflow &E) {
    return Czech ? "přetečení v pohyblivé řádové čárce" : Win1250ToUtf8(E.Message());
  } catch (const EZeroDivide &E) {
    return Czech ? "dělení nulou v pohyblivé řádové čárce" : Win1250ToUtf8(E.Message());
  } catch (const EInvalidOp &E) {
    return Czech ? "neplatná operace v pohyblivé řádové čárce" : Win1250ToUtf8(E.Message());
  } catch (const Exception &E) {
    return Win1250ToUtf8(E.Message());
  }
}

} // namespace

TConverter::TConverter(TDBFTable &Table, const TUnitCatalog &Catalog, const TConverterOptions &Options)
    : FTable(Table), FCatalog(Catalog), FOptions(Options), FSettings(ResultSettings(Options.Czech)) {}

const TUnitFactors &TConverter::FactorsOf(int Unit) {
  const auto Found = FFactors.find(Unit);
  if (Found != FFactors.end())
    return Found->second;
  return FFactors.emplace(Unit, UnitFactorsOf(FTable, FCatalog.Units()[static_cast<size_t>(Unit)].RecNo)).first->second;
}

TConversionInput TConverter::InputOf(int From, int To, const std::string &Value) {
  TConversionInput Input;
  Input.Text = Value;
  const TUnitFactors &Left = FactorsOf(From), &Right = FactorsOf(To);
  Input.MultLeft = Left.Mult;
  Input.AddLeft = Left.Add;
  Input.MultRight = Right.Mult;
  Input.AddRight = Right.Add;
  Input.MultLeftDigits = Left.MultDigits;
  Input.AddLeftDigits = Left.AddDigits;
  Input.MultRightDigits = Right.MultDigits;
  Input.AddRightDigits = Right.AddDigits;
  Input.Settings = FSettings;
  return Input;
}

std::string TConverter::Answer(const TRequest &Request, std::string &Note) {
  const bool Czech = FOptions.Czech;
  if (!IsValueText(Request.Value))
    throw EConvertFailure(StatusUsageProblem, Filled(In(NotANumber, Czech), {Request.Value}));
  const std::vector<TUnitPair> Pairs =
      ResolvePair(FCatalog, Request.From, Request.To, {FOptions.Old, Czech, FOptions.Category});
  const auto Run = [&](const TUnitPair &P) { return RunConversion(InputOf(P.From, P.To, Request.Value)); };
  const TConversionRun Chosen = Run(Pairs.front());
  const TRecalculation &Outcome = Chosen.Outcome;
  if (Outcome.InvalidInput)
    throw EConvertFailure(StatusUsageProblem, Filled(In(NotANumber, Czech), {Request.Value}));
  const bool Complete = Outcome.ResultWritten && (Outcome.FractionWritten || !ShowsFraction(FOptions.Style, FOptions.Form));
  if (!Complete)
    throw EConvertFailure(StatusUsageProblem, Filled(In(FaultOf, Czech), {Request.Value, Request.From, Request.To,
                                                                          FaultMessage(Outcome.Fault, Czech)}));

  // Other categories that hold both units: the first one is used; when
  // another would give a different result, the user is told.
  bool Different = false;
  std::string Others;
  for (size_t I = 1; I < Pairs.size(); ++I) {
    const TConversionRun Other = Run(Pairs[I]);
    Different = Different || !Other.Outcome.ResultWritten || Other.State.ValueRight != Chosen.State.ValueRight;
  }
  if (Different) {
    std::string Names;
    for (const TUnitPair &P : Pairs)
      Names += (Names.empty() ? "" : ", ") + CategoryName(FCatalog.Categories()[static_cast<size_t>(P.Category)], Czech);
    Note = Filled(In(SeveralCategories, Czech),
                  {Request.From, Request.To, Names,
                   CategoryName(FCatalog.Categories()[static_cast<size_t>(Pairs.front().Category)], Czech)});
  }

  TConversionAnswer A;
  A.Value = Win1250ToUtf8(FormatNormal(Chosen.State.ValueLeft, FSettings));
  A.From = &FCatalog.Units()[static_cast<size_t>(Pairs.front().From)];
  A.To = &FCatalog.Units()[static_cast<size_t>(Pairs.front().To)];
  A.Category = &FCatalog.Categories()[static_cast<size_t>(Pairs.front().Category)];
  A.Normal = Win1250ToUtf8(Chosen.State.Normal);
  A.Scientific = Win1250ToUtf8(Chosen.State.Scientific);
  A.Rounded = Win1250ToUtf8(Chosen.State.Rounded);
  A.Fraction = Outcome.FractionWritten ? Win1250ToUtf8(Chosen.State.Fraction) : "";
  A.CategoryNamed = Different;
  return AnswerText(A, FOptions.Style, FOptions.Form, Czech);
}
