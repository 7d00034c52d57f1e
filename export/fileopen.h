// Opening files by their extension, and the last used file.
#pragma once

#include <string>

#include "frame/filesvc.h"

// ".BMP", ".PNG", ".PCX", ".WMF", ".ZQS", ".ZQD", ".CSV", ".TXT" (any case)
// are known; the five instrument file kinds when instrKinds is true.
bool FileIsKnownExt(const std::string& path, bool instrKinds);
// The last four characters of the path in capitals (".BMP").
std::string FileUpperExt(const std::string& path);
// Opens the file by its extension; true when it was opened. firstFile resets
// the kept answers of ask-once questions.
bool FileOpenByExt(const std::string& path, bool& firstFile, bool csvFlag);

