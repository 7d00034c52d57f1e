// The folder an editor remembers for its kind after Open.
#pragma once

#include <string>

// The path's folder with its own spelling (surrounding blanks trimmed).
std::string EdKindFolderOf(const std::string& path);
