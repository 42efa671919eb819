// The program entry's steps, shared by the executable and the start-up
// benchmark's probe: initialise the application object, create the main
// window (its creation runs its start-up routine) and then the hidden About
// window, run the message loop until the program is told to end; the
// application object then destroys both windows, and with the main window
// the table closes its file.
#pragma once

class TApplication;

int RunKolvena(int &argc, char **argv);

// What the application object learns of the program before the first
// window: its icon and its desktop entry.
void PrepareApplication(TApplication &Program);
