// What the measurement windows tell the frame and the decoders through their
// hooks: the window facts of the description box, the settings of the
// active sweep, and the active window's n-dB-down state.
#pragma once

// Sets the hooks (the registry does so at start-up).
void WinHooksInstall();
