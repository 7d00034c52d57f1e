// The program's state as every module reads it: how it runs, whether the
// start sequence is over, its title and folders, the idle test, the Stop
// state of a running transfer, and the check that a library loads.
#pragma once

#include <cstdint>
#include <string>

constexpr int16_t kRunModeNormal = 3;
constexpr int16_t kRunModeServer = 2;

extern int16_t gRunMode;        // 3 normal, 2 server ("-s" on the command line)
extern int16_t gStarted;        // 0 while the start sequence runs, then 1
extern std::string gAppTitle;   // caption of the plain system boxes
extern std::string gAppPath;    // the program's folder, ending in "/"
extern std::string gCmdLineFile;
extern std::string gHelpFile;   // gAppPath + "Orvista.chm"
extern std::string gPopupHelpFile;

// Window numbers run 1..kWinMax: the most measurement windows the program
// holds.
constexpr int16_t kWinMax = 200;

// No command runs and no dialog is open.
bool ProjIsIdle();
std::string ProjProductName();
std::string ProjVersionText();
bool ProjIsValidIndex(int16_t index);

// 0 no stoppable transfer, 1 one runs, 2 stop requested. Setting it enables
// the toolbar's Stop button while a transfer runs.
extern int16_t gStopState;
void MnSetStopState(int16_t state);
void MnStopRequest();

// Library files by the names LibFileName gives ("liborvgen.so", ...).
bool LibCheck(const std::string& fileName);
bool LibCheckAll(const std::string& f1, const std::string& f2, const std::string& f3, const std::string& f4);
void LibVbLoad(const std::string& fileName);
