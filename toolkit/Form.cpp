#include "toolkit/Form.h"

#include "rtl/Exceptions.h"
#include "toolkit/Accessible.h"
#include "toolkit/Button.h"
#include "toolkit/Menus.h"
#include "toolkit/Text.h"
#include "toolkit/TitleBar.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

class TFormWidget final : public QWidget {
public:
  TForm *Form = nullptr;

protected:
  bool event(QEvent *Event) override {
    const bool Handled = QWidget::event(Event);
    if (Event->type() == QEvent::WindowActivate && Form && Application)
      Application->FormActivated(Form);
    if (Form)
      switch (Event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WinIdChange:
        Form->FrameKnown(); // a window manager tells the frame late
        break;
      default:
        break;
      }
    return Handled;
  }

  void closeEvent(QCloseEvent *Event) override {
    Event->ignore(); // the form decides, and hides itself
    if (Form)
      Form->Close();
  }

  void keyPressEvent(QKeyEvent *Event) override {
    // Enter that no control took presses the default button, Escape the
    // cancel button.
    const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    const bool Escape = Event->key() == Qt::Key_Escape;
    const auto Modifiers = Event->modifiers() & ~Qt::KeypadModifier;
    if (Form && (Enter || Escape) && Modifiers == Qt::NoModifier)
      if (TButton *Button = Form->FirstButton(Enter ? &TButton::Default : &TButton::Cancel)) {
        Button->Click();
        return;
      }
    QWidget::keyPressEvent(Event);
  }
};

TForm::TForm(TComponent *AOwner)
    : TWinControl(AOwner, nullptr, new TFormWidget, true, true), FFormWidget(static_cast<TFormWidget *>(Widget())) {
  FFormWidget->Form = this;
  SetAccessibleKind(FFormWidget, TAccessibleKind::Form); // a window, not a filler
  FLayout = new QVBoxLayout(FFormWidget);
  FLayout->setContentsMargins(0, 0, 0, 0);
  FLayout->setSpacing(0);
  FMenuBar = new QMenuBar(FFormWidget);
  FMenuBar->setNativeMenuBar(false);
  FMenuBar->hide();
  FLayout->setMenuBar(FMenuBar);
  FClient = new QWidget(FFormWidget);
  FLayout->addWidget(FClient);
  FFormWidget->setFont(Font().ToQFont());
  SetBorderStyle(bsSizeable);
}

TForm::~TForm() {
  FFormWidget->Form = nullptr;
  DestroyComponents();
  if (Application)
    Application->FormDestroyed(this);
}

QWidget *TForm::ClientWidget() const { return FClient; }

void TForm::SetCaption(std::string Value) {
  FCaption = std::move(Value);
  FFormWidget->setWindowTitle(ToQt(FCaption));
}

void TForm::SetClientWidth(int Value) { SetClientSize(Value, FClientHeight); }
void TForm::SetClientHeight(int Value) { SetClientSize(FClientWidth, Value); }

void TForm::SetClientSize(int AWidth, int AHeight) {
  FOuterWidth = FOuterHeight = -1; // the client size rules from now on
  FClientWidth = std::max(AWidth, 0);
  FClientHeight = std::max(AHeight, 0);
  ApplySize();
}

int TForm::BarHeight() const { return FMenu && FMenu->Count() > 0 ? FMenuBar->sizeHint().height() : 0; }

QMargins TForm::FrameMargins() const {
  if (const QWindow *Window = FFormWidget->windowHandle())
    return Window->frameMargins();
  return {};
}

int TForm::Left() const { return FFormWidget->isVisible() ? FFormWidget->frameGeometry().x() : FLeft; }
int TForm::Top() const { return FFormWidget->isVisible() ? FFormWidget->frameGeometry().y() : FTop; }

int TForm::Width() const {
  if (FOuterWidth >= 0)
    return FOuterWidth;
  const QMargins M = FrameMargins();
  return FFormWidget->width() + M.left() + M.right();
}

int TForm::Height() const {
  if (FOuterHeight >= 0)
    return FOuterHeight;
  const QMargins M = FrameMargins();
  return FFormWidget->height() + M.top() + M.bottom();
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  FLeft = ALeft;
  FTop = ATop;
  FOuterWidth = std::max(AWidth, 0);
  FOuterHeight = std::max(AHeight, 0);
  FFormWidget->move(ALeft, ATop); // a window's position is its frame's
  ApplySize();
}

void TForm::FrameKnown() {
  if (FApplyingSize)
    return;
  const QMargins M = FrameMargins();
  if (FOuterWidth >= 0 && M != FAppliedMargins) {
    ApplySize(); // the outer size asked for, now that the frame is known
  } else if (const int Bar = BarHeight(); FFormWidget->size() != QSize(FClientWidth, FClientHeight + Bar)) {
    // The user resized the window: the sizes follow it.
    FClientWidth = FFormWidget->width();
    FClientHeight = std::max(FFormWidget->height() - Bar, 0);
    if (FOuterWidth >= 0) {
      FOuterWidth = FClientWidth + M.left() + M.right();
      FOuterHeight = FFormWidget->height() + M.top() + M.bottom();
    }
  }
  // Centred before the frame was known: centre the frame itself. A window
  // the user moved keeps its place, as its frame stays the same.
  if (FPosition == poScreenCenter && FFormWidget->isVisible() && M != FCentredMargins)
    CentreOnScreen();
}

void TForm::ApplySize() {
  FMenuBar->setVisible(FMenu && FMenu->Count() > 0);
  const int Bar = BarHeight();
  if (FOuterWidth >= 0) {
    const QMargins M = FrameMargins();
    FAppliedMargins = M;
    FClientWidth = std::max(FOuterWidth - M.left() - M.right(), 0);
    FClientHeight = std::max(FOuterHeight - M.top() - M.bottom() - Bar, 0);
  }
  const QSize Size(FClientWidth, FClientHeight + Bar);
  if (FFormWidget->size() == Size && (FBorderStyle == bsSizeable || FFormWidget->minimumSize() == Size))
    return;
  FApplyingSize = true;
  if (FBorderStyle == bsSizeable) {
    FFormWidget->setMinimumSize(0, 0);
    FFormWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    FFormWidget->resize(Size);
  } else {
    FFormWidget->setFixedSize(Size);
  }
  FApplyingSize = false;
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  FBorderStyle = Value;
  Qt::WindowFlags Flags;
  switch (Value) {
  case bsNone:
    Flags = Qt::Window | Qt::FramelessWindowHint;
    break;
  case bsSingle:
    Flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    break;
  case bsSizeable:
    Flags = Qt::Window;
    break;
  case bsDialog:
    Flags = DialogWindowFlags;
    break;
  }
  const bool WasVisible = FFormWidget->isVisible();
  FFormWidget->setWindowFlags(Flags); // hides the window
  ApplySize();
  if (WasVisible)
    FFormWidget->show();
}

void TForm::SetMenu(TMainMenu *Value) {
  if (Value == FMenu)
    return;
  if (FMenu) {
    for (int I = 0; I < FMenu->Count(); ++I)
      FMenuBar->removeAction(FMenu->Items(I)->Action());
    FMenu->FForm = nullptr;
  }
  FMenu = Value;
  if (FMenu) {
    if (FMenu->FForm && FMenu->FForm != this)
      FMenu->FForm->SetMenu(nullptr);
    FMenu->FForm = this;
    for (int I = 0; I < FMenu->Count(); ++I)
      FMenuBar->addAction(FMenu->Items(I)->Action());
  }
  ApplySize();
}

void TForm::MenuDestroyed(TMainMenu *Menu) {
  if (Menu != FMenu)
    return;
  for (int I = 0; I < FMenu->Count(); ++I)
    FMenuBar->removeAction(FMenu->Items(I)->Action());
  FMenu = nullptr;
  ApplySize();
}

void TForm::AfterConstruction() {
  if (FCreated)
    return;
  FCreated = true;
  CallEvent(OnCreate, this);
}

void TForm::SetVisible(bool Value) {
  if (Value)
    ShowWindow();
  else
    HideWindow();
}

void TForm::ShowWindow() {
  AfterConstruction();
  if (FFormWidget->isVisible()) {
    FFormWidget->raise();
    FFormWidget->activateWindow();
    return;
  }
  CallEvent(OnShow, this);
  ApplySize();
  if (FPosition == poScreenCenter)
    CentreOnScreen();
  FFormWidget->show();
  FFormWidget->activateWindow();
  FocusFirstControl();
  // A shown window is the active one, whether or not a window manager says so.
  if (Application)
    Application->FormActivated(this);
}

void TForm::HideWindow() {
  FFormWidget->hide();
  if (Application)
    Application->FormHidden(this);
}

void TForm::CentreOnScreen() {
  QScreen *Screen = FFormWidget->screen() ? FFormWidget->screen() : QGuiApplication::primaryScreen();
  if (!Screen)
    return;
  const QRect Area = Screen->availableGeometry();
  FCentredMargins = FrameMargins();
  FLeft = Area.x() + (Area.width() - Width()) / 2;
  FTop = Area.y() + (Area.height() - Height()) / 2;
  FFormWidget->move(FLeft, FTop);
}

void TForm::FocusFirstControl() {
  if (FFormWidget->focusWidget())
    return;
  std::vector<TWinControl *> Chain;
  CollectTabChain(Chain);
  for (TWinControl *Control : Chain)
    if (Control->TabStop() && Control->CanFocus()) {
      Control->SetFocus();
      return;
    }
}

void TForm::Close() {
  if (FModalLoop) {
    SetModalResult(mrCancel);
    return;
  }
  TCloseAction Action = caHide;
  if (OnClose)
    CallGuarded([&] { OnClose(this, Action); });
  if (Action == caNone)
    return;
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else
    HideWindow();
}

void TForm::SetModalResult(int Value) {
  FModalResult = Value;
  if (FModalLoop && Value != mrNone)
    FModalLoop->quit();
}

int TForm::ShowModal() {
  if (FModalLoop || Visible())
    throw Exception("Cannot make a visible window modal");
  TForm *Previous = Application ? Application->ActiveForm() : nullptr;
  FModalResult = mrNone;
  FFormWidget->setWindowModality(Qt::ApplicationModal);
  // Over the window it was opened from: a window manager keeps it above
  // that one and treats it as its dialog.
  QWindow *Owner = Previous && Previous != this && Previous->Visible() ? Previous->Widget()->windowHandle() : nullptr;
  if (Owner) {
    FFormWidget->winId(); // the window itself, before it is first shown
    if (QWindow *Window = FFormWidget->windowHandle())
      Window->setTransientParent(Owner);
  }
  QEventLoop Loop;
  FModalLoop = &Loop;
  ShowWindow();
  const auto Terminated = [] { return Application && Application->Terminated(); };
  for (;;) {
    while (FModalResult == mrNone && !Terminated())
      Loop.exec(QEventLoop::DialogExec);
    if (Terminated()) {
      FModalResult = mrCancel;
      break;
    }
    TCloseAction Action = caHide;
    if (OnClose)
      CallGuarded([&] { OnClose(this, Action); });
    if (Action != caNone)
      break;
    FModalResult = mrNone;
  }
  FModalLoop = nullptr;
  HideWindow();
  FFormWidget->setWindowModality(Qt::NonModal);
  if (QWindow *Window = FFormWidget->windowHandle())
    Window->setTransientParent(nullptr);
  if (Previous && Previous != this && Previous->Visible()) {
    Previous->Widget()->activateWindow();
    Application->FormActivated(Previous);
  }
  return FModalResult;
}

void TForm::KeyDown(int Key, TShiftState Shift) {
  if (TWinControl *Focus = ActiveControl())
    Focus->KeyDown(Key, Shift);
  else
    TWinControl::KeyDown(Key, Shift);
}

void TForm::KeyPress(char Key) {
  if (TWinControl *Focus = ActiveControl())
    Focus->KeyPress(Key);
  else
    TWinControl::KeyPress(Key);
}

TWinControl *TForm::ActiveControl() const {
  const QWidget *Focus = FFormWidget->focusWidget();
  std::vector<TWinControl *> Chain;
  CollectTabChain(Chain);
  for (TWinControl *Control : Chain)
    if (Control->Widget() == Focus)
      return Control;
  return nullptr;
}

void TForm::SetActiveControl(TWinControl *Control) {
  if (Control)
    Control->SetFocus();
}

void TForm::UpdateTabChain() {
  std::vector<TWinControl *> Chain;
  CollectTabChain(Chain);
  QWidget *Previous = nullptr;
  for (TWinControl *Control : Chain) {
    QWidget *W = Control->Widget();
    if (W->focusPolicy() == Qt::NoFocus)
      continue; // a group box: its buttons follow in its place
    if (Previous)
      QWidget::setTabOrder(Previous, W);
    Previous = W;
  }
}

TButton *TForm::FirstButton(bool (TButton::*Is)() const) const {
  std::vector<TWinControl *> Chain;
  CollectTabChain(Chain);
  for (TWinControl *Control : Chain)
    if (auto *Button = dynamic_cast<TButton *>(Control))
      if ((Button->*Is)() && Button->CanFocus())
        return Button;
  return nullptr;
}
