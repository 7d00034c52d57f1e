#include "instrfiles/mdlcmds.h"

__attribute__((weak)) void MdlFileCtrlOpen(int16_t) {}
__attribute__((weak)) void EdOpen(int16_t) {}
