// Both ends of the program's life: the start sequence, the command line, the
// exit check and the unload. The program's state, the idle test and the
// library checks are in frame/proj.h.
#pragma once

#include <cstdint>
#include <string>

#include "frame/proj.h"

class QObject;

extern QObject* gKbdHook;       // the keyboard filter installed at start

// Exit code of a program that ends because a required library is missing or
// the splash could not be shown.
constexpr int kExitStartFailed = 1;

// The start sequence. Returns false when the program must end at once (a
// required library missing, the splash not shown); nothing is to be unloaded
// then.
bool ProjStart();
std::string ProjParseCmdLine(const std::string& commandLine);
// Opens the command-line file; non-zero when it was opened. path loses its
// surrounding quotes.
int16_t ProjOpenCmdFile(std::string& path);
// The exit check; true when the program may close. ask: the request comes
// from the user.
bool ProjQueryExit(bool ask);
void ProjUnload();

// Gives the libraries the program's services: the save dialog, the message
// loop and the window under the mouse to liborvgen, the message box to
// liborvwav when it is present. Unregister takes them back before the GUI ends.
void LibHooksRegister();
void LibHooksUnregister();
