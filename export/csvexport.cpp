// The export of a trace window's sweeps as text: the walk over the exported
// sweeps, the three sections and the three targets.
#include "export/csvexport.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "decode/submode_texts.h"
#include "decode/units.h"
#include "export/csvval.h"
#include "frame/captions.h"
#include "frame/filesvc.h"
#include "frame/msg.h"
#include "frame/settings.h"
#include "orvgen.h"
#include "orvwav.h"
#include "decode/wvregstg.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "windows/ddformats.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int32_t kRows = 301;
// Together 256 rows of 32 bytes read 8192 bytes, so kMetConstBytes must not be smaller than that.
constexpr int32_t kConstRows = 256;
constexpr int32_t kConstRowBytes = 32;
constexpr uint8_t kUnitDb = 25, kUnitDeg = 11;
constexpr uint8_t kTgGroupDelay = 4;
constexpr int16_t kKindTrace = 1;
const char* const kCrLf = "\r\n";

// The text of the clipboard and file targets, built whole: the clipboard is
// set once at the end of the export, a file is written through the safe
// writer when it is closed.
std::string gCsvClipText;
// Open files by number. Text and path live in two maps under the same key, which CsvFileOpen fills
// and CsvFileClose erases together.
std::map<int16_t, std::string> gCsvFiles;
std::map<int16_t, std::string> gCsvFilePaths;
// Why the last file could not be written ("" when it was, or was not tried).
std::string gCsvFileError;

// "Error saving CSV file." with the system's reason for the failure, when
// the writer had one.
void ShowSaveError(const std::string& path) {
    std::string text = LangStr1Arg(14110, std::filesystem::path(path).filename().string());
    if (!gCsvFileError.empty()) text += "\n\n" + gCsvFileError;
    MsgShowText(text, 14110);
}

// The exported sweeps in chain order (the active one alone for the drag).
std::vector<int16_t> ExportedSweeps(int16_t win, int16_t target) {
    std::vector<int16_t> out;
    const int16_t act = WvWinGetActWv(win);
    int16_t wv = WvWinGetFirstWv(win);
    // A chain holds at most four sweeps; the bound keeps a damaged chain from
    // looping.
    for (int n = 0; wv > 0 && wv <= kWvSweepMax && n < kWvSweepsPerWin; ++n) {
        if (target != kCsvTargetDrag || wv == act) out.push_back(wv);
        wv = gWvSweepRecs[wv].NextWv;
    }
    return out;
}

// Guards the record pools: callers index them with the result, so an index outside the pool
// becomes -1 and must be tested first.
int16_t FirstRec(int16_t wv) {
    const int16_t idx = gWvSweepRecs[wv].RecFirst;
    return idx >= 0 && idx < kWvSweepMax ? idx : int16_t(-1);
}

std::string Bracketed(int32_t id, const std::string& unit) { return LangStr(id) + " [" + unit + "]"; }

bool Valid(int32_t s) { return WvLvlValid(s) != 0; }

// High half first, so the byte 0x3F gives "3F"; always two digits, which keeps the hex rows
// equally long.
std::string Hex2(uint8_t b) {
    static const char* const kDigits = "0123456789ABCDEF";
    return {kDigits[b >> 4], kDigits[b & 15]};
}

}  // namespace

// Copies the samples out so that the buffer is locked only during the memcpy. Accepts exactly 301
// samples in a buffer of at least 1204 bytes, four per sample. On false the content of out must
// not be used.
bool CsvCopySamples(WvCurveSlotRec& slot, std::vector<uint8_t>& out) {
    if (slot.SmpBuf == 0 || slot.Count != kRows || GenElemsSize(&slot.SmpBuf) < kRows * 4) return false;
    out.resize(kRows * 4);
    const void* p = GenElemsLock(&slot.SmpBuf);
    if (!p) return false;
    std::memcpy(out.data(), p, out.size());
    GenElemsUnlock(&slot.SmpBuf);
    return true;
}

// Counts the filled slots of the first slot row. CsvWriteRows takes the count as "slots 0 to n-1",
// so it relies on the filled ones standing at the front.
int16_t CsvCurvesWithData(const WvCurveRec& c) {
    int16_t n = 0;
    for (const WvCurveSlotRec& s : c.Slots[0])
        if (s.SmpBuf != 0) ++n;
    return n;
}

// Hands out the lowest free number from 1 up and touches no disk; a bad path only shows when
// CsvFileClose writes the text.
bool CsvFileOpen(const std::string& path, int16_t& fileNo) {
    gCsvFileError.clear();
    int16_t n = 1;
    while (gCsvFiles.count(n)) ++n;
    gCsvFiles[n].clear();
    gCsvFilePaths[n] = path;
    fileNo = n;
    return true;
}

// With keep false the collected text is thrown away and nothing is written. The number is released
// in both cases, and true means that the file was really written.
bool CsvFileClose(int16_t fileNo, bool keep) {
    auto it = gCsvFiles.find(fileNo);
    if (it == gCsvFiles.end()) return false;
    gCsvFileError.clear();
    const bool ok = keep && FsWriteFileSafe(gCsvFilePaths[fileNo], it->second, &gCsvFileError);
    gCsvFiles.erase(it);
    gCsvFilePaths.erase(fileNo);
    return ok;
}

bool CsvWriteLine(int16_t fileNo, const std::string& line, int16_t target) {
    if (target == kCsvTargetClip) {
        gCsvClipText += line;
        gCsvClipText += kCrLf;
    } else if (target == kCsvTargetDrag) {
        gDdText += line;
        gDdText += kCrLf;
    } else {
        auto it = gCsvFiles.find(fileNo);
        if (it == gCsvFiles.end()) return false;
        it->second += line;
        it->second += kCrLf;
    }
    return true;
}

// True for empty text as well. Only the first character of sep counts, and with an empty sep
// nothing but empty text passes.
bool CsvIsSepOnly(const std::string& text, const std::string& sep) {
    for (char c : text)
        if (sep.empty() || c != sep[0]) return false;
    return true;
}

// The order matters: a distance sweep gets its distance title whatever its span is, and only then
// does a span of 0 choose between the other two titles.
std::string CsvTitleX(const WvSettingsRec& stg) {
    WvSettingsRec s = stg;
    if (StgIsDtfDistance(s)) return Bracketed(11148, StgUnitText(stg.DistUnit));
    if (WvRegSpan(stg) == 0) return Bracketed(11147, LangStr(16764));
    return Bracketed(11146, LangStr(16722));
}
std::string CsvTitleMag(uint8_t unit) { return Bracketed(11149, StgUnitText(unit)); }
std::string CsvTitleMag1(uint8_t unit) { return Bracketed(11153, StgUnitText(unit)); }
std::string CsvTitleMin(uint8_t unit) { return Bracketed(11151, StgUnitText(unit)); }
std::string CsvTitleMax(uint8_t unit) { return Bracketed(11152, StgUnitText(unit)); }
std::string CsvTitlePhase() { return LangStr(11150) + " [deg]"; }
std::string CsvTitleGrpDelay() { return LangStr(11198) + " [s]"; }

// Collects the heads of the exported sweeps in the shared rows first and writes them afterwards,
// so a sweep that cannot be described stops the export before any line is out. The drag target
// fails without a message.
bool CsvWriteHeader(int16_t fileNo, int16_t win, const std::string& sep, int16_t target) {
    CsvHeadClear();
    std::string prefix;
    for (int16_t wv : ExportedSweeps(win, target)) {
        gCsvHeadIdx = 0;
        gCsvHeadPrefix = prefix;
        gCsvSep = sep;
        const int16_t idx = FirstRec(wv);
        if (idx < 0 || !CsvHeadSweep(wv, idx)) {
            if (target != kCsvTargetDrag) MsgShow(14130);
            return false;
        }
        while (gCsvHeadIdx < kCsvHeadMax) CsvHeadAdd("", "");
        // The loop above has filled this sweep's rows to the end, each with a label and a value.
        // Three separators therefore lead to column 4, counted from 0, where CsvWriteRows also
        // starts the next sweep. Without the filling, shorter blocks would let later sweeps slip
        // to the left.
        prefix = sep + sep + sep;
    }
    for (const std::string& line : gCsvHeadLines) {
        // Rows that got only filling consist of separators, and the first of them ends the head.
        // With several sweeps a row still counts as long as one of them has text in it.
        if (CsvIsSepOnly(line, sep)) return true;
        if (!CsvWriteLine(fileNo, line, target)) return false;
    }
    return true;
}

// Builds the table in memory, one string per point, and writes it only after the last sweep has
// been added. A sweep with unusable data therefore leaves no partial table, though the head is
// already out.
bool CsvWriteRows(int16_t fileNo, int16_t win, const std::string& sep, int16_t target) {
    std::string title;
    std::vector<std::string> rows(kRows);
    int16_t pos = 0;
    for (int16_t wv : ExportedSweeps(win, target)) {
        ++pos;
        const int16_t idx = FirstRec(wv);
        if (idx < 0) return false;
        WvCurveRec& c = gWvCurveRecs[idx];
        const WvSettingsRec& stg = gWvSettingsRecs[idx];
        const int16_t n = CsvCurvesWithData(c);
        std::vector<uint8_t> first, second;
        const bool ok = n > 0 && CsvCopySamples(c.Slots[0][0], first) && (n < 2 || CsvCopySamples(c.Slots[0][1], second));
        bool all301 = ok;
        // Only the first two curves are exported, yet further ones must have 301 samples too or
        // the whole sweep is refused.
        for (int16_t k = 2; all301 && k < n; ++k) all301 = c.Slots[0][k].SmpBuf == 0 || c.Slots[0][k].Count == kRows;
        if (!all301) {
            // The position counts the exported sweeps from 1, so the message gives 2 for the
            // second one in the chain.
            if (target != kCsvTargetDrag) MsgShow1Arg(14140, std::to_string(pos));
            return false;
        }
        const std::string prefix = pos == 1 ? "" : sep + sep;
        const WvCurveHdrRec& h = c.Hdr;
        const uint8_t unit = stg.MeasMode == -2 ? gWvResultRecs[idx].TvLumUnit : h.RefUnit;
        const uint8_t tg = WvGetTgSub(stg);
        const bool magPhase = n >= 2 && h.MagPhase != 0;
        title += prefix + CsvTitleX(stg) + sep;
        // Each sweep takes three columns. Group delay and single curves have one value, so a blank
        // holds the third column and keeps the next sweep aligned.
        if (tg == kTgGroupDelay) title += CsvTitleGrpDelay() + sep + " ";
        else if (n < 2) title += CsvTitleMag1(unit) + sep + " ";
        else if (magPhase) title += CsvTitleMag(unit) + sep + CsvTitlePhase();
        else title += CsvTitleMin(unit) + sep + CsvTitleMax(unit);
        for (int32_t i = 0; i < kRows; ++i) {
            // 301 points span 300 steps: with X0 100 and XStep 0.5 the last row has x = 250.
            const double x = i * c.XStep + c.X0;
            std::string a = " ", b = " ";
            const int32_t s1 = CsvBufLong(first.data(), 4 * i);
            if (n < 2 || tg == kTgGroupDelay) {
                if (Valid(s1)) a = CsvNumText(ConvertDetectorDataToUnit(s1, h.DataUnit, h.RefDbm, unit, h.Impedance));
            } else {
                int32_t s2 = CsvBufLong(second.data(), 4 * i);
                // A pair is written only when both samples are valid; otherwise both cells stay
                // blank, while the row keeps its x.
                if (Valid(s1) && Valid(s2)) {
                    if (magPhase) {
                        // The phase is wrapped in the local copy only, before conversion, so the
                        // stored curve does not change.
                        if (stg.PhaseWrap != 0) DetectorDataWrap(&s2, &s2);
                        a = CsvNumText(ConvertDetectorDataToUnit(s1, kUnitDb, h.RefDbm, kUnitDb, h.Impedance));
                        b = CsvNumText(ConvertDetectorDataToUnit(s2, kUnitDeg, h.RefDbm, kUnitDeg, h.Impedance));
                    } else {
                        a = CsvNumText(ConvertDetectorDataToUnit(s1, h.DataUnit, h.RefDbm, unit, h.Impedance));
                        b = CsvNumText(ConvertDetectorDataToUnit(s2, h.DataUnit, h.RefDbm, unit, h.Impedance));
                    }
                }
            }
            rows[size_t(i)] += prefix + CsvNumText(x) + sep + a + sep + b;
        }
    }
    if (!CsvWriteLine(fileNo, title, target)) return false;
    for (const std::string& r : rows)
        if (!CsvWriteLine(fileNo, r, target)) return false;
    return true;
}

// Writes the raw bytes of each sweep's DtvBlock as hex text, in three columns per sweep like
// CsvWriteRows. A missing or short block ends the export without a message of its own.
bool CsvWriteConst(int16_t fileNo, int16_t win, const std::string& sep, int16_t target) {
    std::string title;
    std::vector<std::string> rows(kConstRows);
    int16_t pos = 0;
    for (int16_t wv : ExportedSweeps(win, target)) {
        const std::string prefix = pos++ == 0 ? "" : sep + sep;
        title += prefix + " " + sep + LangStr(11154) + sep + " ";
        const int16_t idx = WvGetCvIdx(wv);
        if (idx < 0) return false;
        GenElems block = gWvResultRecs[idx].DtvBlock;
        if (block == 0 || GenElemsSize(&block) < kMetConstBytes) return false;
        std::vector<uint8_t> bytes(kMetConstBytes);
        const void* p = GenElemsLock(&block);
        if (!p) return false;
        std::memcpy(bytes.data(), p, bytes.size());
        GenElemsUnlock(&block);
        for (int32_t r = 0; r < kConstRows; ++r) {
            std::string hex;
            // Row r covers the bytes from r * 32 on: row 2 holds bytes 64 to 95 as 64 hex digits.
            for (int32_t k = 0; k < kConstRowBytes; ++k) hex += Hex2(bytes[size_t(r * kConstRowBytes + k)]);
            rows[size_t(r)] += prefix + std::to_string(r) + sep + "[" + hex + "]" + sep + " ";
        }
    }
    if (!CsvWriteLine(fileNo, title, target)) return false;
    // Rows go out from 255 down to 0; the number in the first column still tells which bytes a row
    // holds.
    for (int32_t r = kConstRows - 1; r >= 0; --r)
        if (!CsvWriteLine(fileNo, rows[size_t(r)], target)) return false;
    return true;
}

bool CsvExport(const std::string& path, int16_t win, const std::string& sep, int16_t target) {
    // The clearing comes before the window test, so a window of the wrong kind leaves the
    // clipboard empty. ClipCopyWin sorts out empty windows before it gets here.
    if (target == kCsvTargetClip) {
        gCsvClipText.clear();
        if (QGuiApplication::clipboard()) QGuiApplication::clipboard()->clear();
    }
    if (target == kCsvTargetDrag) gDdText.clear();
    gCsvFileError.clear();
    if (!WinValidNo(win) || WinGetKind(win) != kKindTrace) return false;
    int16_t fileNo = 0;
    if (target == kCsvTargetFile && !CsvFileOpen(path, fileNo)) return false;
    bool ok = CsvWriteHeader(fileNo, win, sep, target);
    if (ok) {
        // The first sweep alone decides which data section follows for the whole window. If it is
        // neither a trace nor mode -1, the export consists of the head and still succeeds.
        const int16_t first = WvWinGetFirstWv(win);
        const int16_t idx = first > 0 ? WvGetCvIdx(first) : int16_t(-1);
        if (idx >= 0 && WvIsTraceStg(gWvSettingsRecs[idx]))
            ok = CsvWriteLine(fileNo, "", target) && CsvWriteRows(fileNo, win, sep, target);
        else if (idx >= 0 && gWvSettingsRecs[idx].MeasMode == -1)
            ok = CsvWriteLine(fileNo, "", target) && CsvWriteConst(fileNo, win, sep, target);
    }
    // Closing has to happen after a failure too, since it releases the file number. The first ok
    // tells it whether to keep the text, so a failed export writes no file.
    if (target == kCsvTargetFile) ok = CsvFileClose(fileNo, ok) && ok;
    // The lines written before a failure stay on the clipboard.
    if (target == kCsvTargetClip && !gCsvClipText.empty() && QGuiApplication::clipboard())
        QGuiApplication::clipboard()->setText(Cp1252ToQ(gCsvClipText));
    return ok;
}

bool CsvExportTab(const std::string& path, int16_t win, int16_t target) {
    const bool ok = CsvExport(path, win, "\t", target);
    if (!ok && target == kCsvTargetFile) ShowSaveError(path);
    return ok;
}

// The initialiser runs at program start and hooks the tab export into the drag codecs, which can
// then call it without naming this module.
const bool kCsvDdHooks = [] {
    gDdCodecs.tabText = CsvExportTab;
    return true;
}();

// Uses only the first character of the list separator, which is also all that CsvIsSepOnly
// compares. The window loses its modified mark only once the file is written; after a failure it
// still counts as unsaved.
bool CsvSave(const std::string& path, int16_t win) {
    if (CsvExport(path, win, IniListSep().substr(0, 1), kCsvTargetFile)) {
        WinSetModified(false, win);
        return true;
    }
    ShowSaveError(path);
    return false;
}
