// Every row of a list as high as the control says, whatever the font.
#pragma once

#include <QStyledItemDelegate>

class TFixedRowDelegate final : public QStyledItemDelegate {
public:
  // Height is the owning control's item height, read at each layout.
  TFixedRowDelegate(QObject *Parent, const int &Height) : QStyledItemDelegate(Parent), FHeight(Height) {}

  QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override {
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), FHeight};
  }

private:
  const int &FHeight;
};
