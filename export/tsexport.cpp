/*
 * Turns the first record of a window's first sweep into a text file with CRLF line ends. TsSave
 * checks the window, then opens, fills and closes one file. Lines gather in gTsFiles under a file
 * number, and nothing reaches the disk until TsFileClose is told to keep them. Each writing step
 * answers false on failure, and that answer decides whether the close writes or discards.
 */
#include "export/tsexport.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "export/csvexport.h"
#include "export/csvval.h"
#include "frame/msg.h"
#include "orvgen.h"
#include "orvwav.h"
#include "decode/wvregstg.h"
#include "platform/files.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int32_t kPoints = 301;
constexpr uint8_t kUnitDb = 25, kUnitDeg = 11;
constexpr uint8_t kTgGroupDelay = 4;
// One space and 12 dashes, as wide as a signed number: the sign column plus "0.00000E+000".
const char* const kDashes = " ------------";

struct TsFile {
    std::string path;
    std::string text;
};
std::map<int16_t, TsFile> gTsFiles;

// The window's first sweep and its first record, -1 without them.
int16_t FirstRecOf(int16_t win) {
    if (WinGetPoolIndex(win) <= 0) return -1;
    const int16_t wv = WvWinGetFirstWv(win);
    if (wv <= 0 || wv > kWvSweepMax) return -1;
    // The index is checked against the pool size here, so the callers use it on the settings and
    // curve pools without a test of their own.
    const int16_t idx = gWvSweepRecs[wv].RecFirst;
    return idx >= 0 && idx < kWvSweepMax ? idx : int16_t(-1);
}

// Sign column: a space for 0 and above, "-" below.
std::string Signed(double v) { return (v < 0 ? "-" : " ") + TsNumText(std::fabs(v)); }

}  // namespace

// Pads the exponent to three digits: 1500000 comes from to_chars as "1.50000e+06", the digits "06"
// become "006", and the result is "1.50000E+006".
std::string TsNumText(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 5);
    std::string t(buf, r.ptr);
    const size_t e = t.find('e');
    if (e == std::string::npos) return t;  // inf or nan
    std::string digits = t.substr(e + 2);
    while (digits.size() < 3) digits.insert(0, "0");
    return t.substr(0, e) + "E" + t[e + 1] + digits;
}

// Strips trailing zeros but keeps the one right after the point: 50 goes from "50.000000" to
// "50.0", 75.25 to "75.25".
std::string TsImpedanceText(double ohm) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, ohm, std::chars_format::fixed, 6);
    std::string t(buf, r.ptr);
    while (t.size() > 2 && t.back() == '0' && t[t.size() - 2] != '.') t.pop_back();
    return t;
}

int32_t TsSampleAt(const uint8_t* samples, int32_t offset) { return CsvBufLong(samples, offset); }

// Only takes the lowest free number and notes the path; a path that cannot be written shows up in
// TsFileClose.
bool TsFileOpen(const std::string& path, int16_t& fileNo) {
    int16_t n = 1;
    while (gTsFiles.count(n)) ++n;
    gTsFiles[n] = {path, ""};
    fileNo = n;
    return true;
}

bool TsFileClose(int16_t fileNo, bool keep) {
    auto it = gTsFiles.find(fileNo);
    if (it == gTsFiles.end()) return false;
    bool ok = false;
    if (keep) {
        std::string err;
        ok = FsWriteFileSafe(it->second.path, it->second.text, &err);
        if (!ok) MsgShowErr(0, err);
    }
    // The entry goes whether or not the write worked, so the number is free again. The answer is
    // true only for a file really written; a discarded one gives false too.
    gTsFiles.erase(it);
    return ok;
}

bool TsWriteLine(int16_t fileNo, const std::string& text) {
    auto it = gTsFiles.find(fileNo);
    if (it == gTsFiles.end()) return false;
    it->second.text += text + "\r\n";
    return true;
}

bool TsWriteHead(int16_t fileNo) {
    return TsWriteLine(fileNo, "!Tessarin") && TsWriteLine(fileNo, "!Orvista Touchstone Output") &&
           TsWriteLine(fileNo, "!");
}

// The tests run in order and the first that fails picks the message, so one message is shown even
// when several conditions are not met.
bool TsCheck(int16_t win) {
    const int16_t idx = FirstRecOf(win);
    if (idx < 0) return false;
    const WvSettingsRec& stg = gWvSettingsRecs[idx];
    int32_t id = 0;
    if (WvCount(win) != 1) id = 14142;
    else if (!WvIsTraceStg(stg)) id = 14143;
    else if (WvRegSpan(stg) < 0.1) id = 14144;
    else if (WvWinGetTgSub(win) != kWvTgSmith) id = 14145;
    else if (stg.TgVectorReflCal > 1) id = 14146;
    else if (gWvCurveRecs[idx].Hdr.MagPhase == 0) id = 14147;
    if (id == 0) return true;
    MsgShow(id);
    return false;
}

bool TsWriteData(int16_t fileNo, int16_t win, const std::string& sep) {
    const int16_t idx = FirstRecOf(win);
    if (idx < 0) return false;
    WvCurveRec& c = gWvCurveRecs[idx];
    const WvSettingsRec& stg = gWvSettingsRecs[idx];
    if (!TsWriteLine(fileNo, "# HZ S DB R " + TsImpedanceText(stg.Z0)) ||
        !TsWriteLine(fileNo, "! FREQ          S11(mag)      S11(phase)"))
        return false;
    const int16_t n = CsvCurvesWithData(c);
    std::vector<uint8_t> mag, phase;
    // The phase samples are copied only when there are two or more curves; the n >= 2 test further
    // down keeps the loop from reading an empty buffer.
    bool ok = n > 0 && CsvCopySamples(c.Slots[0][0], mag) && (n < 2 || CsvCopySamples(c.Slots[0][1], phase));
    for (int16_t k = 2; ok && k < n; ++k) ok = c.Slots[0][k].SmpBuf == 0 || c.Slots[0][k].Count == kPoints;
    if (!ok) {
        // The lines already added do no harm: false makes TsSave close the file without keeping
        // it.
        MsgShow1Arg(14141, "1");
        return false;
    }
    std::vector<std::string> lines;
    const WvCurveHdrRec& h = c.Hdr;
    if (n >= 2 && WvGetTgSub(stg) != kTgGroupDelay) {
        for (int32_t i = 0; i < kPoints; ++i) {
            // Points count from 0, so the first line is X0 itself: with X0 1e6 and XStep 1e4,
            // point 300 is 4e6. Samples take 4 bytes each, hence the offset 4 * i.
            const std::string f = TsNumText(i * c.XStep + c.X0);
            const int32_t m = TsSampleAt(mag.data(), 4 * i), p = TsSampleAt(phase.data(), 4 * i);
            // One invalid sample of the pair puts dashes in both columns, so the line keeps its
            // frequency and its width.
            if (WvLvlValid(m) != 0 && WvLvlValid(p) != 0) {
                const double db = ConvertDetectorDataToUnit(m, kUnitDb, h.RefDbm, kUnitDb, h.Impedance);
                const double deg = ConvertDetectorDataToUnit(p, kUnitDeg, h.RefDbm, kUnitDeg, h.Impedance);
                lines.push_back(f + sep + Signed(db) + sep + Signed(deg));
            } else {
                lines.push_back(f + sep + kDashes + sep + kDashes);
            }
        }
    } else {
        lines.emplace_back();
    }
    for (const std::string& l : lines)
        if (!TsWriteLine(fileNo, l)) return false;
    return true;
}

bool TsSave(const std::string& path, int16_t win) {
    if (!TsCheck(win)) return false;
    int16_t fileNo = 0;
    if (!TsFileOpen(path, fileNo)) return false;
    // A file that misses its data is not written at all.
    const bool ok = TsWriteHead(fileNo) && TsWriteData(fileNo, win, " ") && TsWriteLine(fileNo, "!End");
    // The close stands first in the condition because it must run after a failure too; otherwise
    // the entry would stay in gTsFiles.
    return TsFileClose(fileNo, ok) && ok;
}
