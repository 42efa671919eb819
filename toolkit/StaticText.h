// A static text: like a label (sizes itself to its caption, "&" rule), but a
// windowed control of its own; it never takes the focus.
#pragma once

#include "toolkit/CaptionText.h"

class TStaticText : public TCaptionControl<TWinControl> {
public:
  explicit TStaticText(TWinControl *AParent);
};
