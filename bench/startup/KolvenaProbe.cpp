// The program as it starts, with one addition for the start-up benchmark:
// it ends at the first paint of its first shown window. Beside it lies a
// copy of the bundled unit database, as beside kolvena.
#include "app/Program.h"
#include "bench/startup/QuitAtFirstPaint.h"
#include "toolkit/Application.h"

#include <QCoreApplication>

namespace {

void InstallQuitAtFirstPaint() {
  QCoreApplication::instance()->installEventFilter(new QuitAtFirstPaint([] {
    if (Application)
      Application->Terminate();
  }));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallQuitAtFirstPaint)

int main(int argc, char **argv) { return RunKolvena(argc, argv); }
