// Opening files by their extension, and the last used file.
#pragma once

#include <string>

// ".BMP", ".PNG", ".PCX", ".WMF", ".ZQS", ".ZQD", ".CSV", ".TXT" (any case)
// are known; the five instrument file kinds when instrKinds is true.
bool FileIsKnownExt(const std::string& path, bool instrKinds);
// The last four characters of the path in capitals (".BMP").
std::string FileUpperExt(const std::string& path);
// Opens the file by its extension; true when it was opened. firstFile resets
// the kept answers of ask-once questions.
bool FileOpenByExt(const std::string& path, bool& firstFile, bool csvFlag);
// Keeps folder and name of the file for the next file dialogs.
void FileSetLastPath(const std::string& path);
// Folder of the last file with a trailing "/" (as it is on disk), its name,
// and its extension in capitals without the dot.
extern std::string gLastDir;
extern std::string gLastFile;
extern std::string gLastType;

