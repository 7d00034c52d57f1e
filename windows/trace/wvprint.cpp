#include "windows/trace/wvprint.h"

#include <cmath>

#include "export/prtjob.h"
#include "export/prtpicts.h"
#include "export/prvdraw.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/render/wvdraw.h"

void WvPrintPict(int16_t win, int16_t page, PictureBox* box) {
    if (!box || !WvWinForm(win)) return;
    GnlRect r;
    PrtPictLayout(box, PrtPictWidth(), PrtPictHeight(page), page, r);
    WvGraphToPbError(win, box, r, true);
}

void WvPreviewPict(int16_t win, int16_t page, PictureBox* target) {
    MfWv* form = WvWinForm(win);
    if (!form || !target) return;
    const int32_t w = form->PbGraph->width();
    const float aspect = PrtPictAspect(page);
    const int32_t h = aspect > 0 ? static_cast<int16_t>(std::lrint(w / aspect)) : w;
    GnlRect r;
    PrvPictLayout(target, w, h, page, r);
    WvGraphToPbError(win, target, r, false);
}
