// The application object: the Qt application underneath, the message loop,
// the forms it owns, the regional settings, and the report of an exception
// that leaves an event handler.
//
// Every event handler of the program runs through CallEvent (or CallGuarded),
// after Qt has finished its own handling of the input. What leaves the
// handler stops there: an EAbort silently, anything else as a message box
// with an error icon, one OK button and the application's title; then the
// program carries on.
#pragma once

#include "rtl/FormatSettings.h"
#include "toolkit/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QApplication;
class TForm;

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

class TApplication : public TComponent {
public:
  // Creates the Qt application; argc and argv must outlive the object.
  TApplication(int &argc, char **argv);
  ~TApplication() override;

  // Creates a form of class T owned by the application, stores it in
  // Reference and runs its OnCreate. The first form becomes the main form.
  template <class T> void CreateForm(T *&Reference) {
    T *Form = new T(this);
    Reference = Form;
    if (!FMainForm)
      FMainForm = Form;
    FinishCreation(Form);
  }

  TForm *MainForm() const { return FMainForm; }
  TForm *ActiveForm() const { return FActiveForm; }

  // Shows the main form and handles messages until Terminate; a Terminate
  // that came first makes it return at once. When it returns the run is
  // over and Terminated is false again.
  void Run();
  // Tells the message loop, and any modal loop, to stop.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // The icon of every window and message box: the same picture at several
  // sizes, each a PNG image; a size that is no image is left out.
  void SetIcon(const std::vector<std::string_view> &PngImages);
  // The name of the program's desktop entry without ".desktop", by which a
  // desktop finds the entry's icon and name for the windows.
  void SetDesktopEntry(const std::string &Name);

  // The executable's file name without its extension, in lower case but for
  // its first letter.
  std::string Title() const;

  // The report itself: Message with the full-stop rule, in the message box.
  void ShowException(const std::string &Message);
  // Inside a catch block: reports the exception being handled.
  void HandleException();

  // The regional settings read at start and again on each change notice.
  const TFormatSettings &FormatSettings() const { return FFormatSettings; }
  void UpdateFormatSettings();
  TNotifyEvent OnSettingChange;

  // The form layer's notices.
  void FormActivated(TForm *Form);
  void FormHidden(TForm *Form);
  void FormDestroyed(TForm *Form);

private:
  void FinishCreation(TForm *Form);

  std::unique_ptr<QApplication> FQt;
  std::function<void(int)> FPreviousBeepSink;
  TForm *FMainForm = nullptr;
  TForm *FActiveForm = nullptr;
  bool FTerminated = false;
  TFormatSettings FFormatSettings;
};

extern TApplication *Application;

// Runs Body; whatever leaves it is reported (see above) and goes no further.
void CallGuarded(const std::function<void()> &Body);
// Calls an assigned Event with Sender through CallGuarded.
void CallEvent(const TNotifyEvent &Event, TObject *Sender);

// The report's text: a full stop is appended when the last character sorts
// after "." (so "Table not found !" and "(-1)" stay as they are).
std::string ExceptionReportText(std::string Message);
// The title for an executable's path (see Title).
std::string TitleFromExeName(std::string_view Path);
