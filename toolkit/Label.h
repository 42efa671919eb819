// A label: a caption drawn on its parent, without a window of its own and
// never taking the focus. With AutoSize (the default) it sizes itself to its
// caption in its font, keeping its left and top; an empty caption keeps the
// width of one blank. With ShowAccelChar (the default) "&&" shows one "&"
// and a single "&" marks the next letter as an access key and is not shown.
#pragma once

#include "toolkit/CaptionText.h"

#include <string>

class TLabel : public TCaptionControl<TControl> {
public:
  explicit TLabel(TWinControl *AParent);
};

// The shown text of a caption under the access-key rule above.
std::string StripAccelChars(const std::string &Caption);
