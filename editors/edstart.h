// Where the open and save dialogs of an editor start: the folder of the file
// the editor was opened with, else the kind's PC folder, else the current one.
#pragma once

#include <string>

std::string EdStartFolderOf(const std::string& edPath);
// The path's folder with its own spelling (surrounding blanks trimmed).
std::string EdKindFolderOf(const std::string& path);
