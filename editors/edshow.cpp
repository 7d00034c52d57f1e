// The editor forms behind EdOpen.
#include "editors/fmstd.h"
#include "editors/fmtf.h"
#include "instrfiles/edopen.h"

// The cable model, limit line and channel table editors come from their own
// module; until then they open nothing.
__attribute__((weak)) void EdShowTableEditor(int16_t) { gEdPath.clear(); }

void EdShowEditor(int16_t kind) {
    if (kind == 2)
        TrdShowEditor();
    else if (kind == 4)
        StdShowEditor();
    else
        EdShowTableEditor(kind);
}
