// Both ends of the program's life: the start sequence, the command line, the
// check that the libraries load, the exit check and the unload; the frame's
// start-up state and the idle test.
#pragma once

#include <cstdint>
#include <string>

class QObject;

constexpr int16_t kRunModeNormal = 3;
constexpr int16_t kRunModeServer = 2;

extern int16_t gRunMode;        // 3 normal, 2 server ("-s" on the command line)
extern int16_t gStarted;        // 0 while the start sequence runs, then 1
extern std::string gAppTitle;   // caption of the plain system boxes
extern std::string gAppPath;    // the program's folder, ending in "/"
extern std::string gCmdLineFile;
extern std::string gHelpFile;   // gAppPath + "Orvista.chm"
extern std::string gPopupHelpFile;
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
bool ProjIsIdle();
std::string ProjProductName();
std::string ProjVersionText();
bool ProjIsValidIndex(int16_t index);

// Library files by the names LibFileName gives ("liborvgen.so", ...).
bool LibCheck(const std::string& fileName);
bool LibCheckAll(const std::string& f1, const std::string& f2, const std::string& f3, const std::string& f4);
void LibVbLoad(const std::string& fileName);
// Gives the libraries the program's services: the save dialog, the message
// loop and the window under the mouse to liborvgen, the message box to
// liborvwav when it is present. Unregister takes them back before the GUI ends.
void LibHooksRegister();
void LibHooksUnregister();
