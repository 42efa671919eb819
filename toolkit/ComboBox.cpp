#include "toolkit/ComboBox.h"

#include "toolkit/Accessible.h"
#include "toolkit/Application.h"
#include "toolkit/ClassicStyle.h"
#include "toolkit/Text.h"

#include <QComboBox>
#include <QListView>
#include <QWheelEvent>
#include "toolkit/FixedRowDelegate.h"

namespace {

// The wheel turns through the entries only of the box that has the focus;
// over any other it goes on to the window, so that scrolling past a closed
// box never changes its choice behind the user's back.
class TComboBoxWidget final : public QComboBox {
public:
  using QComboBox::QComboBox;

protected:
  void wheelEvent(QWheelEvent *Event) override {
    if (!hasFocus()) {
      Event->ignore();
      return;
    }
    QComboBox::wheelEvent(Event);
  }
};

} // namespace

TComboBox::TComboBox(TWinControl *AParent)
    : TWinControl(AParent, AParent, new TComboBoxWidget(AParent->ClientWidget()), true, true), FItems(this) {
  QComboBox *B = Box();
  SetAccessibleKind(B, TAccessibleKind::ComboBox); // named by the layer, not by its entry
  B->setEditable(false);
  B->setMaxVisibleItems(DropDownRows);
  B->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  // The classic drop-down: the list opens below the box and shows
  // DropDownRows rows (Fusion's popup covers the box and ignores the limit).
  if (QStyle *Style = ClassicStyle())
    B->setStyle(Style);
  auto *View = new QListView(B);
  View->setUniformItemSizes(true);
  View->setTextElideMode(Qt::ElideNone);
  View->setItemDelegate(new TFixedRowDelegate(View, FItemHeight));
  B->setView(View);
  B->setCurrentIndex(-1);
  // Every path of the user's choice (list, arrows, letters, wheel) ends in
  // activated; the program's setCurrentIndex never emits it.
  QObject::connect(B, &QComboBox::activated, B, [this](int Index) { UserSelected(Index); });
}

TComboBox::~TComboBox() = default;

QComboBox *TComboBox::Box() const { return static_cast<QComboBox *>(Widget()); }

void TComboBox::ItemsAppended(int First) {
  QComboBox *B = Box();
  const int Before = B->currentIndex();
  B->insertItems(First, ToQt(FItems, First));
  if (Before < 0 && B->currentIndex() >= 0)
    B->setCurrentIndex(-1); // Qt selects the first entry by itself
}

void TComboBox::ItemsCleared() {
  Box()->clear();
  Box()->setCurrentIndex(-1);
}

int TComboBox::ItemIndex() const { return Box()->currentIndex(); }

void TComboBox::SetItemIndex(int Value) {
  if (Value < 0 || Value >= FItems.Count())
    Value = -1;
  if (Value != Box()->currentIndex())
    Box()->setCurrentIndex(Value);
}

std::string TComboBox::Text() const {
  const int Index = ItemIndex();
  return Index >= 0 && Index < FItems.Count() ? FItems[Index] : std::string();
}

void TComboBox::SetItemHeight(int Value) {
  if (Value <= 0)
    return;
  FItemHeight = Value;
  Box()->view()->doItemsLayout();
}

void TComboBox::SelectItem(int Index) {
  if (Index < 0 || Index >= FItems.Count())
    return;
  Box()->setCurrentIndex(Index);
  UserSelected(Index);
}

void TComboBox::UserSelected(int) { CallEvent(OnChange, this); }
