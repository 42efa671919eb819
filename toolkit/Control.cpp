#include "toolkit/Control.h"

#include "toolkit/Accessible.h"
#include "toolkit/Form.h"
#include "toolkit/Hint.h"
#include "toolkit/Text.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

// ---- TControl

TControl::TControl(TComponent *AOwner, TWinControl *AParent, QWidget *AWidget)
    : TComponent(AOwner), FWidget(AWidget), FParent(AParent) {
  if (FParent) {
    FFont.Assign(FParent->FFont);
    FParent->InsertControl(this);
    FWidget->setVisible(true); // shown with its parent
  }
  FFont.OnChange = [this] {
    FParentFont = false;
    FWidget->setFont(FFont.ToQFont());
    if (auto *Win = dynamic_cast<TWinControl *>(this))
      for (TControl *Child : Win->FControls)
        Child->ParentFontChanged();
    FontChanged();
  };
}

TControl::~TControl() {
  DestroyComponents();
  SetAccessibleLabel(nullptr);
  for (TControl *Control : std::vector<TControl *>(FLabelled)) // each leaves the list
    Control->SetAccessibleLabel(nullptr);
  if (FParent)
    FParent->RemoveControl(this);
  delete FWidget.data();
}

int TControl::Left() const { return FWidget->x(); }
int TControl::Top() const { return FWidget->y(); }
int TControl::Width() const { return FWidget->width(); }
int TControl::Height() const { return FWidget->height(); }
void TControl::SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
void TControl::SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
void TControl::SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
void TControl::SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  FWidget->setGeometry(ALeft, ATop, std::max(AWidth, 0), std::max(AHeight, 0));
}

bool TControl::Visible() const { return !FWidget->isHidden(); }
void TControl::SetVisible(bool Value) { FWidget->setVisible(Value); }
bool TControl::Enabled() const { return !FWidget->testAttribute(Qt::WA_ForceDisabled); }
void TControl::SetEnabled(bool Value) { FWidget->setEnabled(Value); }

void TControl::SetHint(std::string Value) {
  FHint = std::move(Value);
  ApplyToolTip();
}

void TControl::SetShowHint(bool Value) {
  FShowHint = Value;
  ApplyToolTip();
}

void TControl::ApplyToolTip() {
  FWidget->setToolTip(FShowHint ? HintToToolTip(FHint) : QString());
  FWidget->setAccessibleDescription(FShowHint ? HintText(FHint) : QString());
}

// ---- Screen readers

void TControl::SetAccessibleName(std::string Value) {
  FAccessibleName = std::move(Value);
  ApplyAccessibleName();
}

void TControl::SetAccessibleLabel(TControl *Caption) {
  if (Caption == FAccessibleLabel)
    return;
  if (FAccessibleLabel) {
    auto &List = FAccessibleLabel->FLabelled;
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
  }
  FAccessibleLabel = Caption;
  if (FAccessibleLabel)
    FAccessibleLabel->FLabelled.push_back(this);
  if (FWidget)
    SetAccessibleLabelWidget(FWidget, FAccessibleLabel ? FAccessibleLabel->Widget() : nullptr);
  ApplyAccessibleName();
}

std::string TControl::AccessibleText() const {
  const std::string Own = FAccessibleName.empty() ? ShownCaption() : FAccessibleName;
  if (!FAccessibleLabel || !NamedAfterLabel())
    return FAccessibleName.empty() ? std::string() : Own;
  const std::string Label = FAccessibleLabel->ShownCaption();
  if (Own.empty() || Label.empty())
    return Label + Own;
  return Label + (Label.back() == ':' ? " " : ": ") + Own;
}

void TControl::ApplyAccessibleName() {
  if (FWidget)
    FWidget->setAccessibleName(ToQt(AccessibleText()));
}

void TControl::CaptionChanged() {
  ApplyAccessibleName();
  for (TControl *Control : FLabelled)
    Control->ApplyAccessibleName();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent)
    return;
  FFont.Assign(FParent->FFont); // Qt passes the font itself down
  if (auto *Win = dynamic_cast<TWinControl *>(this))
    for (TControl *Child : Win->FControls)
      Child->ParentFontChanged();
  FontChanged();
}

// ---- TWinControl

TWinControl::TWinControl(TComponent *AOwner, TWinControl *AParent, QWidget *AWidget, bool ATabStop,
                         bool AClickFocus)
    : TControl(AOwner, AParent, AWidget), FTabStop(ATabStop), FClickFocus(AClickFocus) {
  ApplyFocusPolicy();
  if (AParent) {
    AParent->FTabList.push_back(this);
    if (TForm *Form = GetParentForm(this))
      Form->UpdateTabChain();
  }
}

TWinControl::~TWinControl() {
  // The children go first, while the lists they leave still exist.
  DestroyComponents();
}

void TWinControl::InsertControl(TControl *Control) { FControls.push_back(Control); }

void TWinControl::RemoveControl(TControl *Control) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), Control), FControls.end());
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), Control), FTabList.end());
}

int TWinControl::TabOrder() const {
  if (!Parent())
    return -1;
  const auto &List = Parent()->FTabList;
  return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (!Parent())
    return;
  auto &List = Parent()->FTabList;
  List.erase(std::find(List.begin(), List.end(), this));
  const auto Position = std::clamp(Value, 0, static_cast<int>(List.size()));
  List.insert(List.begin() + Position, this);
  if (TForm *Form = GetParentForm(this))
    Form->UpdateTabChain();
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  ApplyFocusPolicy();
  if (TForm *Form = GetParentForm(this))
    Form->UpdateTabChain();
}

void TWinControl::ApplyFocusPolicy() {
  if (!Parent())
    return; // a form's focus goes to its controls
  Widget()->setFocusPolicy(FTabStop ? Qt::StrongFocus : FClickFocus ? Qt::ClickFocus : Qt::NoFocus);
}

void TWinControl::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }

bool TWinControl::Focused() const { return Widget()->window()->focusWidget() == Widget(); }

bool TWinControl::CanFocus() const {
  for (const TControl *C = this; C; C = C->Parent())
    if (!C->Visible() || !C->Enabled())
      return false;
  return true;
}

void TWinControl::CollectTabChain(std::vector<TWinControl *> &Chain) const {
  for (TWinControl *Child : FTabList) {
    Chain.push_back(Child);
    Child->CollectTabChain(Chain);
  }
}

TForm *GetParentForm(const TControl *Control) {
  while (Control && Control->Parent())
    Control = Control->Parent();
  return dynamic_cast<TForm *>(const_cast<TControl *>(Control));
}

// ---- Keys

namespace {

Qt::Key QtKeyOf(int Key) {
  switch (Key) {
  case VK_BACK:
    return Qt::Key_Backspace;
  case VK_TAB:
    return Qt::Key_Tab;
  case VK_RETURN:
    return Qt::Key_Return;
  case VK_ESCAPE:
    return Qt::Key_Escape;
  case VK_SPACE:
    return Qt::Key_Space;
  case VK_PRIOR:
    return Qt::Key_PageUp;
  case VK_NEXT:
    return Qt::Key_PageDown;
  case VK_END:
    return Qt::Key_End;
  case VK_HOME:
    return Qt::Key_Home;
  case VK_LEFT:
    return Qt::Key_Left;
  case VK_UP:
    return Qt::Key_Up;
  case VK_RIGHT:
    return Qt::Key_Right;
  case VK_DOWN:
    return Qt::Key_Down;
  case VK_DELETE:
    return Qt::Key_Delete;
  case VK_F4:
    return Qt::Key_F4;
  default:
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
      return static_cast<Qt::Key>(Key); // Qt's codes for them are ASCII too
    return Qt::Key_unknown;
  }
}

Qt::KeyboardModifiers QtModifiersOf(TShiftState Shift) {
  Qt::KeyboardModifiers Modifiers;
  if (Shift & ssShift)
    Modifiers |= Qt::ShiftModifier;
  if (Shift & ssCtrl)
    Modifiers |= Qt::ControlModifier;
  if (Shift & ssAlt)
    Modifiers |= Qt::AltModifier;
  return Modifiers;
}

// The text a key types, as a keyboard would give it.
QString TextOf(int Key, TShiftState Shift) {
  if (Shift & (ssCtrl | ssAlt))
    return {};
  switch (Key) {
  case VK_BACK:
    return QStringLiteral("\b");
  case VK_TAB:
    return QStringLiteral("\t");
  case VK_RETURN:
    return QStringLiteral("\r");
  case VK_ESCAPE:
    return QStringLiteral("\x1b");
  case VK_SPACE:
    return QStringLiteral(" ");
  default:
    if (Key >= 'A' && Key <= 'Z')
      return QString(QChar((Shift & ssShift) ? Key : Key - 'A' + 'a'));
    if (Key >= '0' && Key <= '9')
      return QString(QChar(Key));
    return {};
  }
}

// Press and release, as the window system delivers them; not spontaneous, so
// Qt tries shortcuts (menu access keys) first, as for typed keys.
void SendKey(QWidget *Target, Qt::Key Key, Qt::KeyboardModifiers Modifiers, const QString &Text) {
  if (!Target)
    return;
  QPointer<QWidget> Guard(Target);
  QKeyEvent Press(QEvent::KeyPress, Key, Modifiers, Text);
  QCoreApplication::sendEvent(Target, &Press);
  if (!Guard)
    return;
  QKeyEvent Release(QEvent::KeyRelease, Key, Modifiers, Text);
  QCoreApplication::sendEvent(Guard, &Release);
}

} // namespace

void TWinControl::KeyDown(int Key, TShiftState Shift) {
  SendKey(Widget(), QtKeyOf(Key), QtModifiersOf(Shift), TextOf(Key, Shift));
}

void TWinControl::KeyPress(char Key) {
  switch (Key) { // the control characters a keyboard types
  case '\b':
    return KeyDown(VK_BACK);
  case '\t':
    return KeyDown(VK_TAB);
  case '\r':
    return KeyDown(VK_RETURN);
  case '\x1b':
    return KeyDown(VK_ESCAPE);
  default:
    break;
  }
  const QString Text = ToQt(std::string_view(&Key, 1));
  const QChar C = Text.at(0);
  Qt::Key QtKey = Qt::Key_unknown;
  const char16_t Upper = C.toUpper().unicode();
  if ((Upper >= u'A' && Upper <= u'Z') || (Upper >= u'0' && Upper <= u'9') || Upper == u' ')
    QtKey = static_cast<Qt::Key>(Upper);
  SendKey(Widget(), QtKey, C.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, Text);
}

void TWinControl::TypeText(std::string_view Text) {
  for (const char C : Text)
    KeyPress(C);
}
