/*
 * Turns the records of a window's active sweep into four strings, so that its state at two moments
 * can be compared, and drives the sweep settings logic without a form. A test calls Open, then
 * Load, changes controls by their id and ends with Close or Cancel. ImageOf before and after gives
 * two images, and FirstDifference tells where they part. The dialog state is the one global
 * gWvSet, and Load works on the active window, so one dialog has to end before the next begins.
 */
#include "wvset_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "decode/metrec.h"
#include "decode/stgrec.h"
#include "orvgen.h"
#include "panels/wvset.h"
#include "windows/registry.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvpools.h"

namespace {

// The length is passed along, so zero bytes inside a record don't cut the string short.
std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// Hexadecimal floats print a double exactly. The stream's default of six digits would hide a
// change in the last bits.
std::string Hex(double d) {
    std::ostringstream o;
    o << std::hexfloat << d;
    return o.str();
}

}  // namespace

SweepImage ImageOf(int16_t win) {
    SweepImage img;
    const int16_t wv = WvWinGetActWv(win);
    const int16_t idx = WvGetCvIdx(wv);
    // A window without a curve gives four empty strings, and two such images compare as equal, so
    // a test must make sure first that its window opened.
    if (idx < 0) return img;
    WvCurveRec& c = gWvCurveRecs[idx];
    std::ostringstream cv;
    cv << "YDivs " << c.YDivs << " YDiv " << Hex(c.YDiv) << " YBottom " << Hex(c.YBottom) << " YRef " << Hex(c.YRef)
       << " YUnit " << int(c.YUnit) << " XDiv " << Hex(c.XDiv) << " XStart " << Hex(c.XStart) << " Verdict "
       << c.Verdict << " Lvl " << c.LvlMax << "/" << c.LvlMin << " Sv " << int(c.SvRefUnit) << " "
       << Hex(c.SvRefLevel) << " " << int(c.SvScale) << " " << int(c.SvTgDisplay) << " " << c.StgSaved
       << " Label " << c.Label << " hdr ";
    // Whole headers go in as raw bytes, so a change in a field that isn't printed by name shows as
    // well.
    cv << Bytes(&c.Hdr, sizeof c.Hdr) << Bytes(&c.HdrMem, sizeof c.HdrMem) << Bytes(&c.InstrRef, sizeof c.InstrRef);
    for (auto& kind : c.Slots)
        for (WvCurveSlotRec& s : kind) {
            // An empty slot's validity flag means nothing.
            cv << " slot " << s.Count << " " << (s.Count ? s.AllValid : 0) << " ";
            // Bytes copies the samples while the buffer is locked, so the text stays valid after
            // the unlock below.
            if (s.SmpBuf) cv << Bytes(GenElemsLock(&s.SmpBuf), size_t(GenElemsSize(&s.SmpBuf)));
            if (s.SmpBuf) GenElemsUnlock(&s.SmpBuf);
        }
    img.curve = cv.str();
    WvSettingsImg si;
    StgRecToImg(gWvSettingsRecs[idx], si);
    img.settings = Bytes(&si, sizeof si);
    uint8_t ri[kMetResultImageSize];
    MetResultToImage(gWvResultRecs[idx], ri);
    img.result = Bytes(ri, sizeof ri) + " block " + std::to_string(gWvResultRecs[idx].DtvBlock);
    // The sweep record goes by sweep number, while curve, settings and result go by curve index.
    const WvSweepRec& s = gWvSweepRecs[wv];
    std::ostringstream sw;
    sw << "YDiv " << Hex(s.YDiv) << " YRef " << Hex(s.YRef) << " XDiv " << Hex(s.XDiv) << " XStart "
       << Hex(s.XStart) << " LL " << s.LowLLCheck << "/" << s.UppLLCheck << " Disp " << Hex(s.DispLevel)
       << " Vswr " << s.VswrCheck << " " << Hex(s.VswrLimit) << " Thr " << s.LowThrCheck << "/" << s.UppThrCheck
       << " " << Hex(s.LowThrY) << " " << Hex(s.UppThrY) << " " << s.LowThrLvl << " " << s.UppThrLvl
       << " Style " << int(s.TraceStyle) << " Math " << s.TraceMath << " Zoom " << s.ZoomDepth << " Label "
       << s.Label << " YUnit " << int(s.YUnit) << " view " << gWinReg[win].ViewDisplay;
    img.sweep = sw.str();
    return img;
}

// Only the first part that differs is reported, in the order curve, settings, result, sweep. The
// sweep part is printed whole, the others as an excerpt.
std::string FirstDifference(const SweepImage& a, const SweepImage& b) {
    auto at = [](const std::string& x, const std::string& y) {
        size_t i = 0;
        while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
        // Up to 20 characters before the difference give context: one at position 100 shows 80 to
        // 139, one at position 5 starts at 0.
        return std::to_string(i) + ": " + x.substr(i > 20 ? i - 20 : 0, 60);
    };
    if (a.curve != b.curve) return "curve at " + at(a.curve, b.curve);
    if (a.settings != b.settings) return "settings at " + at(a.settings, b.settings);
    if (a.result != b.result) return "result at " + at(a.result, b.result);
    if (a.sweep != b.sweep) return "sweep: " + a.sweep + " | " + b.sweep;
    return "";
}

void WvSetTest::TearDown() {
    // A test that stopped at a failed assertion may have left the dialog open. It is unloaded
    // while its window still exists, so the next test doesn't start with it.
    if (gWvSet.Open) WvSetUnload(1);
    for (int16_t n = WinNext(0); n != 0; n = WinNext(n)) WinSetModified(false, n);
    WinTest::TearDown();
}

// The order matters: the header is filled first, WvRegCvPrepare works on that curve, and
// WvSetFromCv sets the sweep record from the prepared result. The display line then starts on the
// reference level.
int16_t WvSetTest::Open(const WvSettingsRec& stg, const CurveFill& cv) {
    const int16_t win = OpenTrace(stg, cv);
    EXPECT_GT(win, 0);
    if (win <= 0) return 0;
    const int16_t wv = WvWinGetActWv(win);
    const int16_t idx = WvGetCvIdx(wv);
    WvCurveRec& c = gWvCurveRecs[idx];
    // The trace header as the instrument sends it with these settings.
    c.Hdr.ScaleCode = stg.ScaleCode;
    c.Hdr.RefUnit = stg.RefUnit;
    c.Hdr.RefLevel = stg.RefLevel;
    // A phase display has its data in degrees, unit 11; every other display keeps the unit of the
    // reference level.
    c.Hdr.DataUnit = stg.MeasMode == 2 && stg.TgDisplay == 2 ? 11 : stg.RefUnit;
    WvRegCvPrepare(c, gWvSettingsRecs[idx]);
    WvSetFromCv(gWvSweepRecs[wv], c, gWvSettingsRecs[idx]);
    gWvSweepRecs[wv].DispLevel = c.YRef;
    WinActivate(win);
    return win;
}

void WvSetTest::Load() { WvSetLoad(); }

void WvSetTest::Close() {
    WvSetCloseApply();
    WvSetUnload(0);
}

void WvSetTest::Cancel() {
    WvSetCancel();
    WvSetUnload(1);
}

int32_t WvSetTest::IndexOf(int id, const std::string& text) {
    const auto& items = gWvSet.Ctl[id].Items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return int32_t(i);
    return -1;
}

// The failed assertion leaves only this function, so the calling test runs on with the old choice.
void WvSetTest::Choose(int id, const std::string& text) {
    const int32_t i = IndexOf(id, text);
    ASSERT_GE(i, 0) << text;
    WvSetChoose(id, i);
}

// Nothing selected, or an index beyond the list, gives an empty text.
std::string WvSetTest::Shown(int id) {
    const WvSetCtl& c = gWvSet.Ctl[id];
    return c.Sel >= 0 && c.Sel < int32_t(c.Items.size()) ? c.Items[c.Sel] : std::string();
}
