// Shared by the toolkit tests: one application object for the whole run,
// and recorders that take the place of the message box and the beeps.
#pragma once

#include "rtl/Beep.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/MessageBox.h"

#include <string>
#include <vector>

// The application, created at the first call and kept to the end of the run.
TApplication &TestApplication();

struct TShownMessage {
  std::string Text;
  std::string Caption;
  int Flags;
};

// While it lives, message boxes are recorded instead of shown (answered OK).
class TMessageRecorder {
public:
  TMessageRecorder();
  ~TMessageRecorder();
  std::vector<TShownMessage> Shown;

private:
  TMessageBoxService FPrevious;
};

// While it lives, beeps are counted instead of sounded.
class TBeepRecorder {
public:
  TBeepRecorder();
  ~TBeepRecorder();
  std::vector<int> Beeps;

private:
  TBeepSink FPrevious;
};

// A plain form with a fixed client size, shown on demand.
class TTestForm : public TForm {
public:
  explicit TTestForm(int ClientWidth = 400, int ClientHeight = 300);
};

// Lets Qt deliver what is pending (layouts, show events).
void Settle();
