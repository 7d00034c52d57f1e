// Small file-name services of the editors that other modules use.
#pragma once

#include <string>

// The part of a path after its last "/" (the file title).
std::string EdFileTitle(const std::string& path);
