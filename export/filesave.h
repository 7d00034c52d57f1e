// Saving a window by the extension of the chosen path.
#pragma once

#include <cstdint>
#include <string>

// Picture extensions (".BMP", ".PNG", ".PCX", ".WMF", any case) go to the
// picture writers, which report their own failures; true when the
// extension was handled. Other extensions: message 13900, false. The
// allowances are the window file, CSV/TXT and Touchstone kinds.
bool FileSaveByExt(std::string& path, int16_t win, bool allowZqs, bool allowCsv, bool allowS1p);
