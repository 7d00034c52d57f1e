// The current PC dataset folder and how a dataset's file is found in it.
// Linux tells "TEST001.ZQD" and "TEST001.zqd" apart; the store treats them
// as one dataset and always addresses the file by its name on disk.
#pragma once

#include <string>

// The folder path of the current PC dataset folder (without a trailing "/").
extern std::string gDsFolder;

// The path of the file in gDsFolder that holds the dataset name: the file
// named DsNameToFile(name) exactly, else one whose name differs from that
// only in the case of letters (the first in name order); "" when there is
// none. name must be valid (DsNameValid).
std::string DsFileFind(const std::string& name);
// Where the dataset name is written: the file DsFileFind finds, else
// gDsFolder + "/" + DsNameToFile(name).
std::string DsFileTarget(const std::string& name);
