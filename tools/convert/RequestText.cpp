#include "tools/convert/RequestText.h"

#include "app/conversion/FloatText.h"
#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"
#include "tools/convert/ConvertFailure.h"
#include "tools/convert/ConvertLanguage.h"

#include <cctype>

namespace {

constexpr TWording LineForm = {"nečitelný převod '%s': čekám VALUE<TAB>FROM<TAB>TO nebo VALUE FROM -> TO",
                               "cannot read the conversion '%s': VALUE<TAB>FROM<TAB>TO or VALUE FROM -> TO, please"};
constexpr TWording NoSplit = {"v '%s' nelze poznat, kde končí FROM: napište VALUE FROM -> TO",
                              "cannot tell where FROM ends in '%s': write VALUE FROM -> TO"};

const char *const Arrows[] = {"->", "→"};

std::string Trimmed(const std::string &Text) {
  const size_t First = Text.find_first_not_of(" \t\r\n");
  if (First == std::string::npos)
    return "";
  return Text.substr(First, Text.find_last_not_of(" \t\r\n") - First + 1);
}

std::vector<std::string> Split(const std::string &Text, char Separator) {
  std::vector<std::string> Parts;
  size_t Start = 0;
  for (;;) {
    const size_t End = Text.find(Separator, Start);
    Parts.push_back(Text.substr(Start, End == std::string::npos ? std::string::npos : End - Start));
    if (End == std::string::npos)
      return Parts;
    Start = End + 1;
  }
}

std::vector<std::string> Words(const std::string &Text) {
  std::vector<std::string> Out;
  for (const std::string &W : Split(Text, ' '))
    if (!W.empty())
      Out.push_back(W);
  return Out;
}

std::string JoinedWords(const std::vector<std::string> &W, size_t From, size_t To) {
  std::string Text;
  for (size_t I = From; I < To; ++I)
    Text += (I > From ? " " : "") + W[I];
  return Text;
}

bool NamesAUnit(const TUnitCatalog &Catalog, const std::string &Name) {
  std::string Name1250;
  return Utf8ToWin1250(Name, Name1250) &&
         (!Catalog.ExactMatches(Name1250).empty() || !Catalog.FoldedMatches(Name1250).empty());
}

// A word that can only have been meant as a value: it starts as a number.
bool StartsAsValue(const std::string &Word) {
  const unsigned char C = Word.empty() ? 0 : static_cast<unsigned char>(Word[0]);
  return std::isdigit(C) || C == '+' || C == '-' || C == '.' || C == ',';
}

// The left side of "VALUE FROM -> TO": a leading value when the first word
// is one, or when the whole is no unit's name but starts as a number.
void ReadValueAndFrom(const std::string &Left, TRequest &R, const TUnitCatalog &Catalog) {
  const std::vector<std::string> W = Words(Left);
  const std::string Rest = W.size() > 1 ? JoinedWords(W, 1, W.size()) : "";
  if (!Rest.empty() && (IsValueText(W[0]) || (!NamesAUnit(Catalog, Left) && StartsAsValue(W[0])))) {
    R.Value = W[0];
    R.From = Rest;
  } else {
    R.From = JoinedWords(W, 0, W.size());
  }
}

// Words without an arrow: an optional value, then FROM and TO split where
// exactly one split leaves two names of units.
TRequest FromWords(const std::vector<std::string> &W, const std::string &Text, const TUnitCatalog &Catalog,
                   bool Czech) {
  TRequest R;
  size_t First = 0;
  if (W.size() > 2 && StartsAsValue(W[0]) && (IsValueText(W[0]) || !NamesAUnit(Catalog, W[0]))) {
    R.Value = W[0];
    First = 1;
  }
  if (W.size() - First < 2)
    throw EConvertFailure(StatusUsageProblem, Filled(In(LineForm, Czech), {Text}));
  if (W.size() - First == 2) {
    R.From = W[First];
    R.To = W[First + 1];
    return R;
  }
  int Splits = 0;
  for (size_t At = First + 1; At < W.size(); ++At) {
    const std::string From = JoinedWords(W, First, At), To = JoinedWords(W, At, W.size());
    if (NamesAUnit(Catalog, From) && NamesAUnit(Catalog, To)) {
      R.From = From;
      R.To = To;
      ++Splits;
    }
  }
  if (Splits != 1)
    throw EConvertFailure(StatusUsageProblem, Filled(In(NoSplit, Czech), {Text}));
  return R;
}

// Splits Text at its first arrow; false when it has none.
bool SplitAtArrow(const std::string &Text, std::string &Left, std::string &Right) {
  size_t Best = std::string::npos, Length = 0;
  for (const char *Arrow : Arrows) {
    const size_t At = Text.find(Arrow);
    if (At < Best) {
      Best = At;
      Length = std::char_traits<char>::length(Arrow);
    }
  }
  if (Best == std::string::npos)
    return false;
  Left = Trimmed(Text.substr(0, Best));
  Right = Trimmed(Text.substr(Best + Length));
  return true;
}

TRequest FromArrowForm(const std::string &Left, const std::string &Right, const std::string &Text,
                       const TUnitCatalog &Catalog, bool Czech) {
  TRequest R;
  ReadValueAndFrom(Left, R, Catalog);
  R.To = JoinedWords(Words(Right), 0, Words(Right).size());
  if (R.From.empty() || R.To.empty())
    throw EConvertFailure(StatusUsageProblem, Filled(In(LineForm, Czech), {Text}));
  return R;
}

} // namespace

bool IsValueText(const std::string &Text) {
  const std::string T = Trimmed(Text);
  size_t P = T.empty() || (T[0] != '+' && T[0] != '-') ? 0 : 1;
  bool Digit = false;
  for (; P < T.size() && T[P] != 'e' && T[P] != 'E'; ++P)
    Digit = Digit || std::isdigit(static_cast<unsigned char>(T[P]));
  if (!Digit)
    return false;
  Extended Value = 0;
  try {
    return ReadInputNumber(T, Value);
  } catch (const EOverflow &) {
    return true;
  }
}

TRequest RequestFromArgs(const std::vector<std::string> &Args, const TUnitCatalog &Catalog, bool Czech) {
  TRequest R;
  if (Args.size() == 2) {
    R.From = Trimmed(Args[0]);
    R.To = Trimmed(Args[1]);
    return R;
  }
  if (Args.size() == 3) {
    R.Value = Args[0];
    R.From = Trimmed(Args[1]);
    R.To = Trimmed(Args[2]);
    return R;
  }
  std::string Text;
  for (const std::string &A : Args)
    Text += (Text.empty() ? "" : " ") + A;
  for (size_t I = 0; I < Args.size(); ++I)
    for (const char *Arrow : Arrows)
      if (Args[I] == Arrow)
        return FromArrowForm(JoinedWords(Args, 0, I), JoinedWords(Args, I + 1, Args.size()), Text, Catalog, Czech);
  std::vector<std::string> W;
  for (const std::string &A : Args)
    W.push_back(Trimmed(A));
  return FromWords(W, Text, Catalog, Czech);
}

TRequest RequestFromLine(const std::string &Line, const TUnitCatalog &Catalog, bool Czech) {
  const std::string Text = Trimmed(Line);
  if (Text.find('\t') != std::string::npos) {
    std::vector<std::string> Fields = Split(Text, '\t');
    for (std::string &F : Fields)
      F = Trimmed(F);
    TRequest R;
    if (Fields.size() == 3)
      R.Value = Fields[0];
    if ((Fields.size() == 2 || Fields.size() == 3) && !Fields[Fields.size() - 2].empty() && !Fields.back().empty()) {
      R.From = Fields[Fields.size() - 2];
      R.To = Fields.back();
      return R;
    }
    throw EConvertFailure(StatusUsageProblem, Filled(In(LineForm, Czech), {Text}));
  }
  std::string Left, Right;
  if (SplitAtArrow(Text, Left, Right))
    return FromArrowForm(Left, Right, Text, Catalog, Czech);
  return FromWords(Words(Text), Text, Catalog, Czech);
}
