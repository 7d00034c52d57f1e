// Saving a window by the extension of its path: window files, sweep text,
// Touchstone and pictures.
#pragma once

#include <cstdint>
#include <string>

// Saves the window by the extension of the path (by reference: emptied when
// the file could not be written); false only for an extension not offered.
bool FileSaveByExt(std::string& path, int16_t win, bool windowFiles, bool csvTxt, bool touchstone);
