#include "toolkit/ListBox.h"

#include "rtl/TextCase.h"
#include "toolkit/Application.h"
#include "toolkit/Text.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include "toolkit/FixedRowDelegate.h"

#include <algorithm>

// The Qt side of a list box. The user's input is caught here, after Qt has
// done its own handling, so that the click is raised for the user's
// selection only; program setters never pass through these handlers.
class TListBoxWidget final : public QListWidget {
public:
  TListBoxWidget(QWidget *Parent, TListBox *Owner) : QListWidget(Parent), FOwner(Owner) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setAutoScroll(false); // the layer keeps the selection in view by its own rule
    // The classic sunken edge, 2 px whatever the style, so the rows that fit
    // are known before the list is first shown.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setItemDelegate(new TFixedRowDelegate(this, Owner->FItemHeight));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int Value) {
      // The user scrolled (wheel, scroll bar) or Qt moved the view; while the
      // list has never been laid out Qt's range says nothing.
      if (FReady && !FApplying && isVisible())
        FOwner->FTopIndex = Value;
    });
  }

  bool FApplying = false;
  bool FReady = false; // the owner is fully built

protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &Index, const QEvent *Event) const override {
    // One entry is selected, always by replacing the selection: no Ctrl+click
    // deselection, nothing on a release or on a point without an entry.
    if (!Index.isValid())
      return QItemSelectionModel::NoUpdate;
    if (Event && Event->type() == QEvent::MouseButtonRelease)
      return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  }

  void mousePressEvent(QMouseEvent *Event) override { Press(Event); }
  void mouseDoubleClickEvent(QMouseEvent *Event) override { Press(Event); }

  void mouseMoveEvent(QMouseEvent *Event) override {
    if (!(Event->buttons() & Qt::LeftButton)) {
      Event->accept();
      return;
    }
    const int Before = FOwner->ItemIndex();
    const QModelIndex Hit = indexAt(Event->position().toPoint());
    if (Hit.isValid() && Hit.row() != Before)
      FOwner->UserSelect(Hit.row());
    Event->accept();
    if (FOwner->ItemIndex() != Before)
      FOwner->UserClick();
  }

  void mouseReleaseEvent(QMouseEvent *Event) override { Event->accept(); }

  void keyPressEvent(QKeyEvent *Event) override {
    const int Before = FOwner->ItemIndex();
    const QString Text = Event->text();
    const bool Typed = Text.size() == 1 && Text.at(0).isPrint() && Text.at(0) != u' ' &&
                       !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (Typed) {
      char Byte = 0;
      const int Found = CharToWin1250(Text.at(0), Byte) ? FOwner->FindByFirstLetter(Byte) : -1;
      if (Found >= 0 && Found != Before)
        FOwner->UserSelect(Found);
      Event->accept();
    } else {
      QListWidget::keyPressEvent(Event);
      const int After = CurrentRowSelected();
      if (After >= 0 && After != Before)
        FOwner->UserSelect(After);
    }
    if (FOwner->ItemIndex() != Before)
      FOwner->UserClick();
  }

  void keyboardSearch(const QString &) override {} // type-ahead is the layer's

  void updateGeometries() override {
    QListWidget::updateGeometries();
    if (FReady)
      FOwner->ApplyTopIndex(); // the scroll range is known now
  }

private:
  void Press(QMouseEvent *Event) {
    Event->accept();
    if (focusPolicy() & Qt::ClickFocus)
      setFocus(Qt::MouseFocusReason);
    if (Event->button() != Qt::LeftButton)
      return;
    const QModelIndex Hit = indexAt(Event->position().toPoint());
    if (!Hit.isValid())
      return; // below the last entry: nothing changes
    FOwner->UserSelect(Hit.row());
    FOwner->UserClick(); // also on the entry already selected
  }

  int CurrentRowSelected() const {
    const QModelIndex Current = currentIndex();
    return Current.isValid() && selectionModel()->isSelected(Current) ? Current.row() : -1;
  }

  TListBox *FOwner;
};

TListBox::TListBox(TWinControl *AParent)
    : TWinControl(AParent, AParent, new TListBoxWidget(AParent->ClientWidget(), this), true, true), FItems(this) {
  List()->FReady = true;
}

TListBox::~TListBox() = default;

TListBoxWidget *TListBox::List() const { return static_cast<TListBoxWidget *>(Widget()); }

void TListBox::ItemsAppended(int First) {
  List()->insertItems(First, ToQt(FItems, First)); // one insertion for the view to lay out
}

void TListBox::ItemsCleared() {
  List()->clear();
  FTopIndex = 0;
  ApplyTopIndex();
}

int TListBox::ItemIndex() const {
  const QModelIndexList Rows = List()->selectionModel()->selectedRows();
  return Rows.isEmpty() ? -1 : Rows.first().row();
}

void TListBox::SetItemIndex(int Value) {
  if (Value == ItemIndex())
    return;
  if (Value < 0 || Value >= Count()) {
    List()->selectionModel()->clear();
    return;
  }
  UserSelect(Value); // the same selection, without the click
}

void TListBox::UserSelect(int Index) {
  const QModelIndex Row = List()->model()->index(Index, 0);
  List()->selectionModel()->setCurrentIndex(Row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Into view, scrolling as little as needed.
  const int Rows = VisibleRows();
  int Top = FTopIndex;
  if (Index < Top)
    Top = Index;
  else if (Index >= Top + Rows)
    Top = Index - Rows + 1;
  FTopIndex = std::clamp(Top, 0, MaxTopIndex());
  ApplyTopIndex();
}

void TListBox::UserClick() { CallEvent(OnClick, this); }

int TListBox::TopIndex() const { return FTopIndex; }

void TListBox::SetTopIndex(int Value) {
  if (Value == FTopIndex)
    return;
  FTopIndex = std::clamp(Value, 0, MaxTopIndex());
  ApplyTopIndex();
}

void TListBox::SetItemHeight(int Value) {
  if (Value <= 0 || Value == FItemHeight)
    return;
  FItemHeight = Value;
  List()->doItemsLayout();
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  ApplyTopIndex();
}

int TListBox::VisibleRows() const {
  const int Client = Height() - 2 * List()->frameWidth();
  return std::max(1, Client / FItemHeight);
}

int TListBox::MaxTopIndex() const { return std::max(0, Count() - VisibleRows()); }

void TListBox::ApplyTopIndex() {
  TListBoxWidget *W = List();
  W->FApplying = true;
  W->verticalScrollBar()->setValue(FTopIndex);
  W->FApplying = false;
}

void TListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  ApplyTopIndex();
}

void TListBox::ClickItem(int Index) {
  if (Index < 0 || Index >= Count())
    return;
  if (CanFocus())
    SetFocus();
  UserSelect(Index);
  UserClick();
}

int TListBox::FindByFirstLetter(char Key) const {
  const int N = Count();
  const char Wanted = LowerCase1250(Key);
  const int Start = ItemIndex();
  for (int Step = 1; Step <= N; ++Step) {
    const int I = ((Start < 0 ? -1 : Start) + Step) % N;
    const std::string &Text = FItems[I];
    if (!Text.empty() && LowerCase1250(Text[0]) == Wanted)
      return I;
  }
  return -1;
}
