#include "windows/trace/wvxfer.h"

#include <cmath>
#include <cstring>
#include "platform/picturebox.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/mfwv.h"

#include "decode/metdecode.h"
#include "decode/metrequest.h"
#include "decode/stgdecode.h"
#include "decode/stgrequest.h"
#include "decode/submode_texts.h"
#include "decode/units.h"
#include "files/filecmd.h"
#include "frame/bracket.h"
#include "frame/msg.h"
#include "frame/proj.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "platform/dynlib.h"
#include "platform/eventloop.h"
#include "windows/multtrans.h"
#include "windows/registry.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvlimits.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winlayout.h"
#include "windows/winplace.h"

namespace {

constexpr int32_t kIdTransferring = 10114;
constexpr int32_t kIdOtherMode = 13320;
constexpr int32_t kIdNotFound = 12680;
constexpr int16_t kNoSweep = 2;
constexpr int16_t kTraceAverage = 1;
constexpr int16_t kKindTrace = 1;

int32_t Round(double v) { return int32_t(std::lround(v)); }

// Set when a reconnect of the running command failed: the link is closed
// then, and the operator has been told.
bool gReconnectFailed = false;

// Closes the link (back to the first rate) and opens it again. It opens at
// the rate the instrument was just put back to: the configured rate may
// differ from it (the search found the instrument elsewhere), and the
// instrument does not answer there. A link that does not come back says so:
// a port that cannot be opened has given its own message, an instrument that
// does not answer gives "not found".
void Reconnect() {
    const int16_t port = gComPortNo;
    const int32_t baud = gInstrBaudAtConnect > 0 ? gInstrBaudAtConnect : gComPort.BaudRate;
    InstrDisconnect(true);
    const int16_t result = InstrConnect(port, baud);
    if (result == 0) return;
    gReconnectFailed = true;
    if (result == 2) MsgShow(kIdNotFound);
}

// A fixed 16-character name field, which need not end in NUL.
std::string Field16(const char (&field)[16]) { return std::string(field, strnlen(field, sizeof field)); }

// A time-out on the way leaves the link reopened, unless reopening it
// failed already in this command.
void AfterTimeOut() {
    if (gComTimedOut && !gReconnectFailed) Reconnect();
}

// The new window of a transfer, made and laid out while the traces are on
// the line: the settings fix everything its layout needs, so that after the
// last byte only the ingest and the drawing remain. It stays parked out of
// sight until it has been drawn with its sweep: no operator sees it empty.
struct Premade {
    int16_t win = 0;
    bool reuse = false;
    bool laidOut = false;
    int job = 0;  // the pending step (EvLater)
    // However the transfer ends, no step runs after it.
    ~Premade() { EvCancel(job); }
};

// Bytes of the line that pass before the reference trace's data is flowing
// (both remote requests and the trace header, with room to spare): the
// window is made after them, while the data arrives.
constexpr int32_t kPremakeAfterBytes = 100;

// A new window that asks nothing: not the selected window of display mode
// 2, not a window the sweep refills, and a free place for it.
bool PremakeFits(bool reuse, int16_t win) {
    if (gMultTransRun.DispMode == 2) return false;
    if (reuse && win > 0 && WinCanReuse(kWinTrace, win, 0, 1)) return false;
    return WinFindFormSlot(kWinTrace) > 0;
}

void PremakeLayout(int16_t win) {
    WinResize(win);
    // A graph laid out while hidden takes its size only once shown.
    if (MfWv* f = WvWinForm(win)) f->PbGraph->show();
}

void PremakeStart(Premade& pm, bool reuse, int16_t win, const WvSettingsRec& settings) {
    const int32_t baud = gComPort.BaudRate > 0 ? gComPort.BaudRate : 9600;
    const int ms = int(int64_t(kPremakeAfterBytes) * 10000 / baud);
    pm.job = EvLater(ms, [&pm, reuse, win, &settings] {
        pm.job = 0;
        WinPlaceRec place;
        bool r = reuse;
        const int16_t got = WvXferWinGet(win, r, place, settings);
        if (!WinValidNo(got)) return;
        pm.win = got;
        pm.reuse = r;
        // Parked before the loop has a pass to paint it: a window the sweep
        // refills is already on view and stays.
        if (!r) MdiChildPark(WvWinForm(got));
        WinInitViewResult(got, StgResultsOn(settings));
        WinInitViewPassFail(got, settings.PassFailOn);
        // Laid out in a later pass, once the new frame has its size.
        pm.job = EvLater(0, [&pm] {
            pm.job = 0;
            if (!WinValidNo(pm.win)) return;
            PremakeLayout(pm.win);
            pm.laidOut = true;
        });
    });
}

// A transfer that ends without its sweep takes the window made for it along.
void PremakeDrop(Premade& pm) {
    EvCancel(pm.job);
    pm.job = 0;
    if (WinValidNo(pm.win)) WinClose(pm.win);
    pm.win = 0;
}

}  // namespace

void WvCmdDispWvs(bool multiple) {
    StatCmdBegin();
    WvDispWvs(multiple);
    StatCmdEnd();
}

int32_t WvXferUnits(const std::string& cmd) {
    if (cmd != "QS") return 0;
    return Round(InstrTraceSize(2, 0) * 1.5 + InstrSetupSize()) + 100;
}

bool WvXferDone(const WvSettingsRec& settings, uint8_t traceMode, int16_t avgCur, int16_t avgTotal) {
    (void)settings;
    return !(traceMode == kTraceAverage && avgCur < avgTotal);
}

int16_t WvXferReply(bool ref, InstrTraceBlk& slot, InstrTraceHdrRec& hdr) {
    slot.Loaded = 0;
    if (InstrTraceGet(ref, slot.Mem, hdr) == 0) return ComGetError();
    slot.Loaded = -1;
    return 0;
}

int16_t WvXferRef(InstrTraceBlk* blks, InstrTraceHdrRec& hdr, int32_t secs) {
    blks[1].Loaded = 0;
    const int16_t err = InstrRemote(secs);
    if (err != 0) return err;
    const int16_t e = WvXferReply(true, blks[1], hdr);
    // The instrument has no reference trace: not an error.
    return e == kNoSweep ? 0 : e;
}

int16_t WvXferRequest(InstrTraceBlk* blks, InstrTraceHdrRec& hdr, int32_t secs) {
    blks[0].Loaded = 0;
    const int16_t err = InstrRemote(secs);
    if (err != 0) return err;
    return WvXferReply(false, blks[0], hdr);
}

void WvXferProgressStart(const WvSettingsRec& settings, int16_t recNo) {
    if (recNo != 1) return;
    ProgrSetRemaining(Round(InstrTraceSize(2, 0) * 2.5 + MetSweepSize(settings)));
}

void WvXferProgress(int16_t win, const WvSettingsRec& settings, const InstrTraceHdrRec& hdr, double& prev,
                    double& factor, int16_t recNo) {
    const bool average = settings.TraceMode == kTraceAverage;
    double g = 1;
    if (average) {
        const int16_t idx = WvGetCvIdx(WvWinGetActWv(win));
        if (idx >= 0) {
            const WvCurveHdrRec& h = gWvCurveRecs[idx].Hdr;
            g = std::abs(h.Aux10 - h.Aux9);
            if (g == 0) g = 1;
        }
    }
    const double l = InstrTraceSize(2, hdr.Detector);
    const double m = MetSweepSize(settings);
    double est = g * (m + l) * factor;
    const double cur = hdr.Count1, total = hdr.Count2;
    bool final = false;
    if (cur == total) {
        if (recNo > 1)
            ProgrSetRemaining(Round(est));
        else
            final = true;
    } else if (recNo == 1) {
        prev = cur;
        est = g * InstrTraceSize(2, 0) * 3 + g * m;
        final = true;
    } else if (recNo == 2) {
        if (cur > prev)
            factor = g > 1 ? total / (cur - prev) : (total - cur) / (cur - prev);
        else
            factor = total / (cur + total - prev);
        ProgrSetRemaining(Round(g * InstrTraceSize(2, 0) * factor + g * m));
    } else {
        ProgrSetRemaining(Round(est));
    }
    if (final) {
        if (average && g > 1) {
            ProgrEnd();
            ProgrBegin(Round(est));
        } else {
            ProgrSetRemaining(Round(est));
        }
    }
}

int16_t WvXferWinGet(int16_t win, bool& reuse, WinPlaceRec& place, const WvSettingsRec& settings) {
    if (gMultTransRun.DispMode == 2) {
        WvWindowRec* w = WvWinRecOf(win);
        if (w && w->Mode == 0) WvWinSetMode(*w, settings.MeasMode, WvGetMeasSub(settings));
        reuse = false;
        return WinValidNo(win) ? win : 0;
    }
    WinDefPlace(place, kKindTrace);
    const int16_t got = WvWinGet(0, settings.MeasMode, WvGetMeasSub(settings), place, reuse, win, 1);
    return WinValidNo(got) ? got : 0;
}

int16_t WvXferSweeps(bool reuse, int16_t& win, int16_t& wvNoState, WvSettingsRec& settings) {
    const int32_t qwSecs = InstrTransferSecs("QW", settings.Detector);
    if (!gInstrConnected) return -1;
    double factor = 1.0, prev = 0;
    int16_t recNo = 1, retries = 0, error = 0;
    bool fetched = false, last = false, done = true;
    InstrTraceHdrRec hdrA, hdrR;
    InstrFileRec lines[2];
    ByteBuf results;
    int16_t target = 0;
    bool opened = false;
    const int16_t mode = gMultTransRun.DispMode;
    // The count before this transfer's window: it is made on the way.
    const int16_t before = WinCount(0);
    Premade pm;
    const bool premake = (gMultCounter == 0 || mode != 2) && PremakeFits(reuse, win);
    // Every end without the sweep goes through here.
    const auto fail = [&pm] {
        PremakeDrop(pm);
        return int16_t(-1);
    };
    for (;;) {
        if (!MultTransRunning()) return fail();
        StatBusyLng(kIdTransferring);
        if (recNo == 1) {
            WvXferProgressStart(settings, recNo);
            if (premake && pm.win == 0 && pm.job == 0) PremakeStart(pm, reuse, win, settings);
            error = WvXferRef(gInstrTraceBlks, hdrR, qwSecs);
        }
        DoEvents();
        if (error == 0) {
            error = WvXferRequest(gInstrTraceBlks, hdrA, qwSecs);
            last = hdrA.Count1 == hdrA.Count2;
        }
        DoEvents();
        done = WvXferDone(settings, settings.TraceMode, hdrA.Tail1, hdrA.Tail2);
        if (error == 0 && recNo == 1) {
            InstrRemote(qwSecs);
            lines[0] = InstrFileRec{};
            lines[1] = InstrFileRec{};
            if (settings.LowerLimitOn) FCtlLimitLineGet(Field16(settings.LowerLimitName), lines[0]);
            if (settings.UpperLimitOn) FCtlLimitLineGet(Field16(settings.UpperLimitName), lines[1]);
        }
        DoEvents();
        if (error == 0 && last) {
            if (done) ProgrSetRemaining(MetSweepSize(settings));
            // The results request sends its own "GR" with the "QM" seconds.
            error = MetRequestSweep(results);
            if (error == 0) fetched = true;
        }
        DoEvents();
        if (error != 0) {
            // Stopped by the operator: over, without a retry or a word.
            if (error == kCmdStopped) return fail();
            if (error == kCmdTooNew) {
                fail();
                MsgCommErr(error);
                return -1;
            }
            if (retries >= 1) {
                fail();
                InstrCommErrShow();
                return -1;
            }
            IntvWait(500);
            ComFlushIn();
            retries = 1;
            error = 0;
            continue;
        }
        const bool first = (gMultCounter == 0 || mode != 2) && recNo == 1;
        // The window made on the way, if it came to be: the traces may all
        // have been here before the loop had a pass for it.
        EvCancel(pm.job);
        pm.job = 0;
        if (first && WinValidNo(pm.win)) {
            target = pm.win;
            reuse = pm.reuse;
            opened = true;
        } else if (first) {
            PremakeDrop(pm);
            WinPlaceRec place;
            bool r = reuse;
            target = WvXferWinGet(win, r, place, settings);
            // A window this transfer did not open is never closed by it.
            opened = mode != 2 && !r && WinValidNo(target);
            reuse = r;
        } else if (mode == 2 && gMultCounter > 0) {
            target = win;
        }
        if (!WinValidNo(target)) return -1;
        const bool laidOut = first && target == pm.win && pm.laidOut;
        pm.win = 0;  // the transfer's own from here on
        WinInitViewResult(target, StgResultsOn(settings));
        WinInitViewPassFail(target, settings.PassFailOn);
        DoEvents();
        WvIngestArgs a;
        a.displayMode = mode;
        a.reuse = reuse;
        a.keepOld = first && !opened && mode != 2;
        a.blks = gInstrTraceBlks;
        a.hdrA = &hdrA;
        a.hdrR = &hdrR;
        a.settings = &settings;
        a.results = &results;
        a.lines = lines;
        a.first = first;
        a.resultsFetched = fetched;
        error = WvIngest(target, wvNoState, a);
        if (error != 0) {
            // The first record into a window opened for it takes the window
            // along; any other failed record ends the transfer as failed,
            // never as a success with half a sweep.
            if (first && opened) WinClose(target);
            MsgCommErr(error);
            return -1;
        }
        win = target;
        // A window opened for this sweep got its size before it had content:
        // its graph is laid out again before the first drawing, unless that
        // was done while the traces arrived (the content does not change it).
        if (first && opened && !laidOut) {
            DoEvents();
            PremakeLayout(target);
        }
        WinDrawNew(target);
        // Drawn with its sweep, the window comes into view as it will stay.
        MdiChildUnpark(WvWinForm(target));
        if (WinIsDrawn(target)) {
            if (recNo == 1) {
                WinSetModified(true, target);
                WinBringToFront(target);
            }
            if (first && WinCount(0) != before && last) WinAutotile();
        }
        DoEvents();
        retries = 0;
        if (!(done && last)) WvXferProgress(target, settings, hdrA, prev, factor, recNo);
        ++recNo;
        if (fetched && done) return target;
    }
}

void WvDispWvs(bool multiple) {
    try {
        if (!LibCheck(LibFileName(LibWav))) return;
        MultTransBegin(multiple);
        bool reuse = gMultTransRun.DispMode != 1;
        int16_t win = gMultTransRun.DispMode == 2 ? WinGetActive() : 0;
        int16_t wvNoState = 0;
        MultTransStart();
        ProgrBegin(WvXferUnits("QS"));
        gReconnectFailed = false;
        ByteBuf nodes;
        int16_t err = StgRequestSettings(nodes);
        // A stop by the operator is no failure of the link: no reconnect, no
        // second request.
        if (err != 0 && err != kCmdStopped) {
            Reconnect();
            err = StgRequestSettings(nodes);
            // A second failure on a link that came back ends the command
            // with its reason.
            if (err != 0 && !gReconnectFailed) InstrCommErrShow();
        }
        WvSettingsRec settings{};
        bool go = err == 0;
        if (go) {
            DoEvents();
            go = StgDecode(nodes, settings, gInstrFirmware, gInstrModelCode) == 0;
        }
        if (go) {
            StgSensorModelSet(settings);
            DoEvents();
            if (gMultTransRun.DispMode == 2) {
                WvWindowRec* w = WvWinRecOf(win);
                if (!w || !WvWinAccepts(settings, *w, true)) {
                    if (MsgAskYesNo(kIdOtherMode) != kMsgYes) {
                        if (!gComTimedOut) InstrLocal();
                        ProgrEnd();
                        MultTransStop();
                        return;
                    }
                    gMultTransRun.DispMode = 0;
                    win = 0;
                }
            }
        }
        if (go && !WvIsTraceStg(settings) && !WvHasResBlock(settings)) {
            // A mode this program has no window for: say so rather than end
            // without a word.
            MsgCommErr(kCmdBadData);
            go = false;
        }
        while (go) {
            int16_t result = -1;
            if (WvIsTraceStg(settings))
                result = WvXferSweeps(reuse, win, wvNoState, settings);
            else
                result = MetTransferSweep(reuse, win, settings);
            DoEvents();
            if (result < 0) break;
            if (WinValidNo(result)) win = result;
            ProgrEnd();
            if (gMultRunning && gMultTransRun.AutoSave && !MultAutoSaveFile(result)) break;
            if (!MultTransNext()) break;
        }
        AfterTimeOut();
        InstrLocal();
        ProgrEnd();
        MultTransStop();
    } catch (...) {
        ProgrEnd();
        MultTransStop();
        MsgProgramFailure("WvDispWvs", 0);
    }
}
