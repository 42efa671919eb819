// A form: a top-level window with a client area of fixed pixel size (the
// area below the menu bar, where the controls lie), a caption, a border
// style, a place on the screen, an exchangeable main menu, and the events
// of its life: OnCreate once after the controls exist, OnShow before each
// showing, OnActivate when it becomes the active form, OnClose when it is
// asked to close. ShowModal shows it as a modal window and answers the
// modal result; closing the main form ends the program.
#pragma once

#include "toolkit/Application.h"
#include "toolkit/Control.h"

#include <QMargins>

#include <functional>
#include <string>

class QEventLoop;
class QMenuBar;
class QVBoxLayout;
class TMainMenu;
class TButton;
class TFormWidget;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TPosition { poDesigned, poScreenCenter };
enum TCloseAction { caNone, caHide };

using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;

class TForm : public TWinControl {
public:
  explicit TForm(TComponent *AOwner);
  ~TForm() override;

  QWidget *ClientWidget() const override;

  const std::string &Caption() const { return FCaption; }
  void SetCaption(std::string Value);

  // Left, Top, Width and Height are the window's outer bounds, frame and
  // menu bar included; the client area follows from them once the frame is
  // known, and is set again when it becomes known. Setting the client size
  // instead keeps the client area as given.
  int Left() const override;
  int Top() const override;
  int Width() const override;
  int Height() const override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  int ClientWidth() const { return FClientWidth; }
  int ClientHeight() const { return FClientHeight; }
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  void SetClientSize(int AWidth, int AHeight);

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }

  // The menu bar shows the items of Menu; setting another menu exchanges
  // them (access keys included); null leaves the form without a bar. The
  // client area keeps its size.
  TMainMenu *Menu() const { return FMenu; }
  void SetMenu(TMainMenu *Value);

  // Showing. Show and Hide act on the window; Close asks it to close.
  void SetVisible(bool Value) override;
  void Close();
  // Shows the form as a modal window until its ModalResult is set (a
  // button's ModalResult, or mrCancel when it is closed) and answers it.
  int ShowModal();
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value);
  bool Modal() const { return FModalLoop != nullptr; }

  // The control that holds the form's focus; null when none does.
  TWinControl *ActiveControl() const;
  void SetActiveControl(TWinControl *Control);

  // Runs OnCreate once; the application calls it when it created the form,
  // and the first showing calls it when nobody did.
  void AfterConstruction();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnActivate;
  TCloseEvent OnClose;

  // Keys go to the control that holds the focus, or to the form.
  void KeyDown(int Key, TShiftState Shift = ssNone) override;
  void KeyPress(char Key) override;

  // The layer's own business.
  void UpdateTabChain();
  QMenuBar *MenuBar() const { return FMenuBar; }
  void MenuDestroyed(TMainMenu *Menu);

private:
  friend class TFormWidget;
  void ApplySize();
  // The frame's widths around the client area and menu bar: left, top,
  // right, bottom.
  QMargins FrameMargins() const;
  void FrameKnown();
  int BarHeight() const;
  void CentreOnScreen();
  void FocusFirstControl();
  void ShowWindow();
  void HideWindow();
  // The first button in the tab order that can take the focus and is the
  // form's default (Enter) or cancel (Escape) button, as Is tells.
  TButton *FirstButton(bool (TButton::*Is)() const) const;

  TFormWidget *FFormWidget;
  QWidget *FClient;
  QMenuBar *FMenuBar;
  QVBoxLayout *FLayout;
  std::string FCaption;
  int FClientWidth = 320;
  int FClientHeight = 240;
  // Outer size asked for by SetBounds; negative when the client size rules.
  int FOuterWidth = -1;
  int FOuterHeight = -1;
  int FLeft = 0;
  int FTop = 0;
  bool FApplyingSize = false;
  QMargins FAppliedMargins;
  QMargins FCentredMargins;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
  TMainMenu *FMenu = nullptr;
  int FModalResult = mrNone;
  QEventLoop *FModalLoop = nullptr;
  bool FCreated = false;
};
