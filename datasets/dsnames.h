// Dataset names and the PC file names they live in. A name is NAME.NNN: 1 to
// 15 characters of A-Z, a-z, 0-9, "_", "-" or blank, a dot, three digits; its
// file is NAME, the digits and ".zqd". Only a valid name ever becomes part of
// a path, so it can hold no separator and no "..".
#pragma once

#include <string>

bool DsNameValid(const std::string& name);
// The file name of a dataset name: the dot before the digits dropped,
// ".zqd" added.
std::string DsNameToFile(const std::string& name);
// The dataset name of a file name: its first L - 7 characters, a dot and the
// three characters before the extension (of any case); "" for a name shorter
// than 7 characters. The result may fail DsNameValid: then the file is not a
// dataset.
std::string DsFileToName(const std::string& fileName);
// Names and file names compared as the store compares them: ASCII letters
// without regard to case.
bool DsSameNoCase(const std::string& a, const std::string& b);
// A name as a message shows it: control characters, which the message box
// would not show, each written as "?".
std::string DsNameShown(const std::string& name);
