// The base of every visible control: one Qt widget owned by the control,
// its place in the parent's client area (pixels at 96 dpi), visibility,
// enabled state, font and hint. A windowed control (TWinControl) can take
// the focus, holds a place in its parent's tab order and can be the parent
// of other controls; a radio group is formed by the common parent.
#pragma once

#include "toolkit/Component.h"
#include "toolkit/Font.h"
#include "toolkit/Keys.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class TWinControl;
class TForm;

class TControl : public TComponent {
public:
  ~TControl() override;

  QWidget *Widget() const { return FWidget; }
  TWinControl *Parent() const { return FParent; }

  // For a form: its outer bounds on the screen, frame included.
  virtual int Left() const;
  virtual int Top() const;
  virtual int Width() const;
  virtual int Height() const;
  void SetLeft(int Value);
  void SetTop(int Value);
  void SetWidth(int Value);
  void SetHeight(int Value);
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

  // The control's own flag: a control on a hidden form can be Visible.
  bool Visible() const;
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const;
  void SetEnabled(bool Value);

  // The hint is shown as a tooltip on pointing when ShowHint is set. The part
  // before a "|" is shown; a carriage return starts a new line.
  const std::string &Hint() const { return FHint; }
  void SetHint(std::string Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);

  // Until a font attribute of its own is set, a control uses its parent's.
  TFont &Font() { return FFont; }
  const TFont &Font() const { return FFont; }
  bool ParentFont() const { return FParentFont; }

  // What a screen reader is told (toolkit/Accessible.h). AccessibleName is
  // the control's own part of its name; AccessibleLabel the caption (a label
  // or a static text) that names it and comes first, as a label names its
  // focus control; null for none. Setting a label takes the control from the
  // label it had. AccessibleText is the whole name as a screen reader gets
  // it, empty where Qt names the control itself. The shown part of the hint
  // is the description while ShowHint is set. Windows-1250, like every text
  // of the layer.
  const std::string &AccessibleName() const { return FAccessibleName; }
  void SetAccessibleName(std::string Value);
  TControl *AccessibleLabel() const { return FAccessibleLabel; }
  void SetAccessibleLabel(TControl *Caption);
  std::string AccessibleText() const;

protected:
  // Takes ownership of AWidget, which the subclass made with the parent's
  // client widget as its Qt parent.
  TControl(TComponent *AOwner, TWinControl *AParent, QWidget *AWidget);

  // After the font changed (own or inherited).
  virtual void FontChanged() {}
  // Takes the parent's font again, where the control has none of its own.
  void ParentFontChanged();

  // The caption as it is shown, access-key marks taken out and its lines
  // joined by blanks: the name of a button, and the start of the name of a
  // control that a label or static text names. Empty for a control without
  // a caption.
  virtual std::string ShownCaption() const { return {}; }
  // False for a control whose caption label names its group (a radio
  // button) rather than starting its name.
  virtual bool NamedAfterLabel() const { return true; }
  // After the caption changed: the names made of it follow.
  void CaptionChanged();

private:
  friend class TWinControl;
  void ApplyToolTip();
  void ApplyAccessibleName();

  QPointer<QWidget> FWidget;
  TWinControl *FParent;
  TFont FFont;
  bool FParentFont = true;
  std::string FHint;
  bool FShowHint = false;
  std::string FAccessibleName;
  TControl *FAccessibleLabel = nullptr;
  std::vector<TControl *> FLabelled; // the controls this caption names
};

class TWinControl : public TControl {
public:
  ~TWinControl() override;

  // Where child widgets live (a form's area below its menu bar).
  virtual QWidget *ClientWidget() const { return Widget(); }

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl *Controls(int Index) const { return FControls.at(static_cast<size_t>(Index)); }

  // The position among the parent's windowed controls in the tab order;
  // setting it moves the control there and the others along.
  int TabOrder() const;
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);

  void SetFocus();
  // True when the control holds the focus of its form.
  bool Focused() const;
  bool CanFocus() const;

  // The user's keys, delivered to the control's widget as real key events
  // (a form gives them to its focused control). KeyDown presses and releases
  // a key (Keys.h: VK_DOWN, VK_RETURN, 'A' ...) with shift state Shift;
  // KeyPress types one character (Windows-1250); TypeText types each
  // character of Text in turn.
  virtual void KeyDown(int Key, TShiftState Shift = ssNone);
  virtual void KeyPress(char Key);
  void TypeText(std::string_view Text);

protected:
  // ClickFocus tells whether the control takes the focus on a click when it
  // is no tab stop (buttons, lists, edits) or never (static texts, groups).
  TWinControl(TComponent *AOwner, TWinControl *AParent, QWidget *AWidget, bool ATabStop, bool AClickFocus);

private:
  friend class TControl;
  friend class TForm;
  void InsertControl(TControl *Control);
  void RemoveControl(TControl *Control);
  void ApplyFocusPolicy();
  // The windowed controls below this one in tab order, depth first.
  void CollectTabChain(std::vector<TWinControl *> &Chain) const;

  std::vector<TControl *> FControls;
  std::vector<TWinControl *> FTabList;
  bool FTabStop;
  bool FClickFocus;
};

// The form a control lies on; null for a control without one.
TForm *GetParentForm(const TControl *Control);
