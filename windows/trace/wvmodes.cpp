/*
 * Answers questions about the kind of measurement a window or sweep holds: whether settings or
 * another window fit it, whether a verdict applies, and which G3 channel entries are in use. Most
 * answers are looked up from window to active sweep to record to settings. The lookups range-check
 * their index and fall back to kWvTgNone, false, null or zero, so callers may pass empty slots.
 */
#include "windows/trace/wvmodes.h"

#include "decode/wvregstg.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int16_t kCheckOn = 2;

// Mode 6 windows agree on the distance view against the other two views;
// modes 10 and -1 take any sub-kind; the rest need the same sub-kind.
bool SubKindsAgree(int8_t mode, uint8_t a, uint8_t b) {
    switch (mode) {
    // Sub-kinds 1 and 2 agree here, 0 and 1 do not.
    case 6: return (a == 0) == (b == 0);
    case 10:
    case -1: return true;
    default: return a == b;
    }
}

bool TraceMathOn(int16_t win) {
    const int16_t wv = WvWinGetActWv(win);
    if (wv <= 0) return false;
    const int16_t m = gWvSweepRecs[wv].TraceMath;
    return m != 0 && m != 1;
}

// k counts from 1 while the array starts at 0; null when the sweep has no record or k is out of
// range.
const G3ChannelRec* Entry(int16_t wv, int16_t k) {
    const int16_t i = WvGetCvIdx(wv);
    if (i < 0 || k < 1 || k > kG3Channels) return nullptr;
    return &gWvResultRecs[i].G3Channels[k - 1];
}

}  // namespace

bool WvWinAccepts(const WvSettingsRec& stg, const WvWindowRec& win, bool emptyOk) {
    const uint8_t winTg = WvWinIdxGetTgSub(win.PoolIdx);
    // Tested before the empty case, so Smith settings are refused even by an empty window.
    if (WvGetTgSub(stg) == kWvTgSmith || winTg == kWvTgSmith) return false;
    if (emptyOk && win.Mode == 0) return true;
    if (win.Mode != stg.MeasMode) return false;
    // Mode 2 is told apart by the active sweep's settings, not by the window's Sub.
    if (win.Mode == 2) return winTg == WvGetTgSub(stg);
    return SubKindsAgree(win.Mode, WvGetMeasSub(stg), win.Sub);
}

bool WvWinsCompatible(int16_t win1, int16_t win2, bool emptyOk) {
    const WvWindowRec* a = WvWinRecOf(win1);
    const WvWindowRec* b = WvWinRecOf(win2);
    if (!a || !b) return false;
    if (WvWinGetTgSub(win1) == kWvTgSmith || WvWinGetTgSub(win2) == kWvTgSmith) return false;
    if (TraceMathOn(win1) || TraceMathOn(win2)) return false;
    // Only the second window may be empty, so the order of the arguments matters.
    if (emptyOk && b->Mode == 0) return true;
    if (a->Mode != b->Mode) return false;
    if (a->Mode == 2) return WvWinGetTgSub(win1) == WvWinGetTgSub(win2);
    return SubKindsAgree(a->Mode, a->Sub, b->Sub);
}

uint8_t WvStgIdxGetTgSub(int16_t idx) {
    return idx < 0 || idx >= kWvSweepMax ? kWvTgNone : WvGetTgSub(gWvSettingsRecs[idx]);
}

uint8_t WvWvGetTgSub(int16_t wv) { return wv <= 0 ? kWvTgNone : WvStgIdxGetTgSub(WvGetCvIdx(wv)); }

uint8_t WvWinIdxGetTgSub(int16_t poolIndex) {
    if (poolIndex <= 0 || poolIndex > kWvWinMax) return kWvTgNone;
    return WvWvGetTgSub(gWvWinRecs[poolIndex].ActWv);
}

uint8_t WvWinGetTgSub(int16_t win) {
    return WinValidNo(win) ? WvWinIdxGetTgSub(WinGetPoolIndex(win)) : kWvTgNone;
}

bool WvIsConstStg(int16_t idx) {
    if (idx < 0 || idx >= kWvSweepMax) return false;
    const WvSettingsRec& s = gWvSettingsRecs[idx];
    return s.MeasMode == -1 && s.DtvDisplay == 1;
}

// Despite the name, the argument is a sweep number, not a window number.
bool WvIsConstWin(int16_t wv) { return wv > 0 && WvIsConstStg(WvGetCvIdx(wv)); }

bool WvHasVerdict(int16_t win) {
    const int16_t wv = WvWinGetActWv(win);
    if (wv <= 0 || WvGetCvIdx(wv) < 0) return false;
    const WvSweepRec& s = gWvSweepRecs[wv];
    // A Smith window is judged by its VSWR check alone; limit lines and thresholds do not count
    // there.
    if (WvWinGetTgSub(win) == kWvTgSmith) return s.VswrCheck == kCheckOn;
    return s.LowLLCheck == kCheckOn || s.UppLLCheck == kCheckOn || s.LowThrCheck == kCheckOn ||
           s.UppThrCheck == kCheckOn;
}

int16_t WvIsMode6Plain(const WvWindowRec& win) { return win.Mode == 6 && win.Sub == 0 ? 1 : 0; }

int16_t Wv3gEntryCount(int16_t wv) {
    int16_t n = 0;
    for (int16_t k = 1; k <= kG3Channels; ++k) n += Wv3gEntryUsed(wv, k) ? 1 : 0;
    return n;
}

bool Wv3gEntryUsed(int16_t wv, int16_t k) {
    const G3ChannelRec* e = Entry(wv, k);
    return e && e->Used != 0;
}

void Wv3gEntryGet(int16_t wv, int16_t k, int16_t& a, int16_t& b, double& value) {
    const G3ChannelRec* e = Entry(wv, k);
    if (!e || !e->Used) {
        // The outputs are cleared for an unused entry, so no earlier values remain in them.
        a = b = 0;
        value = 0;
        return;
    }
    a = e->Number1;
    b = e->Number2;
    value = e->Power;
}
