#include "toolkit/Text.h"

#include "rtl/CodePage1250.h"
#include "toolkit/Strings.h"

#include <array>
#include <unordered_map>

namespace {

// Both directions built once from the run-time's code page, so the window
// layer and the rest of the program can never disagree about a byte.
struct TCodePageTables {
  std::array<char16_t, 256> ToUnicode{};
  std::unordered_map<char16_t, char> ToByte;

  TCodePageTables() {
    for (unsigned B = 0; B < 256; ++B) {
      const char Byte = static_cast<char>(B);
      const QString Decoded = QString::fromStdString(Win1250ToUtf8(std::string_view(&Byte, 1)));
      ToUnicode[B] = Decoded.isEmpty() ? u'\0' : Decoded.at(0).unicode();
      ToByte.emplace(ToUnicode[B], Byte);
    }
  }
};

const TCodePageTables &Tables() {
  static const TCodePageTables T;
  return T;
}

} // namespace

QString ToQt(std::string_view Text) {
  const auto &T = Tables();
  QString Out(static_cast<qsizetype>(Text.size()), Qt::Uninitialized);
  for (size_t I = 0; I < Text.size(); ++I)
    Out[static_cast<qsizetype>(I)] = QChar(T.ToUnicode[static_cast<unsigned char>(Text[I])]);
  return Out;
}

bool CharToWin1250(QChar C, char &Byte) {
  const auto &Map = Tables().ToByte;
  const auto Found = Map.find(C.unicode());
  if (Found == Map.end())
    return false;
  Byte = Found->second;
  return true;
}

std::string FromQt(const QString &Text) {
  std::string Out;
  Out.reserve(static_cast<size_t>(Text.size()));
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const QChar C = Text.at(I);
    char Byte = '?';
    if (C.isHighSurrogate() && I + 1 < Text.size() && Text.at(I + 1).isLowSurrogate())
      ++I; // one character beyond the plane, one "?"
    else
      CharToWin1250(C, Byte);
    Out += Byte;
  }
  return Out;
}

QString ToQtLines(std::string_view Text) {
  QString Out = ToQt(Text);
  Out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Out.replace(u'\r', u'\n');
  return Out;
}

QStringList ToQt(const TStrings &Items, int First) {
  QStringList Texts;
  Texts.reserve(Items.Count() - First);
  for (int I = First; I < Items.Count(); ++I)
    Texts.append(ToQt(Items[I]));
  return Texts;
}
