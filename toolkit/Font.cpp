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
};

// Liberation's faces share the metrics of the classic ones, so captions fit
// the fixed control widths of the layout. The classic bitmap sans face has
// no metric twin; at 11 px it is a tight face, and of the sans faces of that
// pixel size the narrow Liberation face comes closest to its widths (the
// regular one runs about a sixth wider and pushes captions into their
// neighbours).
constexpr TFaceMapping FaceMappings[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans Narrow"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

} // namespace

std::string LinuxFontFace(const std::string &Name) {
  for (const auto &Mapping : FaceMappings)
    if (AnsiSameText(Name, Mapping.Windows))
      return Mapping.Linux;
  return Name;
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
  return Font;
}

void TFont::Changed() {
  if (OnChange)
    OnChange();
}
