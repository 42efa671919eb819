// A group box: a framed, captioned area that is the parent of the controls
// inside it (their places are measured from its top left corner) and, for
// radio buttons, their group. It never takes the focus itself; in the tab
// order its controls take its place.
#pragma once

#include "toolkit/Control.h"

#include <string>

class TGroupBox : public TWinControl {
public:
  explicit TGroupBox(TWinControl *AParent);

  const std::string &Caption() const { return FCaption; }
  void SetCaption(std::string Value);

protected:
  std::string ShownCaption() const override;

private:
  std::string FCaption;
};
