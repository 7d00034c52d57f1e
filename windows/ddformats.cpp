/*
 * Carries one sweep between trace windows by drag and drop. The drag side maps a window's mode and
 * sub mode to a row number, which names the MIME type, and DdSetData fills the shared payload
 * buffer with a header followed by the trace that the codec hook writes. The drop side checks the
 * header, finds or opens a window, takes a sweep slot, lets the hooks read into it and then fits
 * the sweep to the window's x axis. DdRegisterFormats must have run before a format can be found,
 * and the hooks must be set before a sweep can be carried.
 */
#include "windows/ddformats.h"

#include <QMimeData>
#include <algorithm>

#include "frame/msg.h"
#include "frame/proj.h"
#include "windows/registry.h"
#include "windows/scale/sclset.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winplace.h"

ByteBuf gDdPayload;
int32_t gDdPayloadPos = 0;
std::string gDdText;
DdCodecHooks gDdCodecs;

namespace {

// Element i belongs to format row i + 1, since row 0 means no format.
std::vector<std::string> gDdFormats;

// The order is tied to the row numbers returned by DdGetFormat: "TG SMITH CHART" is element 4 and
// so row 5. Moving or inserting a name without changing the numbers there would give windows the
// wrong type.
const char* const kDdModeNames[kDdFormatCount] = {
    "ANALYZER", "ANALYZER ZERO SPAN", "TG", "TG ZERO SPAN", "TG SMITH CHART", "TG GROUP DELAY", "TG PHASE",
    "TG PHASE ZERO SPAN", "TG VECTOR VOLTMETER", "PWR SENSOR", "CP", "TDMA", "DTF", "DTF REFL/SPECTR", "OBW", "RCVR",
    "SCAN", "C/N", "ISO ANT", "ISO ANT ZERO SPAN", "3GPP BTS COP", "DIGITAL TV", "ANALOG TV LIST", "ANALOG TV SCOPE",
    "SHOULDER ATTN", "CARRIER MEAS", "CABLE CSO", "CABLE CSO ZERO SPAN", "CABLE CTB", "CABLE CTB ZERO SPAN",
    "HUM MEAS", "VISION MOD"};

int16_t ZeroSpanRow(uint8_t sub, int16_t plain, int16_t zero) { return sub == 1 ? zero : plain; }

}  // namespace

std::string DdFormatName(const std::string& mode) {
    // Spaces and slashes are replaced before the prefix is added, because the slash of
    // "application/" has to stay. "DTF REFL/SPECTR" ends up as "DTF-REFL_SPECTR".
    std::string name = ProjProductName() + " 14.2 Sweep " + mode;
    std::replace(name.begin(), name.end(), ' ', '-');
    std::replace(name.begin(), name.end(), '/', '_');
    return "application/x-orvista-" + name;
}

void DdRegisterFormats() {
    gDdFormats.clear();
    for (const char* mode : kDdModeNames) gDdFormats.push_back(DdFormatName(mode));
}

const std::vector<std::string>& DdFormats() { return gDdFormats; }

int16_t DdGetFormat(int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return 0;
    const uint8_t sub = w->Sub;
    switch (w->Mode) {
    case 1: return sub == 0 ? 1 : sub == 1 ? 2 : 0;
    case 2:
        // Sub-modes 3, 4 and 5 have a single row each whatever the span; the others are split into
        // a plain and a zero-span row.
        switch (WvWinGetTgSub(win)) {
        case 3: return 5;
        case 4: return 6;
        case 5: return 9;
        case 2: return ZeroSpanRow(sub, 7, 8);
        default: return ZeroSpanRow(sub, 3, 4);
        }
    case 3: return 10;
    case 4: return 11;
    case 5: return 12;
    case 6: return sub == 0 ? 13 : 14;
    case 7: return 15;
    case 8: return 16;
    case 9: return 17;
    case 10: return 18;
    case 11: return ZeroSpanRow(sub, 19, 20);
    case 12: return 21;
    case -1: return 22;
    case -2: return sub == 0 ? 23 : sub == 1 ? 24 : 0;
    case -5: return 25;
    case -4: return 26;
    case -7: return ZeroSpanRow(sub, 27, 28);
    case -8: return ZeroSpanRow(sub, 29, 30);
    case -9: return 31;
    case -6: return 32;
    default: return 0;
    }
}

int16_t DdFindFormat(const QMimeData* data) {
    if (!data) return 0;
    for (size_t i = 0; i < gDdFormats.size(); ++i)
        if (data->hasFormat(QString::fromStdString(gDdFormats[i]))) return static_cast<int16_t>(i + 1);
    return 0;
}

bool DdSetData(int16_t wv) {
    gDdPayload.clear();
    const WvSweepRec* s = WvSweepOf(wv);
    const int16_t idx = WvGetCvIdx(wv);
    if (!s || idx < 0) return false;
    const WvSettingsRec& st = gWvSettingsRecs[idx];
    const int16_t tag = gWvCurveRecs[idx].Tag;
    const int16_t win = s->WinNo;
    // Version and tag are stored high byte first, in the order DdDrop reads them. The mode is
    // signed and travels as its byte pattern: -7 is sent as 249 and cast back to -7.
    gDdPayload = {0x00, uint8_t(kDdVersion), uint8_t(int8_t(st.MeasMode)), WvGetMeasSub(st), uint8_t(uint16_t(tag) >> 8),
                  uint8_t(tag & 0xFF), uint8_t(WinInUse(win) && gWinReg[win].ViewResult ? 1 : 0),
                  uint8_t(WinInUse(win) && gWinReg[win].ViewPassFail ? 1 : 0)};
    return gDdCodecs.putTrace && gDdCodecs.putTrace(0, wv);
}

void DdDrop(int16_t target) {
    // The payload may come from any process: its header is checked before
    // any window or slot is touched.
    if (gDdPayload.size() < kDdHeaderBytes) return;
    const int16_t version = int16_t((gDdPayload[0] << 8) | gDdPayload[1]);
    if (version != kDdVersion) return;
    const int8_t mode = int8_t(gDdPayload[2]);
    const uint8_t sub = gDdPayload[3];
    const int16_t tag = int16_t((gDdPayload[4] << 8) | gDdPayload[5]);
    const bool viewResult = gDdPayload[6] != 0, viewPassFail = gDdPayload[7] != 0;
    // Reading starts behind the header, whose fields have been taken out above.
    gDdPayloadPos = int32_t(kDdHeaderBytes);
    int16_t win = target;
    bool opened = false;
    if (target > 0) {
        WvWindowRec* w = WvWinRecOf(target);
        if (!w) return;
        // A window that has no mode yet takes on that of the dropped sweep.
        if (w->Mode == 0) WvWinSetMode(*w, mode, sub);
    } else {
        MsgAskOnceReset();
        WinPlaceRec place;
        WinDefPlace(place, 1);
        bool reuse = false;
        win = WvWinGet(0, mode, sub, place, reuse, 0, 0);
        if (win <= 0) return;
        opened = true;
        // Any sweeps the window came with are freed, so the dropped one becomes its only sweep.
        WvWinFreeAll(win);
        WinInitViewResult(win, viewResult);
        WinInitViewPassFail(win, viewPassFail ? 1 : 0);
    }
    const int16_t wv = WvAlloc(win);
    if (wv <= 0) {
        MsgShow1Arg(13820, std::to_string(kWvSweepsPerWin));
        return;
    }
    WvSweepRec& s = gWvSweepRecs[wv];
    WvInit(s, win, wv, false);
    const int16_t r = WvRegRecsInit(wv);
    WvRegCvInit(gWvCurveRecs[r], wv, r, tag);
    s.RecCount = 1;
    s.RecFirst = s.RecCur = r;
    // WvAlloc has already linked the slot into the window's chain. The link is set aside before
    // the trace is read into the record and put back afterwards, so the chain does not depend on
    // what the read left there.
    const int16_t next = s.NextWv;
    bool active = false;
    if (!gDdCodecs.getTrace || !gDdCodecs.getTrace(0, win, wv, active, version) ||
        !gDdCodecs.getSamples(0, r, version)) {
        // Give back what the drop took: the slot, and the window it opened.
        WvFree(wv);
        if (opened) {
            // The flag is cleared first so that the window counts as unmodified when it is closed.
            WinSetModified(false, win);
            WinClose(win);
        }
        return;
    }
    s.NextWv = next;
    WvRegCvPrepare(gWvCurveRecs[r], gWvSettingsRecs[r]);
    WvTscSweepBuild(*WvWinRecOf(win), gWvCurveRecs[r], gWvSettingsRecs[r], wv, true);
    WvWindowRec& w = *WvWinRecOf(win);
    bool refit;
    // A sweep that is the active one, or meets no active one, keeps its own x axis. Otherwise it
    // takes over the axis of the active sweep, so that all sweeps in the window share one.
    if (w.ActWv == wv || w.ActWv <= 0) {
        refit = s.Fitted != 0;
        s.Fitted = 0;
    } else {
        const WvSweepRec& a = gWvSweepRecs[w.ActWv];
        s.XStart = a.XStart;
        s.XDiv = a.XDiv;
        s.Fitted = a.Fitted;
        s.XText = a.XText;
        s.XTextUser = a.XTextUser;
        s.VertYlabel = a.VertYlabel;
        s.XSpare = a.XSpare;
        refit = false;
        // Collects whether a sweep other than the new one was fitted and clears the flag on all of
        // them; one new fit then covers the window. The new sweep is left out because its flag was
        // just copied. The counter ends the walk after as many steps as a window can have sweeps.
        for (int16_t k = w.FirstWv, n = 0; k > 0 && n < kWvSweepsPerWin; k = gWvSweepRecs[k].NextWv, ++n) {
            if (k != wv && gWvSweepRecs[k].Fitted) refit = true;
            gWvSweepRecs[k].Fitted = 0;
        }
    }
    if (refit) SclFitX(win, false);
    // Comes after the axis has been settled, since the comparison above needs the sweep that was
    // active before the drop.
    WvSetActive(wv);
    WinDrawNew(win);
    WinFocus(win);
}
