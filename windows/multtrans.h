// The running state of a Display Sweep command: single or a timed series,
// its counter, the interval wait with its countdown and the stop
// conditions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct MultTransRec {
    int16_t AcqMode = 0;      // 0 AcqTimes transfers, 1 continuous
    int32_t AcqTimes = 1;
    int16_t AcqInterval = 0;  // seconds from start to start
    int16_t DispMode = 0;     // 0 overwrite, 1 new window each, 2 add to the selected window
    int16_t AutoSave = 0;
    std::string AutoSavePath;
    std::string AutoSaveName;
    std::string AutoSaveType;
};

extern MultTransRec gMultTrans;     // the dialog's settings
extern MultTransRec gMultTransRun;  // the copy the running command reads
extern int16_t gMultRunning;
extern int32_t gMultCounter;

// Seconds since midnight; tests put a fake clock here.
extern std::function<double()> gMultClock;
// One wait of the interval loop: sleeps on the event loop until an event
// arrives or at most ms milliseconds pass (tests replace it).
extern std::function<void(int32_t ms)> gMultWait;

// The series settings to and from the frame's [Transfer] and [File] groups.
void MultIniLoad(const std::string& file);
void MultIniSave(const std::string& file);
void MultIniLoadAutoSave(const std::string& file);
void MultIniSaveAutoSave(const std::string& file);

void MultTransBegin(bool multiple);
void MultTransStart();
bool MultTransRunning();
bool MultTransNext();
void MultTransStop();
void MultCountShow();
// "<folder>/<name> 0001 (<date> <time>).<type>" for the transfer after
// `counter` of them; "" when the name is not a plain file name or the type
// not one of the seven offered.
std::string MultAutoSavePath(const MultTransRec& run, int32_t counter, const std::string& dateText,
                             const std::string& timeText);
// The window's auto-save file; true when it was saved.
bool MultAutoSaveFile(int16_t win);
// Saves the window by the extension of the path, as FileSaveByExt does; the
// file saving sets it when the program starts (export/filesave).
extern bool (*gMultSaveByExtHook)(std::string& path, int16_t win, bool windowFiles, bool csvTxt, bool touchstone);
