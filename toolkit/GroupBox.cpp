#include "toolkit/GroupBox.h"

#include "toolkit/CaptionText.h"
#include "toolkit/ClassicStyle.h"
#include "toolkit/Text.h"

#include <QGroupBox>

TGroupBox::TGroupBox(TWinControl *AParent)
    : TWinControl(AParent, AParent, new QGroupBox(AParent->ClientWidget()), false, false) {
  // The classic frame: its line runs through the caption, near the top, so
  // the controls placed inside keep clear of it; Fusion draws the caption
  // above a frame that starts where the first control lies.
  if (QStyle *Style = ClassicStyle())
    Widget()->setStyle(Style);
}

void TGroupBox::SetCaption(std::string Value) {
  FCaption = std::move(Value);
  static_cast<QGroupBox *>(Widget())->setTitle(ToQt(FCaption));
  CaptionChanged();
}

std::string TGroupBox::ShownCaption() const { return CaptionAsSaid(FCaption, true); }
