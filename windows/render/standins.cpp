// The marker table of the dataset viewer's window until the viewer arrives:
// it takes no room. Weak, so that the real definition takes its place.
#include "windows/render/wvvwmrkr.h"

__attribute__((weak)) void WvVwMrkrLayout(PictureBox*, WvWindowRec&, GnlRect&) {}
