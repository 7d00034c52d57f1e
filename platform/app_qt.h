// The Qt application and its one GUI thread: creation, the command line as
// the program received it, the event loop and the end of the program.
#pragma once

#include <string>

// Creates the application object once (a second call does nothing). Keeps
// the command line: the arguments after the program name, joined by blanks.
void AppQtInit(int& argc, char** argv);
// True once the application object exists.
bool AppQtReady();
// The command line as kept by AppQtInit; tests replace it.
const std::string& AppQtCommandLine();
void AppQtSetCommandLine(const std::string& line);
// True on the GUI thread.
bool AppQtIsGuiThread();
// Runs the event loop until AppQtQuit; returns the exit code.
int AppQtRun();
// Ends the event loop with the code (the program's End).
void AppQtQuit(int code);
// Exit code asked for by the last AppQtQuit (0 when none was asked).
int AppQtExitCode();
