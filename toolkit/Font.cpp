#include "toolkit/Font.h"

#include "rtl/TextCase.h"
#include "toolkit/Text.h"

#include <QStringList>

namespace {

constexpr int ScreenDpi = 96;
constexpr int PointsPerInch = 72;

struct TFaceMapping {
  const char *Windows;
  const char *Linux;
  int Stretch; // percent of the face's normal width
};

// Liberation's faces share the metrics of the classic ones, so captions fit
// the fixed control widths of the layout. The classic bitmap sans face has
// no metric twin and is tighter than Liberation Sans at the same 11 pixels:
// the regular width runs captions into their neighbours, so it is narrowed
// to 94 percent, where the layout's longest captions fit their room.
constexpr TFaceMapping FaceMappings[] = {
    {"Arial", "Liberation Sans", 100},
    {"MS Sans Serif", "Liberation Sans", 94},
    {"Microsoft Sans Serif", "Liberation Sans", 94},
    {"Tahoma", "Liberation Sans", 100},
    {"Helvetica", "Liberation Sans", 100},
    {"Times New Roman", "Liberation Serif", 100},
    {"MS Serif", "Liberation Serif", 100},
    {"Courier New", "Liberation Mono", 100},
    {"Courier", "Liberation Mono", 100},
};

const TFaceMapping *FindMapping(const std::string &Name) {
  for (const auto &Mapping : FaceMappings)
    if (AnsiSameText(Name, Mapping.Windows))
      return &Mapping;
  return nullptr;
}

} // namespace

std::string LinuxFontFace(const std::string &Name) {
  const TFaceMapping *Mapping = FindMapping(Name);
  return Mapping ? Mapping->Linux : Name;
}

int FontFaceStretch(const std::string &Name) {
  const TFaceMapping *Mapping = FindMapping(Name);
  return Mapping ? Mapping->Stretch : 100;
}

TFont::TFont() : FName("MS Sans Serif"), FPixelSize(11) {}

void TFont::SetName(std::string Value) {
  FName = std::move(Value);
  Changed();
}

int TFont::Size() const { return (FPixelSize * PointsPerInch + ScreenDpi / 2) / ScreenDpi; }

void TFont::SetSize(int Points) {
  SetPixelSize((Points * ScreenDpi + PointsPerInch / 2) / PointsPerInch);
}

void TFont::SetPixelSize(int Pixels) {
  FPixelSize = Pixels > 0 ? Pixels : 1;
  Changed();
}

void TFont::SetBold(bool Value) {
  FBold = Value;
  Changed();
}

void TFont::SetCharset(int Value) {
  FCharset = Value;
  Changed();
}

void TFont::Assign(const TFont &Source) {
  FName = Source.FName;
  FPixelSize = Source.FPixelSize;
  FBold = Source.FBold;
  FCharset = Source.FCharset;
}

QFont TFont::ToQFont() const {
  QFont Font;
  const QString Face = ToQt(LinuxFontFace(FName));
  Font.setFamilies(QStringList{Face, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  Font.setPixelSize(FPixelSize);
  Font.setBold(FBold);
  // Always set, also the full width: a font that leaves its stretch unset
  // takes its parent's, and the forms' face is narrowed.
  Font.setStretch(FontFaceStretch(FName)); // Qt narrows a scalable face itself
  return Font;
}

void TFont::Changed() {
  if (OnChange)
    OnChange();
}
