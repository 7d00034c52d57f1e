// The results road of Display Sweep: a mode without curves brings its sweep
// as a result block ("QM") into a trace window.
#include "decode/metdecode.h"
#include "decode/metrequest.h"
#include "decode/submode_texts.h"
#include "frame/bracket.h"
#include "frame/msg.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/multtrans.h"
#include "windows/registry.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvxfer.h"
#include "windows/winlayout.h"
#include "windows/winplace.h"

#include <cmath>

namespace {
constexpr int32_t kIdTransferring = 10114;
constexpr int32_t kIdNoSweep = 13800;
// The request error that is reported as a missing sweep; other request errors go to
// InstrCommErrShow.
constexpr int16_t kNoSweep = 2;
}  // namespace

// Returns the target window's number, or -1 on failure. Each pass requests a result block, decodes
// it into the records at index i and only then links them to the sweep. The window is chosen in
// the first pass and kept for the later ones.
int16_t MetTransferSweep(bool reuse, int16_t win, WvSettingsRec& settings) {
    if (!gInstrConnected) return -1;
    StatBusyLng(kIdTransferring);
    bool firstPass = true;
    int16_t target = 0, before = 0;
    bool opened = false;
    InstrTraceHdrRec sum;
    double prev = 0, factor = 0;
    for (;;) {
        int16_t error = 0;
        bool lastPass = true;
        // Only this combination can take several passes. The trace request fills sum, whose Tail1
        // (current) and Tail2 (total) let WvXferDone decide whether this is the last pass;
        // otherwise lastPass stays true and the loop runs once.
        if (WvGetTgSub(settings) == 5 && settings.TraceMode == 1) {
            ProgrSetRemaining(int32_t(std::lround(InstrTraceSize(2, 0) * 2.5 + MetSweepSize(settings))));
            error = WvXferRequest(gInstrTraceBlks, sum, 0);
            DoEvents();
            lastPass = WvXferDone(settings, settings.TraceMode, sum.Tail1, sum.Tail2);
        } else {
            ProgrSetRemaining(MetSweepSize(settings));
        }
        ByteBuf block;
        // Skipped after a failed trace request, so that its error code reaches the report below.
        if (error == 0) error = MetRequestSweep(block);
        DoEvents();
        if (error != 0) {
            IntvWait(100);
            if (error == kNoSweep)
                MsgShow(kIdNoSweep);
            else
                InstrCommErrShow();
            return -1;
        }
        if (firstPass) {
            // Counted before WvWinGet can open a window, so that a different count further down
            // shows that the set of windows has changed.
            before = WinCount(0);
            WinPlaceRec place;
            WinDefPlace(place, 1);
            // A copy goes in, because r is read afterwards as the sign that an existing window was
            // taken, while WvInit still needs the caller's reuse.
            bool r = reuse;
            target = WvWinGet(0, settings.MeasMode, WvGetMeasSub(settings), place, r, win, 1);
            if (!WinValidNo(target)) return -1;
            opened = !r;
        }
        WinInitViewResult(target, StgResultsOn(settings));
        WinInitViewPassFail(target, settings.PassFailOn);
        WvWindowRec& w = gWvWinRecs[WinGetPoolIndex(target)];
        int16_t wv = w.FirstWv;
        if (wv == 0) {
            wv = WvAlloc(target);
            if (wv == 0) return -1;
            WvInit(gWvSweepRecs[wv], target, wv, reuse);
        }
        // One index serves the settings, curve and result records of this sweep; a negative one
        // ends the transfer.
        const int16_t i = WvRegRecsInit(wv);
        if (i < 0) return -1;
        gWvSettingsRecs[i] = settings;
        WvCurveRec& c = gWvCurveRecs[i];
        WvRegCvInit(c, wv, i, 0);
        c.Hdr.Aux9 = sum.Tail2;
        c.Hdr.Aux10 = sum.Tail1;
        DoEvents();
        // Decoding comes before RecCount, RecFirst and RecCur are set, so a failure returns before
        // the sweep is pointed at record i.
        error = MetDecodeResults(gWvResultRecs[i], settings, block, c.Date);
        if (error != 0) {
            // Only a window opened for this sweep goes with the failure.
            if (opened) WinClose(target);
            MsgCommErr(error);
            return -1;
        }
        WvRegCvPrepare(c, gWvSettingsRecs[i]);
        c.Model = gInstrModelCode;
        c.Serial = gInstrSerial;
        WvSweepRec& sw = gWvSweepRecs[wv];
        sw.LowLLCheck = sw.UppLLCheck = 0;
        sw.VswrCheck = 1;
        sw.LowThrCheck = sw.UppThrCheck = 0;
        sw.RecCount = 1;
        sw.RecFirst = sw.RecCur = i;
        WvSetFromCv(sw, c, gWvSettingsRecs[i]);
        WvTscSweepBuild(w, c, gWvSettingsRecs[i], wv, true);
        DoEvents();
        // opened keeps its value on later passes, hence the firstPass test: sizing and showing the
        // form happens once.
        if (firstPass && opened) {
            DoEvents();
            WinResize(target);
            if (MfWv* f = WvWinForm(target)) f->PbGraph->show();
        }
        WinDrawNew(target);
        if (WinIsDrawn(target)) {
            WinSetModified(true, target);
            WinBringToFront(target);
            if (WinCount(0) != before) WinAutotile();
        }
        firstPass = false;
        if (lastPass) return target;
        WvXferProgress(target, settings, sum, prev, factor, 1);
    }
}
