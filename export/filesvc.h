// Small file services shared by the file commands, the savers and the
// measurement windows: checking a file name, testing and creating a folder,
// and saving a window by the extension of its path.
#pragma once

#include <cstdint>
#include <string>

// False for an empty name or one holding \ / : * ? " < > |.
bool FileNameValid(const std::string& name);
// True when the path (one trailing separator allowed) is a folder.
bool FileFolderExists(const std::string& path);
// Creates the last level of the path; on failure, with showError, message
// 13920 with the folder's name and the system's reason.
bool FileMakeFolder(const std::string& path, bool showError);
// Saves the window by the extension of the path; true when it was saved.
bool FileSaveByExt(const std::string& path, int16_t win, bool windowFiles, bool csvTxt, bool touchstone);
