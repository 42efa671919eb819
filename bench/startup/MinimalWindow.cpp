// The start-up baseline: a minimal Qt Widgets program that shows one empty
// window of the main window's size and ends at its first paint.
#include "bench/startup/QuitAtFirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
  QApplication Program(argc, argv);
  QuitAtFirstPaint Quit([] { QCoreApplication::quit(); });
  Program.installEventFilter(&Quit);
  QWidget Window;
  Window.resize(612, 402);
  Window.show();
  return Program.exec();
}
