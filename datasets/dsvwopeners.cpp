// Until the table editors provide these, the editor is a cable model editor
// without a name. Weak, so that the editors' definitions take their place.
#include "datasets/dsvwopeners.h"

__attribute__((weak)) int16_t DsVwEditorKind() { return 0; }

__attribute__((weak)) std::string DsVwEditorName() { return ""; }
