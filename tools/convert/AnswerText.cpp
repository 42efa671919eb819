#include "tools/convert/AnswerText.h"

#include "rtl/CodePage1250.h"
#include "rtl/TextWrap.h"
#include "tools/convert/ConvertLanguage.h"
#include "tools/convert/JsonText.h"

namespace {

// The window's captions of the four forms.
constexpr TWording FormCaptions[] = {
    {"Normálně", "Normal"}, {"Vědecky", "Scientific"}, {"Zaokrouhleně", "Rounded"}, {"Zlomek", "Fraction"}};
constexpr TWording ValueCaption = {"hodnota", "value"};
constexpr TWording FromCaption = {"z jednotky", "from"};
constexpr TWording ToCaption = {"na jednotku", "to"};
constexpr TWording CategoryCaption = {"druh jednotek", "category"};

const std::string &FormText(const TConversionAnswer &A, size_t Form) {
  const std::string *const Texts[] = {&A.Normal, &A.Scientific, &A.Rounded, &A.Fraction};
  return *Texts[Form];
}

std::string WithSymbol(const std::string &Number, const TCatalogUnit &Unit) {
  return Unit.Symbol.empty() ? Number : Number + " " + Win1250ToUtf8(Unit.Symbol);
}

std::string NameOf(const TCatalogUnit &Unit, bool Czech) { return Win1250ToUtf8(Czech ? Unit.NameCs : Unit.NameEn); }

std::string PlainText(const TConversionAnswer &A, TOutputStyle Style, TResultForm Form, bool Czech) {
  const bool Terse = Style == TOutputStyle::Terse;
  const std::string Named =
      A.CategoryNamed && !Terse ? " (" + Win1250ToUtf8(Czech ? A.Category->NameCs : A.Category->NameEn) + ")" : "";
  const auto Line = [&](size_t F) { return Terse ? FormText(A, F) : WithSymbol(FormText(A, F), *A.To) + Named; };
  if (Form != TResultForm::All)
    return Line(static_cast<size_t>(Form)) + "\n";
  std::string Text;
  for (size_t F = 0; F < 4; ++F)
    Text += (Terse ? "" : In(FormCaptions[F], Czech) + ": ") + Line(F) + "\n";
  return Text;
}

std::string VerboseText(const TConversionAnswer &A, bool Czech) {
  const auto Symbol = [](const TCatalogUnit &U) { return Win1250ToUtf8(U.Symbol); };
  std::vector<std::pair<std::string, std::string>> Rows = {
      {In(ValueCaption, Czech), A.Value},
      {In(FromCaption, Czech), Symbol(*A.From) + " (" + NameOf(*A.From, Czech) + ")"},
      {In(ToCaption, Czech), Symbol(*A.To) + " (" + NameOf(*A.To, Czech) + ")"},
      {In(CategoryCaption, Czech), Win1250ToUtf8(Czech ? A.Category->NameCs : A.Category->NameEn)},
  };
  for (size_t F = 0; F < 4; ++F)
    Rows.emplace_back(In(FormCaptions[F], Czech), FormText(A, F));
  size_t Width = 0;
  for (const auto &R : Rows)
    Width = std::max(Width, Utf8Length(R.first));
  std::string Text = WithSymbol(A.Value, *A.From) + " = " + WithSymbol(A.Normal, *A.To) + "\n";
  for (const auto &[Caption, Value] : Rows)
    Text += "  " + Caption + ":" + std::string(Width + 2 - Utf8Length(Caption), ' ') + Value + "\n";
  return Text;
}

std::string JsonUnit(const TCatalogUnit &U) {
  return "{\"symbol\":" + JsonString(Win1250ToUtf8(U.Symbol)) + ",\"cs\":" + JsonString(Win1250ToUtf8(U.NameCs)) +
         ",\"en\":" + JsonString(Win1250ToUtf8(U.NameEn)) + ",\"old\":" + (U.Old ? "true" : "false") + "}";
}

std::string JsonText(const TConversionAnswer &A) {
  return "{\"value\":" + JsonString(A.Value) + ",\"from\":" + JsonUnit(*A.From) + ",\"to\":" + JsonUnit(*A.To) +
         ",\"category\":{\"cs\":" + JsonString(Win1250ToUtf8(A.Category->NameCs)) +
         ",\"en\":" + JsonString(Win1250ToUtf8(A.Category->NameEn)) + "},\"normal\":" + JsonString(A.Normal) +
         ",\"scientific\":" + JsonString(A.Scientific) + ",\"rounded\":" + JsonString(A.Rounded) +
         ",\"fraction\":" + JsonString(A.Fraction) + "}\n";
}

} // namespace

bool ShowsFraction(TOutputStyle Style, TResultForm Form) {
  return Style == TOutputStyle::Verbose || Style == TOutputStyle::Json || Form == TResultForm::Fraction ||
         Form == TResultForm::All;
}

std::string AnswerText(const TConversionAnswer &Answer, TOutputStyle Style, TResultForm Form, bool Czech) {
  switch (Style) {
  case TOutputStyle::Plain:
  case TOutputStyle::Terse: return PlainText(Answer, Style, Form, Czech);
  case TOutputStyle::Verbose: return VerboseText(Answer, Czech);
  case TOutputStyle::Json: return JsonText(Answer);
  }
  return {};
}

std::string JsonErrorLine(long Line, const std::string &Input, const std::string &Message, int Status) {
  return "{\"line\":" + std::to_string(Line) + ",\"input\":" + JsonString(Input) + ",\"error\":" +
         JsonString(Message) + ",\"status\":" + std::to_string(Status) + "}\n";
}
