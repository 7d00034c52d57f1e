#include "instrfiles/edopen.h"
#include "instrfiles/mdlcmds.h"

// The editor forms come with the table editors; until then an editor opens
// nothing and the path it was given is spent.
__attribute__((weak)) void EdShowEditor(int16_t) { gEdPath.clear(); }
