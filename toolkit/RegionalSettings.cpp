#include "toolkit/RegionalSettings.h"

#include "toolkit/Text.h"

#include <utility>
#include <vector>

namespace {

char SeparatorByte(const QString &Separator, char Fallback) {
  char Byte = 0;
  if (Separator.size() != 1)
    return Fallback;
  const QChar C = Separator.at(0);
  if (CharToWin1250(C, Byte))
    return Byte;
  // The narrow and thin no-break spaces that some locales group digits with
  // are still a space to the reader: the code page's no-break space.
  if (C == QChar(0x202F) || C == QChar(0x2009) || C == QChar(0x2007))
    return '\xA0';
  return Fallback;
}

std::string DesignatorText(const QString &Text, const char *Fallback) {
  std::string Out;
  for (const QChar C : Text) {
    char Byte = 0;
    if (!CharToWin1250(C, Byte))
      return Fallback;
    Out += Byte;
  }
  return Out.empty() ? Fallback : Out;
}

// One element of a Qt date-time format: a field (a run of one letter, or
// "AP"/"ap") or the literal text between fields.
struct TFormatElement {
  QChar Field; // null for literal text
  int Length = 0;
  QString Literal;
};

std::vector<TFormatElement> SplitFormat(const QString &Format) {
  static const QString FieldLetters = QStringLiteral("hHmszapAPt");
  std::vector<TFormatElement> Elements;
  const auto AppendLiteral = [&](QChar C) {
    if (Elements.empty() || !Elements.back().Field.isNull())
      Elements.push_back({});
    Elements.back().Literal += C;
  };
  for (qsizetype I = 0; I < Format.size();) {
    const QChar C = Format.at(I);
    if (C == u'\'') { // quoted text; '' is a quote
      ++I;
      if (I < Format.size() && Format.at(I) == u'\'') {
        AppendLiteral(u'\'');
        ++I;
        continue;
      }
      while (I < Format.size()) {
        if (Format.at(I) == u'\'') {
          if (I + 1 < Format.size() && Format.at(I + 1) == u'\'') {
            AppendLiteral(u'\'');
            I += 2;
            continue;
          }
          ++I;
          break;
        }
        AppendLiteral(Format.at(I++));
      }
    } else if (FieldLetters.contains(C)) {
      const QChar Letter = C.toLower();
      qsizetype Length = 1;
      if (Letter == u'a') {
        if (I + 1 < Format.size() && Format.at(I + 1).toLower() == u'p')
          Length = 2;
      } else {
        while (I + Length < Format.size() && Format.at(I + Length) == C)
          ++Length;
      }
      Elements.push_back({Letter == u'a' ? QChar(u'a') : C, static_cast<int>(Length), {}});
      I += Length;
    } else {
      AppendLiteral(C);
      ++I;
    }
  }
  return Elements;
}

TRegionalSettingsSource &Current() {
  static TRegionalSettingsSource Source;
  return Source;
}

} // namespace

TFormatSettings FormatSettingsFromLocale(const QLocale &Locale) {
  TFormatSettings S;
  S.DecimalSeparator = SeparatorByte(Locale.decimalPoint(), '.');
  S.ThousandSeparator = SeparatorByte(Locale.groupSeparator(), ',');
  if (S.ThousandSeparator == S.DecimalSeparator) // a fallback met the other one
    S.ThousandSeparator = S.DecimalSeparator == ',' ? '.' : ',';
  S.TimeAMString = DesignatorText(Locale.amText(), "AM");
  S.TimePMString = DesignatorText(Locale.pmText(), "PM");

  const std::vector<TFormatElement> Elements = SplitFormat(Locale.timeFormat(QLocale::LongFormat));
  int Hour = -1, Designator = -1;
  for (int I = 0; I < static_cast<int>(Elements.size()); ++I) {
    const QChar Field = Elements[static_cast<size_t>(I)].Field;
    if (Hour < 0 && (Field == u'h' || Field == u'H'))
      Hour = I;
    if (Designator < 0 && Field == u'a')
      Designator = I;
  }
  if (Hour >= 0) {
    const TFormatElement &H = Elements[static_cast<size_t>(Hour)];
    S.HourLeadingZero = H.Length >= 2;
    // "H" counts to 23 whatever follows; "h" with a designator is a 12-hour clock.
    S.TwelveHourClock = H.Field == u'h' && Designator >= 0;
    S.DesignatorBeforeTime = S.TwelveHourClock && Designator < Hour;
    if (static_cast<size_t>(Hour) + 1 < Elements.size()) {
      const TFormatElement &Next = Elements[static_cast<size_t>(Hour) + 1];
      if (Next.Field.isNull())
        S.TimeSeparator = SeparatorByte(Next.Literal, ':');
    }
  }
  return S;
}

TFormatSettings ReadRegionalSettings() {
  return Current() ? Current()() : FormatSettingsFromLocale(QLocale::system());
}

TRegionalSettingsSource SetRegionalSettingsSource(TRegionalSettingsSource Source) {
  return std::exchange(Current(), std::move(Source));
}
