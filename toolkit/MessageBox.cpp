#include "toolkit/MessageBox.h"

#include "toolkit/Text.h"
#include "toolkit/TitleBar.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <QMessageBox>

#include <utility>

namespace {

QMessageBox::Icon IconOf(int Flags) {
  switch (Flags & 0xF0) {
  case MB_ICONERROR:
    return QMessageBox::Critical;
  case MB_ICONQUESTION:
    return QMessageBox::Question;
  case MB_ICONWARNING:
    return QMessageBox::Warning;
  case MB_ICONINFORMATION:
    return QMessageBox::Information;
  default:
    return QMessageBox::NoIcon;
  }
}

int QtMessageBox(const std::string &Text, const std::string &Caption, int Flags) {
  QMessageBox::StandardButtons Buttons = QMessageBox::Ok;
  switch (Flags & 0x0F) {
  case MB_OKCANCEL:
    Buttons = QMessageBox::Ok | QMessageBox::Cancel;
    break;
  case MB_YESNOCANCEL:
    Buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    break;
  case MB_YESNO:
    Buttons = QMessageBox::Yes | QMessageBox::No;
    break;
  default:
    break;
  }
  // A dialog with a title and a close button, no minimise or maximise, at
  // least as wide as its title needs (a short message would cut it).
  QMessageBox Box(IconOf(Flags), ToQt(Caption), ToQt(Text), Buttons, QApplication::activeWindow(),
                  DialogWindowFlags);
  Box.setTextFormat(Qt::PlainText);
  if (auto *Grid = qobject_cast<QGridLayout *>(Box.layout())) {
    const QMargins Margins = Grid->contentsMargins();
    const int Room = TitleBarWidth(Box.windowTitle()) - Margins.left() - Margins.right();
    Grid->addItem(new QSpacerItem(Room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), Grid->rowCount(), 0, 1,
                  Grid->columnCount());
  }
  switch (Box.exec()) {
  case QMessageBox::Cancel:
    return IDCANCEL;
  case QMessageBox::Yes:
    return IDYES;
  case QMessageBox::No:
    return IDNO;
  case QMessageBox::Ok:
    return IDOK;
  default: // closed from its title bar
    return (Flags & 0x0F) == 0 ? IDOK : IDCANCEL;
  }
}

TMessageBoxService &Current() {
  static TMessageBoxService Service;
  return Service;
}

} // namespace

int MessageBox(const std::string &Text, const std::string &Caption, int Flags) {
  return Current() ? Current()(Text, Caption, Flags) : QtMessageBox(Text, Caption, Flags);
}

TMessageBoxService SetMessageBoxService(TMessageBoxService Service) {
  return std::exchange(Current(), std::move(Service));
}
