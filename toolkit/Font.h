// A control's font as the layout names it: a face name, a size in points or
// pixels (at 96 dpi, 8 points are 11 pixels), bold, and a character set. The
// faces of the original layout map to their nearest Linux equivalents.
#pragma once

#include <QFont>

#include <functional>
#include <string>

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int EASTEUROPE_CHARSET = 238;

class TFont {
public:
  TFont();

  const std::string &Name() const { return FName; }
  void SetName(std::string Value);
  // Points at 96 dpi, rounded as the classic layout rounds them.
  int Size() const;
  void SetSize(int Points);
  int PixelSize() const { return FPixelSize; }
  void SetPixelSize(int Pixels);
  bool Bold() const { return FBold; }
  void SetBold(bool Value);
  // Kept as the layout gives it. Text is always Windows-1250 and is shown
  // through Unicode, so every character set shows Czech letters correctly.
  int Charset() const { return FCharset; }
  void SetCharset(int Value);

  // Copies every attribute without telling the owner.
  void Assign(const TFont &Source);
  QFont ToQFont() const;

  // The owner's notice that an attribute was set.
  std::function<void()> OnChange;

private:
  void Changed();

  std::string FName;
  int FPixelSize;
  bool FBold = false;
  int FCharset = DEFAULT_CHARSET;
};

// The Linux face that stands in for a face of the layout ("Arial" gives
// "Liberation Sans"); other names pass unchanged.
std::string LinuxFontFace(const std::string &Name);
// The width, in percent of the stand-in face's normal one, at which it
// matches the layout's face (100 for a metric twin).
int FontFaceStretch(const std::string &Name);
