// The commands that open every dialog as the operator opens them, shared by
// the walks over the dialogs.
#pragma once

#include <functional>
#include <vector>

struct FormOpener {
    const char* name;
    std::function<void()> open;
};

// The dialogs of the frame and of an active trace window holding two sweeps.
std::vector<FormOpener> FrameDialogOpeners();
// The dialogs that need the connected instrument and an active screen window.
std::vector<FormOpener> InstrumentDialogOpeners();
