#include "toolkit/Accessible.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVariant>

#include <algorithm>

namespace {

constexpr const char *KindProperty = "_kolvena_accessible_kind";
constexpr const char *LabelProperty = "_kolvena_accessible_label";

using TRelations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

QWidget *LabelWidgetOf(const QWidget *Widget) {
  return Widget->property(LabelProperty).value<QPointer<QWidget>>().data();
}

// Qt's reading of a button caption: a single "&" marks the access key and is
// not said, "&&" is one "&".
QString WithoutAccessMarks(const QString &Caption) {
  QString Said;
  Said.reserve(Caption.size());
  for (qsizetype I = 0; I < Caption.size(); ++I) {
    if (Caption.at(I) == u'&') {
      if (I + 1 == Caption.size())
        break;
      ++I;
    }
    Said += Caption.at(I);
  }
  return Said;
}

// A part [Start, End) of Text, the end -1 or past it meaning the end.
QString Part(const QString &Text, int Start, int End) {
  const int Count = static_cast<int>(Text.size());
  if (End < 0 || End > Count)
    End = Count;
  Start = std::clamp(Start, 0, End);
  return Text.mid(Start, End - Start);
}

// The layer's controls: Qt's widget interface, labelled by their caption.
class TLayerAccessible : public QAccessibleWidget {
public:
  TLayerAccessible(QWidget *Widget, QAccessible::Role Role) : QAccessibleWidget(Widget, Role) {}

  TRelations relations(QAccessible::Relation Match) const override {
    TRelations Relations = QAccessibleWidget::relations(Match);
    if (!(Match & QAccessible::Label))
      return Relations;
    if (QWidget *Label = LabelWidget()) {
      QAccessibleInterface *Iface = QAccessible::queryAccessibleInterface(Label);
      const bool Known = std::any_of(Relations.begin(), Relations.end(), [Iface](const auto &R) {
        return R.first == Iface && R.second == QAccessible::Label;
      });
      if (Iface && !Known)
        Relations.append({Iface, QAccessible::Label});
    }
    return Relations;
  }

protected:
  virtual QWidget *LabelWidget() const { return LabelWidgetOf(widget()); }
};

// ---- The form

class TAccessibleForm final : public TLayerAccessible {
public:
  explicit TAccessibleForm(QWidget *Widget) : TLayerAccessible(Widget, QAccessible::Window) {}

  QAccessible::Role role() const override {
    return (widget()->windowFlags() & Qt::WindowType_Mask) == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
  }
};

// ---- The drop-down list

class TAccessibleComboBox final : public TLayerAccessible, public QAccessibleTextInterface {
public:
  explicit TAccessibleComboBox(QWidget *Widget) : TLayerAccessible(Widget, QAccessible::ComboBox) {}

  // The list that drops down is its one child.
  int childCount() const override { return Box()->view() ? 1 : 0; }
  QAccessibleInterface *child(int Index) const override {
    return Index == 0 && Box()->view() ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *Child) const override {
    return Child && Box()->view() && Child->object() == Box()->view() ? 0 : -1;
  }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }

  // The name is the widget's (the layer's); the entry is the value.
  QString text(QAccessible::Text Kind) const override {
    switch (Kind) {
    case QAccessible::Value:
      return Box()->currentText();
    case QAccessible::Accelerator:
      return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    default:
      return QAccessibleWidget::text(Kind);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State State = QAccessibleWidget::state();
    const bool Open = Box()->view() && Box()->view()->isVisible();
    State.expandable = true;
    State.expanded = Open;
    State.collapsed = !Open;
    State.hasPopup = true;
    return State;
  }

  void *interface_cast(QAccessible::InterfaceType Type) override {
    if (Type == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(Type);
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString &Action) override {
    if (Action != showMenuAction() && Action != pressAction())
      return QAccessibleWidget::doAction(Action);
    if (Box()->view() && Box()->view()->isVisible())
      Box()->hidePopup();
    else
      Box()->showPopup();
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

  // The current entry as the box's text, which a screen reader reads as
  // what the box shows; the user cannot select or change it.
  void selection(int, int *Start, int *End) const override { *Start = *End = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int Start, int End) const override { return Part(Box()->currentText(), Start, End); }
  int characterCount() const override { return static_cast<int>(Box()->currentText().size()); }
  QRect characterRect(int Offset) const override {
    const QString Text = Box()->currentText();
    if (Offset < 0 || Offset >= Text.size())
      return {};
    const QRect Field = TextField();
    const QFontMetrics Metrics(Box()->font());
    const int X = Field.left() + Metrics.horizontalAdvance(Text.left(Offset));
    const int Y = Field.top() + (Field.height() - Metrics.height()) / 2;
    const QRect Rect(X, Y, Metrics.horizontalAdvance(Text.at(Offset)), Metrics.height());
    return Rect.translated(Box()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint &Point) const override {
    const QString Text = Box()->currentText();
    const int X = Box()->mapFromGlobal(Point).x() - TextField().left();
    const QFontMetrics Metrics(Box()->font());
    for (int I = 0; I < Text.size(); ++I)
      if (X < Metrics.horizontalAdvance(Text.left(I + 1)))
        return X < 0 ? -1 : I;
    return -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int *Start, int *End) const override {
    *Start = 0;
    *End = characterCount();
    return {};
  }

private:
  QComboBox *Box() const { return static_cast<QComboBox *>(widget()); }

  QRect TextField() const {
    QStyleOptionComboBox Option;
    Option.initFrom(Box());
    Option.editable = false;
    return Box()->style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, Box());
  }
};

// ---- The check box and the radio button

class TAccessibleCheckButton final : public TLayerAccessible {
public:
  TAccessibleCheckButton(QWidget *Widget, QAccessible::Role Role) : TLayerAccessible(Widget, Role) {}

  QString text(QAccessible::Text Kind) const override {
    switch (Kind) {
    case QAccessible::Name: {
      const QString Name = widget()->accessibleName();
      return Name.isEmpty() ? WithoutAccessMarks(Button()->text()) : Name;
    }
    case QAccessible::Accelerator:
      return QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
    default:
      return QAccessibleWidget::text(Kind);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State State = QAccessibleWidget::state();
    State.checkable = true;
    State.checked = Button()->isChecked();
    State.pressed = Button()->isDown();
    return State;
  }

  QStringList actionNames() const override {
    QStringList Names;
    if (widget()->isEnabled())
      Names << toggleAction();
    return Names + QAccessibleWidget::actionNames();
  }
  // The user's click, which the layer follows (Qt's toggle would change the
  // widget behind the layer's back): a check box changes, a radio button
  // is checked with the others of its group unchecked, and OnClick is
  // raised; on the checked radio button it does nothing.
  void doAction(const QString &Action) override {
    if (Action != toggleAction() && Action != pressAction())
      return QAccessibleWidget::doAction(Action);
    if (widget()->isEnabled())
      Button()->click();
  }
  QStringList keyBindingsForAction(const QString &Action) const override {
    const QKeySequence Key = QKeySequence::mnemonic(Button()->text());
    if (Action != toggleAction() || Key.isEmpty())
      return {};
    return {Key.toString(QKeySequence::NativeText)};
  }

protected:
  // A radio button's label is its group's caption: the one the layer gave,
  // else its group box.
  QWidget *LabelWidget() const override {
    if (QWidget *Label = LabelWidgetOf(widget()); Label || role() != QAccessible::RadioButton)
      return Label;
    return qobject_cast<QGroupBox *>(widget()->parentWidget());
  }

private:
  QAbstractButton *Button() const { return static_cast<QAbstractButton *>(widget()); }
};

// ---- The single-line edit

class TAccessibleEdit final : public TLayerAccessible,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
  explicit TAccessibleEdit(QWidget *Widget) : TLayerAccessible(Widget, QAccessible::EditableText) {}

  QString text(QAccessible::Text Kind) const override {
    if (Kind == QAccessible::Value)
      return Shown();
    return QAccessibleWidget::text(Kind);
  }

  QAccessible::State state() const override {
    QAccessible::State State = QAccessibleWidget::state();
    if (Edit()->isReadOnly())
      State.readOnly = true;
    else
      State.editable = true;
    if (Edit()->echoMode() != QLineEdit::Normal)
      State.passwordEdit = true;
    State.selectableText = true;
    return State;
  }

  void *interface_cast(QAccessible::InterfaceType Type) override {
    if (Type == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface *>(this);
    if (Type == QAccessible::EditableTextInterface)
      return Edit()->isReadOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(Type);
  }

  // Reading, selecting and moving the caret, as the user may in both kinds.
  void selection(int Index, int *Start, int *End) const override {
    *Start = *End = 0;
    if (Index == 0 && Edit()->hasSelectedText()) {
      *Start = Edit()->selectionStart();
      *End = *Start + Edit()->selectionLength();
    }
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int Start, int End) override { setSelection(0, Start, End); }
  void removeSelection(int Index) override {
    if (Index == 0)
      Edit()->deselect();
  }
  void setSelection(int Index, int Start, int End) override {
    if (Index == 0)
      Edit()->setSelection(Start, End - Start);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int Position) override { Edit()->setCursorPosition(Position); }
  QString text(int Start, int End) const override { return Part(Shown(), Start, End); }
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
  QRect characterRect(int Offset) const override {
    const QString Text = Shown();
    if (Offset < 0 || Offset >= Text.size())
      return {};
    // Measured from the caret, which Qt places with the edit's scrolling.
    const QRect Caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics Metrics(Edit()->font());
    const int X = Caret.center().x() + Metrics.horizontalAdvance(Text.left(Offset)) -
                  Metrics.horizontalAdvance(Text.left(Edit()->cursorPosition()));
    const int Y = Caret.center().y() - Metrics.height() / 2;
    const QRect Rect(X, Y, Metrics.horizontalAdvance(Text.at(Offset)), Metrics.height());
    return Rect.translated(Edit()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint &Point) const override {
    const QPoint Local = Edit()->mapFromGlobal(Point);
    return Edit()->rect().contains(Local) ? Edit()->cursorPositionAt(Local) : -1;
  }
  void scrollToSubstring(int Start, int End) override {
    Edit()->setCursorPosition(End);
    Edit()->setCursorPosition(Start);
  }
  QString attributes(int, int *Start, int *End) const override {
    *Start = 0;
    *End = characterCount();
    return {};
  }

  // Editing, for an edit the user may change, as typing and pasting do it.
  void deleteText(int Start, int End) override {
    if (Edit()->isReadOnly())
      return;
    Edit()->setSelection(Start, End - Start);
    Edit()->del();
  }
  void insertText(int Offset, const QString &Text) override {
    if (Edit()->isReadOnly())
      return;
    Edit()->setCursorPosition(Offset);
    Edit()->insert(Text);
  }
  void replaceText(int Start, int End, const QString &Text) override {
    if (Edit()->isReadOnly())
      return;
    Edit()->setSelection(Start, End - Start);
    Edit()->insert(Text);
  }

private:
  QLineEdit *Edit() const { return static_cast<QLineEdit *>(widget()); }

  QString Shown() const {
    switch (Edit()->echoMode()) {
    case QLineEdit::Normal:
      return Edit()->text();
    case QLineEdit::NoEcho:
      return {};
    default:
      return QString(Edit()->text().size(), u'*');
    }
  }
};

QAccessibleInterface *LayerFactory(const QString &, QObject *Object) {
  if (!Object || !Object->isWidgetType())
    return nullptr;
  const QVariant Kind = Object->property(KindProperty);
  if (!Kind.isValid())
    return nullptr;
  auto *Widget = static_cast<QWidget *>(Object);
  switch (static_cast<TAccessibleKind>(Kind.toInt())) {
  case TAccessibleKind::Form:
    return new TAccessibleForm(Widget);
  case TAccessibleKind::ComboBox:
    return qobject_cast<QComboBox *>(Widget) ? new TAccessibleComboBox(Widget) : nullptr;
  case TAccessibleKind::CheckBox:
    return qobject_cast<QAbstractButton *>(Widget) ? new TAccessibleCheckButton(Widget, QAccessible::CheckBox) : nullptr;
  case TAccessibleKind::RadioButton:
    return qobject_cast<QAbstractButton *>(Widget) ? new TAccessibleCheckButton(Widget, QAccessible::RadioButton)
                                                   : nullptr;
  case TAccessibleKind::Edit:
    return qobject_cast<QLineEdit *>(Widget) ? new TAccessibleEdit(Widget) : nullptr;
  }
  return nullptr;
}

} // namespace

void SetAccessibleKind(QWidget *Widget, TAccessibleKind Kind) {
  Widget->setProperty(KindProperty, static_cast<int>(Kind));
  // An interface that Qt made before (a screen reader that asked while the
  // widget was being built) gives way to the layer's.
  if (QAccessible::isActive())
    if (QAccessibleInterface *Iface = QAccessible::queryAccessibleInterface(Widget);
        Iface && !dynamic_cast<TLayerAccessible *>(Iface))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Iface));
}

void SetAccessibleLabelWidget(QWidget *Widget, QWidget *Label) {
  Widget->setProperty(LabelProperty, QVariant::fromValue(QPointer<QWidget>(Label)));
}

void InstallAccessibleFactory() {
  // The factory installed last is asked first: after Qt's own, which each
  // new Qt application installs again.
  QAccessible::removeFactory(LayerFactory);
  QAccessible::installFactory(LayerFactory);
}
