// The series settings travel through the settings file's [Transfer] and
// [File] groups, which the frame reads and writes: a load takes them over,
// a save hands them back. The display mode is never stored: every program
// start begins with 0.
#include "frame/settings.h"
#include "windows/multtrans.h"

void MultIniLoad(const std::string&) {
    gMultTrans.AcqMode = gIniTransfer.acqMode;
    gMultTrans.AcqTimes = gIniTransfer.acqTimes;
    gMultTrans.AcqInterval = gIniTransfer.acqInterval;
    gMultTrans.DispMode = 0;
}

void MultIniSave(const std::string&) {
    gIniTransfer.acqMode = gMultTrans.AcqMode;
    gIniTransfer.acqTimes = gMultTrans.AcqTimes;
    gIniTransfer.acqInterval = gMultTrans.AcqInterval;
}

void MultIniLoadAutoSave(const std::string&) {
    gMultTrans.AutoSave = gIniAutoSave.on ? -1 : 0;
    gMultTrans.AutoSavePath = gIniAutoSave.path;
    gMultTrans.AutoSaveName = gIniAutoSave.name;
    gMultTrans.AutoSaveType = gIniAutoSave.type;
}

void MultIniSaveAutoSave(const std::string&) {
    gIniAutoSave.on = gMultTrans.AutoSave != 0;
    gIniAutoSave.path = gMultTrans.AutoSavePath;
    gIniAutoSave.name = gMultTrans.AutoSaveName;
    gIniAutoSave.type = gMultTrans.AutoSaveType;
}
