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

const G3ChannelRec* Entry(int16_t wv, int16_t k) {
    const int16_t i = WvGetCvIdx(wv);
    if (i < 0 || k < 1 || k > kG3Channels) return nullptr;
    return &gWvResultRecs[i].G3Channels[k - 1];
}

}  // namespace

uint8_t WvGetMeasSub(const WvSettingsRec& stg) {
    switch (stg.MeasMode) {
    case 1:
    case 2:
    case 11: return WvRegSpan(stg) == 0 ? 1 : 0;
    case 6: return stg.DtfDispKind;
    case 10: return stg.CnKind;
    case -1: return stg.DtvDisplay;
    case -2: return stg.TvDisplay;
    case -7: return (stg.CsoMeasOn == 0 ? stg.CsoRefSpan : stg.CsoMeasSpan) == 0 ? 1 : 0;
    case -8: return (stg.CtbMeasOn == 0 ? stg.CtbRefSpan : stg.CtbMeasSpan) == 0 ? 1 : 0;
    default: return 0;
    }
}

void WvSetMeasSub(WvSettingsRec& stg, uint8_t value) {
    switch (stg.MeasMode) {
    case 6: stg.DtfDispKind = value; break;
    case 10: stg.CnKind = value; break;
    case -1: stg.DtvDisplay = value; break;
    case -2: stg.TvDisplay = value; break;
    default: break;
    }
}

bool WvIsTraceMode(int8_t mode, uint8_t sub, uint8_t tgSub) {
    switch (mode) {
    case 1: case 4: case 5: case 6: case 7: case 9: case 10: case 11:
    case -5: case -6: case -7: case -8: case -9:
        return true;
    case 2: return tgSub != kWvTgVvm;
    case -2: return sub == 1;
    default: return false;
    }
}

bool WvIsTraceStg(const WvSettingsRec& stg) {
    return WvIsTraceMode(stg.MeasMode, WvGetMeasSub(stg), WvGetTgSub(stg));
}

bool WvHasResBlock(const WvSettingsRec& stg) {
    switch (stg.MeasMode) {
    case 1: case 3: case 4: case 5: case 7: case 8: case 10: case 11: case 12:
    case -1: case -2: case -4: case -5: case -6: case -7: case -8: case -9:
        return true;
    case 2: {
        const uint8_t tg = WvGetTgSub(stg);
        return tg == 0 || tg == 1 || tg == 2 || tg == kWvTgVvm;
    }
    default: return false;
    }
}

bool WvHasMarkers(const WvSettingsRec& stg) {
    switch (stg.MeasMode) {
    case 1: case 2: case 4: case 6: case 9: case 10: case 11:
    case -2: case -5: case -6: case -7: case -8: case -9:
        return true;
    default: return false;
    }
}

bool WvIsDigitalTv(const WvSettingsRec& stg) { return stg.MeasMode == -1; }

bool WvWinAccepts(const WvSettingsRec& stg, const WvWindowRec& win, bool emptyOk) {
    const uint8_t winTg = WvWinIdxGetTgSub(win.PoolIdx);
    if (WvGetTgSub(stg) == kWvTgSmith || winTg == kWvTgSmith) return false;
    if (emptyOk && win.Mode == 0) return true;
    if (win.Mode != stg.MeasMode) return false;
    if (win.Mode == 2) return winTg == WvGetTgSub(stg);
    return SubKindsAgree(win.Mode, WvGetMeasSub(stg), win.Sub);
}

bool WvWinsCompatible(int16_t win1, int16_t win2, bool emptyOk) {
    const WvWindowRec* a = WvWinRecOf(win1);
    const WvWindowRec* b = WvWinRecOf(win2);
    if (!a || !b) return false;
    if (WvWinGetTgSub(win1) == kWvTgSmith || WvWinGetTgSub(win2) == kWvTgSmith) return false;
    if (TraceMathOn(win1) || TraceMathOn(win2)) return false;
    if (emptyOk && b->Mode == 0) return true;
    if (a->Mode != b->Mode) return false;
    if (a->Mode == 2) return WvWinGetTgSub(win1) == WvWinGetTgSub(win2);
    return SubKindsAgree(a->Mode, a->Sub, b->Sub);
}

uint8_t WvGetTgSub(const WvSettingsRec& stg) { return stg.MeasMode == 2 ? stg.TgDisplay : kWvTgNone; }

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

bool WvIsConstWin(int16_t wv) { return wv > 0 && WvIsConstStg(WvGetCvIdx(wv)); }

bool WvHasVerdict(int16_t win) {
    const int16_t wv = WvWinGetActWv(win);
    if (wv <= 0 || WvGetCvIdx(wv) < 0) return false;
    const WvSweepRec& s = gWvSweepRecs[wv];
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
        a = b = 0;
        value = 0;
        return;
    }
    a = e->Number1;
    b = e->Number2;
    value = e->Power;
}
