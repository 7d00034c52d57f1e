// The scroll-bar events of the trace-window form, forwarded to the axes.
#include <QScrollBar>

#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/scale/sclscroll.h"
#include "windows/trace/wvpools.h"

// A null form, or one whose WinNo has no window record, ends the call before the axis code runs.
void MfWvHsXScroll(MfWv* form, bool apply) {
    WvWindowRec* w = form ? WvWinRecOf(form->WinNo) : nullptr;
    if (!w) return;
    SclScrollX(*w, form->HsX, apply);
    if (!apply) form->PbGraph->update();
}

void MfWvVsYScroll(MfWv* form, bool apply) {
    WvWindowRec* w = form ? WvWinRecOf(form->WinNo) : nullptr;
    if (!w) return;
    SclScrollY(*w, form->VsY, apply);
    // Only a call with apply false requests a repaint here.
    if (!apply) form->PbGraph->update();
}
