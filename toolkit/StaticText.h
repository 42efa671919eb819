// A static text: like a label (sizes itself to its caption, "&" rule), but a
// windowed control of its own; it never takes the focus.
#pragma once

#include "toolkit/Control.h"

#include <string>

class TStaticText : public TWinControl {
public:
  explicit TStaticText(TWinControl *AParent);

  const std::string &Caption() const { return FCaption; }
  void SetCaption(std::string Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
  void FontChanged() override;

private:
  void Update();

  std::string FCaption;
  bool FAutoSize = true;
  bool FShowAccelChar = true;
};
