#include "toolkit/StaticText.h"

TStaticText::TStaticText(TWinControl *AParent)
    : TCaptionControl(AParent, AParent, NewCaptionLabel(AParent->ClientWidget()), false, false) {}
