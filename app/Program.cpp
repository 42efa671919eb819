#include "app/Program.h"

#include "about/Unit2.h"
#include "app/ProgramIcon.h"
#include "app/Unit1.h"

void PrepareApplication(TApplication &Program) {
  Program.SetIcon(ProgramIconImages());
  Program.SetDesktopEntry("kolvena");
}

int RunKolvena(int &argc, char **argv) {
  TApplication Program(argc, argv);
  PrepareApplication(Program);
  Program.CreateForm(Form1);
  Program.CreateForm(Form2);
  Program.Run();
  Form2 = nullptr; // destroyed with the application object
  Form1 = nullptr;
  return 0;
}
