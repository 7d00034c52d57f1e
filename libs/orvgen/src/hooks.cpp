// The services that need the GUI (message loop, window under the mouse, the
// save dialog) belong to the program; it registers them here at start-up, so
// that this library stays free of any toolkit.
#include "hooks.h"

namespace {
GenHooks gHooks{};
}

const GenHooks& GenHooksGet() {
    return gHooks;
}

void GenSetHooks(const GenHooks* hooks) {
    gHooks = hooks ? *hooks : GenHooks{};
}

int32_t DoEvents(void) {
    try {
        return gHooks.ProcessEvent ? gHooks.ProcessEvent() : 0;
    } catch (...) {
        return 0;
    }
}

intptr_t GenWindowFromPoint(int32_t x, int32_t y) {
    try {
        return gHooks.WindowAt ? gHooks.WindowAt(x, y) : 0;
    } catch (...) {
        return 0;
    }
}
