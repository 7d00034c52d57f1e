// Small file-name services of the editors that other modules use. Paths
// split at "/", names at ".".
#pragma once

#include <string>

// The part of a path after its last "/" (the file title).
std::string EdFileTitle(const std::string& path);
// The file title up to its first "." (the whole title without one).
std::string EdFileStem(const std::string& path);
// The part after the last ".", without the dot; "" without a dot.
std::string EdFileExt(const std::string& name);
// Everything before the last "/" ("" without one); a file in the root
// folder gives "".
std::string EdFileFolder(const std::string& path);
