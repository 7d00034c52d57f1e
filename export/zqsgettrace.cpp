// The trace-record reader of both modes: one sweep with its curve, settings
// and results, brought up from the file's version to the current records.
// Kept apart from the file reader: the drag and drop uses only these.
#include <algorithm>
#include <cstring>

#include "decode/metrec.h"
#include "decode/stgrec.h"
#include "export/zqs.h"
#include "export/zqsblocks.h"
#include "export/zqsstream.h"
#include "frame/captions.h"
#include "orvgen.h"
#include "orvwav.h"
#include "windows/registry.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

namespace {

// A length-prefixed block: typed-value form from version 9, plain bytes
// before; in memory always the stream's own array.
void GetBlock(int16_t file, int16_t version, ByteBuf& out) {
    // The stated length must match what arrives: with 96 stated and an array of 90 bytes, the read
    // of length -1 sets the failure that the caller finds later through ZqsFailed.
    int32_t n = 0;
    ZqsGet(file, n);
    if (file > 0 && version < 9) ZqsGetRaw(file, out, n);
    else ZqsGet(file, out);
    if (!ZqsFailed(file) && int32_t(out.size()) != n) ZqsGetRaw(file, out, -1);  // marks the stream failed
}

// Copies at most the image's size; the rest of the image keeps what it had.
template <size_t N>
void Overlay(uint8_t (&image)[N], const ByteBuf& b) {
    // The smaller size wins: a 34-byte header changes bytes 0 to 33 of the 96-byte image, and a
    // block longer than its image loses its tail. The test for empty keeps memcpy away from a null
    // pointer.
    if (!b.empty()) std::memcpy(image, b.data(), std::min(N, b.size()));
}

void GetHeaders(int16_t file, int16_t version, WvCurveRec& c) {
    for (WvCurveHdrRec* h : {&c.Hdr, &c.HdrMem}) {
        ByteBuf b;
        if (version < 2) ZqsGetRaw(file, b, kZqsV1HdrBytes);
        else GetBlock(file, version, b);
        uint8_t image[kZqsHdrBytes] = {};
        // From version 2 the image starts as the current header, so a short block leaves the later
        // fields as they were. A version 1 header starts from zeros instead, so its fields from
        // byte 34 on, RefLevel and Impedance among them, become 0; ZqsGetTrace then fills several
        // of them in Hdr from the settings.
        if (version >= 2) ZqsHdrToBlock(*h, image);
        Overlay(image, b);
        ZqsHdrFromBlock(*h, image);
    }
}

void GetSettingsAndResults(int16_t file, int16_t version, WvCurveRec& c, WvSettingsRec& st, WvResultRec& r) {
    // All three blocks are read before any is decoded, in the order settings, saved values,
    // results.
    ByteBuf stg, saved, res;
    if (version < 2) {
        ZqsGetRaw(file, stg, kZqsV1StgBytes);
        ZqsGetRaw(file, saved, kZqsV1SavedBytes);
        ZqsGetRaw(file, res, kZqsV1ResultBytes);
    } else {
        GetBlock(file, version, stg);
        GetBlock(file, version, saved);
        GetBlock(file, version, res);
    }
    // Bytes the settings block lacks count as zero, because both the image and the record start
    // empty. The results further down work the other way and keep their defaults.
    uint8_t image[kStgImageSize] = {};
    Overlay(image, stg);
    st = WvSettingsRec{};
    StgRecFromImage(st, image);

    uint8_t block[kZqsSavedBytes] = {};
    Overlay(block, saved);
    WvRegSavedFromBlock(c, block);

    if (version < 2) {
        // The oldest results: valid flag, unit and the main value.
        if (res.size() >= size_t(kZqsV1ResultBytes)) {
            // Byte 0 is the valid flag, byte 1 the unit, and bytes 8 to 15 the value; bytes 2 to 7
            // are passed over. The copy avoids reading a double at an unaligned address.
            r.Valid = res[0];
            r.Unit = res[1];
            std::memcpy(&r.Value, res.data() + 8, sizeof(double));
        }
    } else {
        uint8_t rimage[kZqsResultBytes];
        // The image is first filled from r, so a short block keeps the defaults set by
        // ZqsGetTrace, such as PsRelUnit 25.
        MetResultToImage(r, rimage);
        Overlay(rimage, res);
        MetResultFromImage(r, rimage);
    }
}

// Clears the handle as well, so a second call does nothing.
void FreeResultBlock(WvResultRec& r) {
    GenElems h = r.DtvBlock;
    if (h != 0) GenElemsFree(&h);
    r.DtvBlock = 0;
}

// Values of the records that the trace library reads from several places.
void Derive(int16_t win, WvSweepRec& s, WvCurveRec& c, WvSettingsRec& st) {
    // Only the value 2 of VswrCheck switches the limit on; every other value gives 0.
    st.VswrLimitOn = s.VswrCheck == 2 ? 1 : 0;
    st.VswrLimit = s.VswrLimit;
    c.Hdr.Aux6 = WinInUse(win) && gWinReg[win].ViewDisplay ? 1 : 0;
    WvCurveImg img;
    // The image is a snapshot of the curve, and the level is worked out from it, so the curve's
    // scale and header must be final by now.
    WvRegCvToImg(c, img);
    c.Hdr.Aux7 = WvYvalLvl(s.DispLevel, &img, 0);
    c.InstrRef = WvRefSnapRec{c.Hdr.RefLevel, c.Hdr.RefUnit, c.Hdr.ScaleCode};
    c.InstrRefMem = WvRefSnapRec{c.HdrMem.RefLevel, c.HdrMem.RefUnit, c.HdrMem.ScaleCode};
    c.SvYDivs = uint8_t(c.YDivs);
}

}  // namespace

// Reads one trace record in strict file order into the sweep, curve, settings and result records,
// then raises older versions to the current state. The sweep must already have its curve record.
// Samples are not read here: only the slot counts are set, and ZqsGetSamples relies on them.
bool ZqsGetTrace(int16_t file, int16_t win, int16_t wv, bool& active, int16_t version) {
    WvSweepRec* sp = WvSweepOf(wv);
    const int16_t idx = WvGetCvIdx(wv);
    if (!sp || idx < 0 || version < 1 || version > kZqsVersion) return false;
    // The in-memory stream has no open that starts it with a clear failure flag, as a file has, so
    // an earlier failure is cleared here.
    if (file <= 0) ZqsClearFailed(file);
    WvSweepRec& s = *sp;
    WvCurveRec& c = gWvCurveRecs[idx];
    WvSettingsRec& st = gWvSettingsRecs[idx];
    WvResultRec& r = gWvResultRecs[idx];
    // Results start from their defaults; a block is attached only when read.
    FreeResultBlock(r);
    // The old block must be freed before this assignment, which would otherwise lose its handle.
    r = WvResultRec{};
    r.PsRelUnit = 25;

    ZqsGet(file, active);
    int16_t next = 0;
    ZqsGet(file, next);
    ZqsGetText(file, s.Label);
    ZqsGetText(file, s.YText);
    ZqsGet(file, s.YTextUser);
    bool b = false;
    ZqsGet(file, b);
    s.VertYlabel = b ? kWvTrue : 0;
    ZqsGet(file, s.YUnit);
    ZqsGet(file, s.YFmtUnit);
    ZqsGet(file, s.YSpare);
    ZqsGet(file, s.YDiv);
    ZqsGet(file, s.YRef);
    ZqsGetText(file, s.XText);
    ZqsGet(file, s.XTextUser);
    ZqsGetText(file, s.XUnit);
    ZqsGet(file, s.XSpare);
    ZqsGet(file, s.XDiv);
    ZqsGet(file, s.XStart);
    ZqsGet(file, s.Fitted);
    int32_t colour = 0;
    ZqsGet(file, colour);
    s.Color = uint32_t(colour);
    ZqsGetRect(file, s.RcYLabel);
    for (int32_t& v : s.Rc3g) ZqsGet(file, v);
    ZqsGet(file, s.ZoomDepth);
    int16_t zooms = 0;
    ZqsGet(file, zooms);
    // Another count would shift every field behind the list, so the record is refused at once.
    if (zooms != kSclZoomSteps) return false;
    s.ZoomDepth = std::clamp<int16_t>(s.ZoomDepth, 0, kSclZoomSteps);
    for (SclZoomEntry& z : s.ZoomHist) {
        ZqsGet(file, z.XStart);
        ZqsGet(file, z.XDiv);
        ZqsGet(file, z.YRef);
        ZqsGet(file, z.YDiv);
        ZqsGet(file, b);
        z.Fitted = b ? kWvTrue : 0;
    }
    if (version >= 2) {
        ZqsGet(file, s.LowLLCheck);
        ZqsGet(file, s.UppLLCheck);
    }
    if (version >= 7) {
        ZqsGet(file, s.DispLevel);
        ZqsGet(file, s.VswrCheck);
        ZqsGet(file, s.VswrLimit);
    }
    if (version >= 8) {
        ZqsGet(file, s.TraceStyle);
        ZqsGet(file, s.LowThrCheck);
        ZqsGet(file, s.UppThrCheck);
        ZqsGet(file, s.LowThrY);
        ZqsGet(file, s.LowThrLvl);
        ZqsGet(file, s.UppThrY);
        ZqsGet(file, s.UppThrLvl);
    }

    ZqsGet(file, c.LastKind);
    ZqsGetText(file, c.Label);
    ZqsGet(file, c.Date);
    bool twoValue = false;
    // Held in a local because GetHeaders, called next, rewrites both headers; the value goes into
    // their MagPhase during the upgrade below.
    if (version <= 7) ZqsGet(file, twoValue);
    GetHeaders(file, version, c);
    ZqsGet(file, c.YUnit);
    for (int32_t* v : {&c.YRangeSteps, &c.LvlMaxValid, &c.LvlMinValid, &c.LvlMax, &c.LvlMin}) ZqsGet(file, *v);
    ZqsGet(file, c.YInvalid);
    ZqsGetText(file, c.YNote);
    ZqsGet(file, c.YRes);
    ZqsGet(file, c.YResExp);
    ZqsGet(file, c.YFmtExp);
    for (double* v : {&c.YDiv, &c.YBottom, &c.YRef, &c.YSpare1, &c.YSpare2}) ZqsGet(file, *v);
    ZqsGet(file, c.YDivs);
    ZqsGet(file, c.YLadder);
    ZqsGetText(file, c.XUnit);
    ZqsGet(file, c.Points);
    ZqsGet(file, c.X0);
    ZqsGetText(file, c.XNote);
    ZqsGet(file, c.XStep);
    ZqsGet(file, c.XResExp);
    ZqsGet(file, c.XFmtExp);
    for (double* v : {&c.XDiv, &c.XStart, &c.XSpare1, &c.XSpare2}) ZqsGet(file, *v);
    ZqsGet(file, c.XDivs);
    ZqsGet(file, c.XLadder);
    int16_t slots = 0;
    ZqsGet(file, slots);
    if (slots != kWvCurveSlots) return false;
    // Version 1 has two kinds of curve. ZqsGetSamples makes the same choice, and the two must
    // agree, or samples would land in the wrong slots.
    const int16_t kinds = version < 2 ? 2 : kWvCurveKinds;
    for (int16_t k = 0; k < kinds; ++k)
        for (WvCurveSlotRec& slot : c.Slots[k]) {
            int32_t count = 0, ref = 0;
            ZqsGet(file, count);
            ZqsGet(file, b);
            if (file > 0 && version < 9) {
                int16_t spare = 0;
                ZqsGet(file, spare);
            }
            // Both values are read into the same variable only to get past them.
            ZqsGet(file, ref);
            ZqsGet(file, ref);
            // The buffers come with the samples; a count the window cannot
            // hold is not a window file's.
            if (count < 0 || count > kZqsSlotPointsMax) return false;
            // Frees the old samples before the count changes. A count of 0 means that the samples
            // part holds nothing for this slot.
            WvRegSlotFree(slot);
            slot.Count = count;
            slot.AllValid = b ? kWvTrue : 0;
        }
    GetSettingsAndResults(file, version, c, st, r);
    if (version >= 8) {
        ZqsGet(file, c.SvResValue);
        ZqsGet(file, c.SvResUnit);
        ZqsGet(file, c.SvResScale);
    }
    if (version >= 10) ZqsGet(file, c.SvResLumUnit);
    // Kept apart from the stream's failure state: if only the block's memory cannot be had, the
    // rest of the record is still read and upgraded, and ok is returned at the end.
    bool ok = true;
    // The block is in the stream only for MeasMode -1, so the settings have to be decoded before
    // this point.
    if (version >= 10 && st.MeasMode == -1) ok = ZqsGetResultBlock(file, idx);
    if (version >= 8) {
        ZqsGetText(file, c.Model);
        ZqsGetText(file, c.Serial);
    }
    if (version >= 2) {
        ZqsGet(file, c.LvlOffset);
        ZqsGet(file, c.Verdict);
    }
    // Only version 7 holds these four as separate fields.
    if (version == 7) {
        ZqsGet(file, r.RefLevel);
        ZqsGet(file, r.RefOffset);
        ZqsGet(file, r.Scale);
        ZqsGet(file, r.Impedance);
    }
    if (version >= 11) ZqsGet(file, s.TraceMath);
    if (version >= 15) {
        ZqsGetText(file, c.Operator);
        ZqsGetText(file, c.Remark);
    }
    // One test covers the reads above. A result block may already be attached by then, so it is
    // freed before leaving.
    if (ZqsFailed(file)) {
        FreeResultBlock(r);
        return false;
    }

    // What older versions lack, in the order the values depend on each other.
    StgUpgradeRec(st, version);
    if (version < 7) {
        s.VswrCheck = 0;
        s.VswrLimit = 2.0;
        s.DispLevel = c.YRef;
    }
    if (version < 8) {
        s.TraceStyle = 0;
        s.LowThrCheck = s.UppThrCheck = 0;
        // Both thresholds start at the top of the grid: 10 divisions of 10 above a bottom of -100
        // give 0.
        s.LowThrY = s.UppThrY = c.YDivs * c.YDiv + c.YBottom;
        WvCurveImg img;
        WvRegCvToImg(c, img);
        s.LowThrLvl = s.UppThrLvl = WvYvalLvl(s.LowThrY, &img, 0);
        c.Hdr.MagPhase = c.HdrMem.MagPhase = twoValue ? -1 : 0;
    }
    if (version < 6) {
        // Must come before the copy below: for unit 25 the offset is set to 0 first, and the value
        // is then recalculated with that 0.
        if (r.Unit == 25) st.PsRefOffset = 0.0;
        if (st.MeasMode == 3) {
            r.RefOffset = st.PsRefOffset;
            r.PsRefDb = st.PsRefLevel;
            r.Value = CalcPWRSAbsValueDob(r.Value, r.RefOffset, r.PsRefDb, r.Unit);
        }
    }
    // Here the header gets its reference values from the settings: a transducer offset of 10 and a
    // reference offset of 20 give a RefDbm of 30. ZqsGetSamples later converts old samples with
    // this Impedance, so it must be in place before the samples are read.
    if (version < 7) {
        c.Hdr.RefLevel = st.RefLevel;
        c.Hdr.RefDbm = st.TransducerOffset + st.RefOffset;
        c.Hdr.ScaleCode = st.ScaleCode;
        c.Hdr.Impedance = st.Impedance;
    }
    if (version < 10) c.Hdr.DataUnit = c.HdrMem.DataUnit = (st.MeasMode == 2 || st.MeasMode == 6) ? 25 : 22;
    // Older files have one bandwidth, which then serves for all three.
    if (version < 14) st.CnRatioBw = st.CnRefBw = st.CnNoiseBw = st.CnBandwidth;
    if (version < 11) s.TraceMath = 1;
    if (version < 15) c.Operator = c.Remark = LangStr(15983);
    if (version < 13) {
        st.ObwPercent = 99.0;
        // A cable loss display wins and gives 1, even with scale code 10; without it, code 10
        // gives 3 and any other code 0.
        st.TgDisplay = st.TgCableLossDisp != 0 ? 1 : (st.ScaleCode == 10 ? 3 : 0);
        st.TgApertureSteps = 10;
        st.TgGdScale = 29;
        st.TgGdRef = 5e-8;
        st.PhaseWrap = -1;
        st.PhaseRange = 45.0;
        st.PhaseRefPos = 180.0;
        st.PhaseResultsOn = 0;
    }
    // Runs after all upgrades, because it copies and converts values they may just have set, such
    // as DispLevel, RefLevel and ScaleCode.
    Derive(win, s, c, st);
    // Only a flag: the sweep chain is the reader's. Set last, so that a
    // failed read leaves the chain as it was.
    s.NextWv = next != 0 ? 1 : 0;
    return ok;
}

// Must follow ZqsGetTrace for the same record, which has set the counts and, for older versions,
// the header values used here. It walks kinds and slots in the same order as the counts were read.
bool ZqsGetSamples(int16_t file, int16_t idx, int16_t version) {
    if (idx < 0 || idx >= kWvSweepMax) return false;
    if (file <= 0) ZqsClearFailed(file);
    WvCurveRec& c = gWvCurveRecs[idx];
    const int16_t kinds = version < 2 ? 2 : kWvCurveKinds;
    for (int16_t k = 0; k < kinds; ++k)
        for (int16_t sl = 0; sl < 2; ++sl) {
            WvCurveSlotRec& slot = c.Slots[k][sl];
            const int32_t count = slot.Count;
            if (count <= 0) continue;
            if (count > kZqsSlotPointsMax) return false;
            ByteBuf a;
            ZqsGet(file, a);
            if (ZqsFailed(file)) return false;
            if (WvRegSlotAlloc(slot, count, true) != 0) return false;
            slot.Count = count;
            // A sample takes 4 bytes, so 301 points use at most 1204 bytes. A longer array is cut
            // and a shorter one fills only the start.
            const size_t n = std::min(a.size(), size_t(count) * 4);
            if (n > 0 && GenVbStrToGlobal(slot.SmpBuf, 0, a.data(), int32_t(n)) != 0) return false;
            // Samples from before version 7 are converted with the values in Hdr; kind 1 is left
            // out.
            if (version < 7 && k != 1)
                WvUpgradeCurveToTraceDobV4(&slot.SmpBuf, c.Hdr.LevelOffset, count, c.Hdr.RefUnit, c.Hdr.Impedance);
            // Kind 1 goes by its own header. The step below touches only the second slot of kinds
            // 0 and 1, so a version 5 magnitude and phase trace has that slot of kind 0 converted
            // twice, in this order.
            const WvCurveHdrRec& h = k == 1 ? c.HdrMem : c.Hdr;
            if (version < 13 && sl == 1 && k <= 1 && h.MagPhase != 0) WvUpgradeCurveToTraceDobV8(&slot.SmpBuf, count);
        }
    return true;
}

bool ZqsGetResultBlock(int16_t file, int16_t idx) {
    if (idx < 0 || idx >= kWvSweepMax) return false;
    ByteBuf a;
    // The failure flag is not cleared here, because this read comes in the middle of a trace
    // record and an earlier failure must stay visible.
    ZqsGet(file, a);
    if (ZqsFailed(file)) return false;
    WvResultRec& r = gWvResultRecs[idx];
    FreeResultBlock(r);
    GenElems h = 0;
    // The size is fixed whatever the file holds; longer data is cut to 8192 bytes.
    if (GenElemsAlloc(&h, kZqsResBlockBytes, 1, 1) != 0) return false;
    const size_t n = std::min(a.size(), size_t(kZqsResBlockBytes));
    if (n > 0 && GenVbStrToGlobal(h, 0, a.data(), int32_t(n)) != 0) {
        GenElemsFree(&h);
        return false;
    }
    // The record takes over the handle only after the copy succeeded, so DtvBlock is either 0 or a
    // filled block, to be freed by FreeResultBlock.
    r.DtvBlock = h;
    return true;
}
