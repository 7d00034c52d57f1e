// The window savers are not here yet: saving by extension fails, so a
// series with auto-save stops as after a failed save.
#include "export/filesvc.h"

bool FileSaveByExt(const std::string&, int16_t, bool, bool, bool) { return false; }
