/*
 * Takes one received record through slot choice, decoding, checks and axis set-up, and rolls back
 * when a step fails. WvIngest picks or reuses a sweep slot and a curve record, Ingest decodes the
 * blocks into them, and WvSetFromCv finally puts the sweep on an x axis shared with the window's
 * other sweeps. The pools gWvSweepRecs, gWvCurveRecs, gWvSettingsRecs and gWvResultRecs are shared
 * state; the last three use the same record index. The first record of a sweep must come before
 * its later ones, which find their slot through wvNoState.
 */
#include "windows/trace/wvingest.h"

#include <algorithm>
#include <cstring>

#include "decode/metdecode.h"
#include "decode/units.h"
#include "files/filecmd.h"
#include "frame/gnl.h"
#include "link/identity.h"
#include "orvwav.h"
#include "platform/eventloop.h"
#include "windows/registry.h"
#include "windows/scale/sclset.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvlimits.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int16_t kErrNoRecord = 23;
constexpr int16_t kMarkerBlock = 11;
constexpr uint8_t kUnitHz = 10;
constexpr uint8_t kUnitMetre = 27;
constexpr uint8_t kUnitFoot = 30;

// Length of one marker record by its version byte. Even the shortest covers the furthest single
// byte WvMrkrsFromDs reads, at offset 71. Versions above 6 are stepped over with the length of
// version 6.
int32_t MarkerRecLen(uint8_t version) {
    if (version <= 2) return 86;
    if (version <= 4) return 112;
    if (version == 5) return 138;
    return 147;
}

// Thresholds that are off sit at the top of the scale, so that switching one
// on later starts from there.
void Threshold(bool on, double value, const WvCurveRec& c, int16_t& check, int32_t& lvl, double& y) {
    WvCurveImg img;
    WvRegCvToImg(c, img);
    if (on) {
        check = 2;
        // The value counts from the reference level: RefDbm -10 and value -20 ask for the level of
        // -30. y is then read back from that level, so both describe the same position.
        lvl = WvDbmLvl(c.Hdr.RefDbm + value, &img, 0);
        y = WvLvlYval(lvl, &img, 0, 0);
    } else {
        check = 0;
        // Top of the scale: with YBottom -100 and 10 divisions of 10 this is 0. Here y comes first
        // and the level follows from it.
        y = c.YDivs * c.YDiv + c.YBottom;
        lvl = WvYvalLvl(y, &img, 0);
    }
}

void SmithView(WvWindowRec& w, const WvCurveRec& c) {
    w.SmithZoomed = c.Hdr.SmithZoom;
    w.SmithZoom = c.Hdr.SmithZoomFactor;
    w.SmithPanX = w.SmithPanY = 0.5;
    // The centre comes from the window's first sweep when that has a record, while zoom state and
    // factor come from the new curve.
    const int16_t firstIdx = WvGetCvIdx(w.FirstWv);
    const WvCurveHdrRec& h = firstIdx >= 0 ? gWvCurveRecs[firstIdx].Hdr : c.Hdr;
    const double zoom = c.Hdr.SmithZoomFactor;
    if (zoom != 0) {
        // With zoom 2 the divisor is 217 - 160 = 57, so a centre of 80 gives a pan of 28.5 / 57 =
        // 0.5. A zero zoom or a zero divisor leaves the middle position 0.5; for y that is the
        // case at zoom 1.
        const double d = 217 - 320 / zoom;
        if (d != 0) w.SmithPanX = (h.SmithCentreX - 51.5) / d;
        const double d2 = 217 - 217 / zoom;
        if (d2 != 0) w.SmithPanY = h.SmithCentreY / d2;
    }
    w.SmithPanX = std::clamp(w.SmithPanX, 0.0, 1.0);
    if (w.SmithZoomed != 2) w.SmithZoom = 1;
}

// The slot of the first record; 0 when none can be had.
int16_t FirstSlot(WvWindowRec& w, int16_t win, int16_t& wvNoState, const WvIngestArgs& a, bool& fresh,
                  int16_t& replaced) {
    fresh = false;
    replaced = 0;
    // When adding a sweep, a slot already held in wvNoState is used again. Otherwise a new one is
    // taken and marked fresh, so that WvIngest frees it if the record fails.
    if (a.displayMode == 2) {
        if (wvNoState != 0) return wvNoState;
        const int16_t wv = WvAlloc(win);
        if (wv == 0) return 0;
        WvInit(gWvSweepRecs[wv], win, wv, false);
        fresh = true;
        return wv;
    }
    if (w.FirstWv == 0) {
        const int16_t wv = WvAlloc(win);
        if (wv == 0) return 0;
        WvInit(gWvSweepRecs[wv], win, wv, a.reuse);
        return wv;
    }
    if (!a.keepOld) return w.FirstWv;
    // The window's sweep stays untouched until the new one is complete; the
    // new slot carries on its scales and colour.
    const int16_t old = w.FirstWv;
    const int16_t wv = WvAlloc(win);
    if (wv == 0) return 0;
    // The copy must come before WvInit, whose last argument asks it to keep what the slot already
    // holds.
    WvAssignKeepLinks(gWvSweepRecs[old], gWvSweepRecs[wv]);
    WvInit(gWvSweepRecs[wv], win, wv, true);
    fresh = true;
    // The old slot is only reported here; WvIngest frees it once the new record has been decoded.
    replaced = old;
    return wv;
}

// Decodes one record into slot wv and pool record idx. Thresholds and limit lines are worked out
// on the curve after WvRegCvPrepare, and the verdict needs the checks they leave in the sweep. An
// error returns at once and leaves the clean-up to WvIngest.
int16_t Ingest(int16_t win, int16_t& wvNoState, const WvIngestArgs& a, int16_t wv, int16_t idx) {
    const int16_t p = WinGetPoolIndex(win);
    WvWindowRec& w = gWvWinRecs[p];
    WvSweepRec& sw = gWvSweepRecs[wv];
    WvCurveRec& c = gWvCurveRecs[idx];
    WvSettingsRec& s = gWvSettingsRecs[idx];
    const WvSettingsRec& xs = *a.settings;
    GenElems h = a.blks[0].Mem;
    int16_t error = WvRegCvFromBlocks(c, s, 0, &h, 1, a.hdrA->Kind);
    DoEvents();
    if (a.first && error == 0 && a.blks[1].Loaded) {
        GenElems r = a.blks[1].Mem;
        error = WvRegCvFromBlocks(c, s, 1, &r, 1, a.hdrR->Kind);
        DoEvents();
    }
    if (error == 0 && a.resultsFetched) {
        // The decoder works on a copy, so the caller's settings stay as they were received.
        WvSettingsRec copy = xs;
        error = MetDecodeResults(gWvResultRecs[idx], copy, *a.results, c.Date);
        if (error != 0) return error;
        DoEvents();
    }
    if (error != 0) return error;
    WvRegCvPrepare(c, s);
    c.Model = gInstrModelCode;
    c.Serial = gInstrSerial;
    if (a.first) {
        sw.RecCount = 1;
        sw.RecFirst = sw.RecCur = idx;
        sw.TraceStyle = s.TraceStyle;
        // 0 and 1 both count as no trace math; the sweep stores 1 for either.
        sw.TraceMath = s.TraceMath == 0 ? 1 : s.TraceMath;
        WvCurveImg img;
        WvRegCvToImg(c, img);
        if (c.Hdr.Aux6 != 0) {
            gWinReg[win].ViewDisplay = kWvTrue;
            sw.DispLevel = WvLvlYval(c.Hdr.Aux7, &img, 0, 0);
        } else {
            gWinReg[win].ViewDisplay = 0;
            sw.DispLevel = c.YRef;
        }
        Threshold(s.LowerThrOn != 0, s.LowerThrLevel, c, sw.LowThrCheck, sw.LowThrLvl, sw.LowThrY);
        Threshold(s.UpperThrOn != 0, s.UpperThrLevel, c, sw.UppThrCheck, sw.UppThrLvl, sw.UppThrY);
        // These checks must be set before the limit fills below, which read them from the sweep
        // and build no curve unless the value is 2.
        sw.LowLLCheck = s.LowerLimitOn ? 2 : 0;
        sw.UppLLCheck = s.UpperLimitOn ? 2 : 0;
        if (a.lines) {
            FCtlLowerLimitFill(a.lines[0], sw, c, s);
            FCtlUpperLimitFill(a.lines[1], sw, c, s);
        }
        // Off is 1 here, not 0 as for the other checks; only 2 counts as on.
        sw.VswrCheck = s.VswrLimitOn ? 2 : 1;
        sw.VswrLimit = s.VswrLimit;
    }
    // Done for each record, not just the first: later ones are judged by the checks the first one
    // set.
    c.Verdict = WvVerdict(s, c, sw);
    if (a.resultsFetched) {
        ByteBuf marks;
        if (WvFindBlock(*a.results, marks, kMarkerBlock, true) && WvHasMarkers(xs)) WvMrkrsFromDs(marks, w);
        if (xs.SearchRangeOn) {
            w.SearchLimOn = kWvTrue;
            w.SearchStart = xs.SearchStart;
            w.SearchStop = xs.SearchStop;
        } else {
            w.SearchLimOn = 0;
            // Without a search range the limits span the whole curve: XStart 100 with 10 divisions
            // of 5 gives 100 to 150.
            w.SearchStart = c.XStart;
            w.SearchStop = c.XStart + c.XDivs * c.XDiv;
        }
        if (xs.MeasMode == 2) SmithView(w, c);
    }
    WvSetFromCv(sw, c, s);
    DoEvents();
    return 0;
}

}  // namespace

// Works like a post-increment: with pos 3 and n 86 it returns 3 and leaves pos at 89.
int32_t WvPosAdvance(int32_t& pos, int32_t n) {
    const int32_t at = pos;
    pos += n;
    return at;
}

int16_t WvIngest(int16_t win, int16_t& wvNoState, const WvIngestArgs& a) {
    const int16_t p = WinGetPoolIndex(win);
    // hdrR is not tested here, so a caller whose second block is loaded must supply it with the
    // first record. lines may be null; no limit curves are built then.
    if (p <= 0 || p > kWvWinMax || !a.blks || !a.hdrA || !a.settings || !a.results) return kErrNoRecord;
    WvWindowRec& w = gWvWinRecs[p];
    int16_t wv = 0, idx = -1, replaced = 0;
    bool fresh = false;
    if (a.first) {
        wv = FirstSlot(w, win, wvNoState, a, fresh, replaced);
        // No free slot: nothing of the window is touched.
        if (wv == 0) return kErrNoRecord;
        DoEvents();
        idx = WvRegRecsInit(wv);
        if (idx < 0) {
            if (fresh) WvFree(wv);
            return kErrNoRecord;
        }
        gWvSettingsRecs[idx] = *a.settings;
        WvRegCvInit(gWvCurveRecs[idx], wv, idx, 0);
        DoEvents();
    } else {
        // Later records go into the slot and record the first one got, so the caller must pass
        // wvNoState on unchanged.
        wv = wvNoState;
        idx = WvGetCvIdx(wv);
        if (idx < 0) return kErrNoRecord;
    }
    const int16_t error = Ingest(win, wvNoState, a, wv, idx);
    if (a.first && error != 0) {
        // The failed record's samples go with it; the sweep may not point at
        // its record yet, so freeing the sweep alone would keep them.
        if (gWvSweepRecs[wv].RecFirst != idx) WvRegCvFree(gWvCurveRecs[idx]);
        if (fresh) WvFree(wv);
        return error;
    }
    if (a.first) {
        // Only now, with the new sweep complete, is the old one given up; wvNoState is set last,
        // so a failed first record never changes it.
        if (replaced != 0) WvFree(replaced);
        WvSetActive(wv);
        wvNoState = wv;
    }
    return error;
}

void WvSetYUnit(WvSweepRec& sweep, const WvCurveRec& curve, const WvSettingsRec& s) {
    (void)curve;
    // The reference unit stands unless the scale code names another: code 17 lies in 16 to 21 and
    // gives 35, while 15 and 22 match no case and keep RefUnit.
    uint8_t u = s.RefUnit;
    const uint8_t sc = s.ScaleCode;
    if (WvGetTgSub(s) == 3) {
        sweep.YFmtUnit = 3;
        return;
    }
    if (sc == 3) {
        if (s.MeasMode == 2 || (s.MeasMode == 6 && s.DtfDispKind <= 1)) u = 14;
    } else if (sc == 5 || sc == 6 || sc == 8 || sc == 9 || sc == 23 || sc == 24) {
        u = 26;
    } else if (sc == 10) {
        u = 3;
    } else if (sc == 11 || sc == 12) {
        u = 1;
    } else if (sc == 13) {
        u = 33;
    } else if (sc == 14 || (sc >= 16 && sc <= 21) || (sc >= 35 && sc <= 40)) {
        u = 35;
    } else if (sc == 25) {
        u = 11;
    } else if (sc >= 26 && sc <= 32) {
        u = 7;
    }
    sweep.YFmtUnit = u;
}

void WvSetFromCv(WvSweepRec& sweep, WvCurveRec& curve, WvSettingsRec& settings) {
    sweep.Label = curve.Label;
    const int16_t p = sweep.PoolIdx;
    if (sweep.WinNo == 0 || p <= 0 || p > kWvWinMax) return;
    WvWindowRec& w = gWvWinRecs[p];
    bool others = false;
    // The count bounds the walk, so a chain that loops back on itself still ends.
    for (int16_t v = w.FirstWv, n = 0; v > 0 && n < kWvSweepsPerWin; v = gWvSweepRecs[v].NextWv, ++n)
        if (v != sweep.WvNo) others = true;
    if (others) {
        const WvSweepRec& f = gWvSweepRecs[w.FirstWv == sweep.WvNo ? gWvSweepRecs[w.FirstWv].NextWv : w.FirstWv];
        // The shared axis takes the lower start and the wider division: 0 with 10 per division and
        // 50 with 20 give 0 with 20. The loop then puts the whole chain on it.
        const double xs = std::min(curve.XStart, f.XStart);
        const double xd = std::max(curve.XDiv, f.XDiv);
        for (int16_t v = w.FirstWv, n = 0; v > 0 && n < kWvSweepsPerWin; v = gWvSweepRecs[v].NextWv, ++n) {
            gWvSweepRecs[v].XStart = xs;
            gWvSweepRecs[v].XDiv = xd;
        }
        sweep.XStart = xs;
        sweep.XDiv = xd;
    } else {
        sweep.XStart = curve.XStart;
        sweep.XDiv = curve.XDiv;
    }
    WvTscSweepBuild(w, curve, settings, sweep.WvNo, true);
    sweep.YRef = curve.YRef;
    sweep.YDiv = curve.YDiv;
    WvSetYUnit(sweep, curve, settings);
    // A fitted axis has to be fitted again to the new curve; the flag is cleared first so that
    // SclFitX does not find it already set.
    if (sweep.Fitted) {
        sweep.Fitted = 0;
        SclFitX(sweep.WinNo, false);
    }
    sweep.XUnit = curve.XUnit;
    sweep.YUnit = curve.YUnit;
}

bool WvFindBlock(const ByteBuf& buf, ByteBuf& out, int16_t kind, bool raw) {
    out.clear();
    const size_t n = buf.size();
    size_t pos = 0;
    // Raw records are parted by a comma alone, the others by the three characters ,#0.
    const size_t sepLen = raw ? 1 : 3;
    while (pos + 3 <= n) {
        // The length is big-endian and counts the data only: bytes 1 and 44 give 300, so the
        // record takes 303 bytes raw and 304 with its checksum.
        const size_t len = (size_t(buf[pos + 1]) << 8) | buf[pos + 2];
        const size_t size = len + (raw ? 3 : 4);
        if ((buf[pos] & 63) == kind) {
            // A record that claims more than the buffer holds is not handed out.
            if (size > n - pos) return false;
            out.assign(buf.begin() + long(pos), buf.begin() + long(pos + size));
            return true;
        }
        // pos never exceeds n here, so the subtraction cannot wrap below zero.
        if (size > n - pos) return false;
        pos += size;
        if (pos < n && buf[pos] == ',') {
            if (!raw && (pos + 3 > n || buf[pos + 1] != '#' || buf[pos + 2] != '0')) return false;
            pos += sepLen;
        } else {
            return false;
        }
    }
    return false;
}

bool WvMrkrsFromDs(const ByteBuf& buf, WvWindowRec& win) {
    bool ok = true;
    // The active sweep's current record supplies the distance unit and the readout settings;
    // without one, distances stay in metres and the window's formats are left alone.
    const int16_t idx = win.ActWv > 0 ? gWvSweepRecs[win.ActWv].RecCur : -1;
    const WvSettingsRec* s = idx >= 0 && idx < kWvSweepMax ? &gWvSettingsRecs[idx] : nullptr;
    const int32_t n = int32_t(buf.size());
    int32_t pos = 0;
    // Skips the kind byte and the two length bytes that WvFindBlock hands out with the data.
    WvPosAdvance(pos, 3);
    double x1 = kWvXUnset;
    for (int i = 1; i <= kWvMarkers; ++i) {
        WvMarkerRec& m = win.Markers[i];
        // Unset before the length checks, so the marker at which a short block ends has no
        // position; those after it are not touched.
        m.Xval = kWvXUnset;
        if (pos >= n) {
            ok = false;
            break;
        }
        const uint8_t version = buf[size_t(pos)];
        if (version > 6) ok = false;
        const int32_t len = MarkerRecLen(version);
        // The whole record must fit before its fixed offsets are read.
        if (pos + len > n) {
            ok = false;
            break;
        }
        const int32_t at = WvPosAdvance(pos, len);
        const uint8_t code = buf[size_t(at + 16)];
        const uint8_t on = buf[size_t(at + 17)];
        double va = GnlBufGetDbl(buf, at + 21), vb = GnlBufGetDbl(buf, at + 29);
        double vc = GnlBufGetDbl(buf, at + 37), vd = GnlBufGetDbl(buf, at + 45);
        uint8_t u = buf[size_t(at + 71)];
        if ((code == 3 || code == 6) && win.Sub == 0) {
            u = kUnitMetre;
            if (s && !StgDistIsMeter(*s)) {
                u = kUnitFoot;
                va = GnlMToFt(va);
                vd = GnlMToFt(vd);
            }
        }
        // The second value is an offset that is added only when the unit is Hz.
        const double plusB = u == kUnitHz ? vb : 0;
        if (on == 0) {
            m.Drawn = 0;
            m.Type = 0;
        } else if (code == 0 || code == 1 || code == 7 || code == 8) {
            m.Drawn = kWvTrue;
            m.Type = 1;
            m.Xval = va + plusB;
        } else if (code == 2) {
            m.Drawn = kWvTrue;
            m.Type = 5;
            m.Xval = va + plusB;
            m.ReadoutX = vc + plusB;
        } else if (code == 3) {
            m.Drawn = kWvTrue;
            m.Type = 3;
            m.Xval = va;
        } else if (code == 4 || code == 5) {
            m.Drawn = kWvTrue;
            m.Type = 2;
            // Before version 4 the position is relative to marker 1: with that at 1000 and vd 50,
            // the marker lies at 1050. From version 4 it is absolute.
            m.Xval = version >= 4 ? vd + plusB : vd + x1;
        } else if (code == 6) {
            m.Drawn = kWvTrue;
            m.Type = 4;
            m.Xval = version >= 4 ? vd : va;
        }
        if (i == 1) x1 = m.Xval;
        win.MrkInstr[i].Type = m.Type;
        win.MrkInstr[i].Xval = m.Xval;
    }
    if (s) {
        win.MrkFormat = win.MrkFormat2 = s->SmithFmt;
        win.Z0 = win.Z0b = s->Z0;
        win.NdbOn = win.NdbOn2 = s->NdbDownOn;
        win.NdbLevel = win.NdbLevel2 = s->NdbDownValue;
    }
    return ok;
}
