// Creating a control as a form's layout places it: named, at its place and
// size; or (for the controls that size themselves to their caption)
// captioned with its name until the form's texts are set, so that only its
// corner is given.
#pragma once

#include "toolkit/Control.h"

template <class T> T *Place(TWinControl *Parent, const char *Name, int Left, int Top, int Width, int Height) {
  T *Control = new T(Parent);
  Control->SetName(Name);
  Control->SetBounds(Left, Top, Width, Height);
  return Control;
}

template <class T> T *PlaceCaptioned(TWinControl *Parent, const char *Name, int Left, int Top) {
  T *Control = new T(Parent);
  Control->SetName(Name);
  Control->SetCaption(Name);
  Control->SetLeft(Left);
  Control->SetTop(Top);
  return Control;
}
