// Ends a start-up measurement: the first paint of a top-level window tells
// the program to stop, so a run lasts from the start of the process to its
// first shown window and the end.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

class QuitAtFirstPaint : public QObject {
public:
  explicit QuitAtFirstPaint(std::function<void()> Quit) : FQuit(std::move(Quit)) {}

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override {
    if (!FDone && Event->type() == QEvent::Paint) {
      auto *Widget = qobject_cast<QWidget *>(Watched);
      if (Widget && Widget->isWindow()) {
        FDone = true;
        FQuit();
      }
    }
    return QObject::eventFilter(Watched, Event);
  }

private:
  std::function<void()> FQuit;
  bool FDone = false;
};
