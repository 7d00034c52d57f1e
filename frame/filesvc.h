// Small file services shared by the file commands, the readers and writers
// and the measurement windows: deleting quietly, naming a file in a message,
// checking a file name, testing and creating a folder, the system's text of
// an error, and the last file used.
#pragma once

#include <cstdint>
#include <string>

// Deletes the file; every error is ignored.
void FileKill(const std::string& path);
// Message id with its "%s" replaced by the path's file name and extension.
void FileMsgName(int32_t id, const std::string& path);
// False for an empty name, ".", "..", a NUL or one of \ / : * ? " < > |.
bool FileNameValid(const std::string& name);
// True when the path (one trailing separator allowed) is a folder.
bool FileFolderExists(const std::string& path);
// Creates the last level of the path; on failure, with showError, message
// 13920 with the folder's name and the system's reason.
bool FileMakeFolder(const std::string& path, bool showError);
// The system's text of an errno value, "" when it has none.
std::string FileSysErrText(int err);
// Keeps folder and name of the file for the next file dialogs.
void FileSetLastPath(const std::string& path);
// Folder of the last file with a trailing "/" (as it is on disk), its name,
// and its extension in capitals without the dot.
extern std::string gLastDir;
extern std::string gLastFile;
extern std::string gLastType;
