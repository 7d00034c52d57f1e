/*
 * Opens a file either in an instrument table editor or as a new trace window filled with sweeps.
 * CsvImport offers the file to the instrument reader first, and only what that cannot read goes on
 * as sweep text: separator, window, sweeps, then layout and drawing. Traces gives each column
 * group a sweep with one record and parses its header before its rows, because the rows need the
 * mode, units and offsets found there. CsvImportFinishSweep comes after both and derives the rest.
 * A failure while sweeps are built comes back as false, and CsvImport then closes the window.
 */
#include "export/csvimport.h"

#include <memory>
#include <vector>

#include "export/csvimprows.h"
#include "export/csvimpval.h"
#include "export/csvparse.h"
#include "files/edfile.h"
#include "files/mdlfile.h"
#include "frame/captions.h"
#include "frame/msg.h"
#include "frame/proj.h"
#include "orvgen.h"
#include "orvwav.h"
#include "decode/wvregstg.h"
#include "platform/dynlib.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "platform/rawfile.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvrecs.h"
#include "windows/winlayout.h"
#include "windows/winplace.h"
#include "windows/wintitle.h"

// While this is null, CsvImport skips the call but still reports an instrument file as handled.
void (*gCsvEditorOpenHook)(const std::string& path, int16_t kind) = nullptr;

namespace {

// Given both to the new window and to the curve of each sweep, so the two carry the same origin.
constexpr int16_t kCsvWinOrigin = 253;
constexpr int16_t kKindAny = 5;
constexpr uint8_t kUnitDbm = 22;
constexpr int32_t kMsgReadError = 13600;
constexpr int32_t kMsgLineError = 13750;

void ShowLoadError(const std::string& path) { MsgShow1Arg(14100, EdFileTitle(path)); }

// The whole file, opened for reading only; false for a missing, unreadable
// or oversized file, which is refused before it is read.
bool ReadText(const std::string& path, std::string& text) {
    return FsReadWhole(path, kCsvMaxFileBytes, text) == FsReadStatus::Ok;
}

// An instrument file under its own extension that did not read as any
// kind (first: how that read ended, failLine: where it stopped). A file
// that gives nothing to parse is "Error reading from file"; otherwise it is
// read again as the kind its first line names (or its extension names), now
// with the reader's own messages for a format error or a file of another
// kind.
void ShowInstrFileError(const std::string& path, MdlReadResult first, int16_t failLine) {
    // Nothing was read, so a second read could give no better message.
    if (first == MdlReadResult::Missing || first == MdlReadResult::Unreadable) {
        MsgShow1Arg(kMsgReadError, EdFileTitle(path));
        return;
    }
    // The extension decides only when the first read has left the kind open.
    if (gFileKind == kKindAny) MdlSetKind(MdlKindOfExt(EdFileExt(path)));
    auto scratch = std::make_unique<InstrFileRec>();
    int16_t line = 0;
    // With true as its last argument the reader shows its own messages, which is why three of the
    // results return silently.
    switch (MdlReadWhy(path, *scratch, line, true)) {
    case MdlReadResult::Format:
    case MdlReadResult::WrongKind:
    case MdlReadResult::Unreadable: return;
    // The second read succeeded, so the line reported is the one where the first read stopped. It
    // counts from 0: a failLine of 4 is shown as 5.
    case MdlReadResult::Read:
        // Only a fixed kind reads a file whose first line is a row.
        MsgShow2Arg(kMsgLineError, std::to_string(failLine + 1), EdFileTitle(path));
        return;
    default: MsgShow1Arg(kMsgReadError, EdFileTitle(path));
    }
}

// Which rows follow the header of a sweep of this mode.
enum class Rows { None, Samples, Constellation };

// The mode is signed and is compared here as a byte: 255 is -1, 254 is -2 and 252 is -4. Mode -2
// has sample rows only with submode 1.
Rows RowsOf(const WvSettingsRec& S) {
    switch (uint8_t(S.MeasMode)) {
    case 3: case 8: case 12: case 252: return Rows::None;
    case 254: return WvGetMeasSub(S) == 1 ? Rows::Samples : Rows::None;
    case 255: return Rows::Constellation;
    default: return Rows::Samples;
    }
}

// Returns at the first failure and leaves the sweeps filled so far in the window, so the caller
// must discard the window on false.
bool Traces(const std::string& path, char sep, int16_t win) {
    std::string text;
    if (!ReadText(path, text)) return false;
    std::vector<CsvTraceCols> traces;
    if (!CsvSplitTraces(CsvReadLines(text), sep, traces)) return false;
    std::vector<int16_t> sweeps;
    if (!CsvImportAllocSweeps(win, int16_t(traces.size()), sweeps)) return false;
    // Not null here, as CsvImportAllocSweeps has already refused a window without a record.
    WvWindowRec* w = WvWinRecOf(win);
    for (size_t i = 0; i < traces.size(); ++i) {
        const int16_t wv = sweeps[i];
        const int16_t idx = WvRecIdx(wv);
        WvSettingsRec& S = gWvSettingsRecs[idx];
        WvCurveRec& C = gWvCurveRecs[idx];
        WvResultRec& R = gWvResultRecs[idx];
        if (!CsvImportHeader(traces[i], S, C, R, gWvSweepRecs[wv], win)) return false;
        // Must follow the header, which fills in the mode that this call and RowsOf use.
        WvWinSetMode(*w, S.MeasMode, WvGetMeasSub(S));
        switch (RowsOf(S)) {
        case Rows::Samples:
            if (!CsvReadSamples(traces[i], S, C, R)) return false;
            break;
        case Rows::Constellation:
            if (!CsvReadConstellation(traces[i], R)) return false;
            break;
        case Rows::None:
            break;
        }
        CsvImportFinishSweep(win, wv, int16_t(i + 1));
    }
    return true;
}

}  // namespace

// Uses only the length of the label. With "Trace Name", 10 bytes long, it asks for 11 bytes and
// takes head[10]. A separator of 0 is not an error here; the split into traces refuses such a text
// later.
bool CsvImportSep(const std::string& path, char& sep) {
    const std::string label = LangStr(11001);
    std::vector<uint8_t> head;
    if (!FsReadHead(path, int64_t(label.size()) + 1, head)) return false;
    sep = head.size() > label.size() ? char(head[label.size()]) : '\0';
    return true;
}

int16_t CsvImportNewWindow() {
    WinPlaceRec place{};
    WinDefPlace(place, 1);
    bool reuse = false;
    return WvWinGet(kCsvWinOrigin, 0, 0, place, reuse, 0, 0);
}

// The window must already own its first sweep, which is used for the first trace. A count of 3
// therefore allocates two more and chains them through NextWv. After a failure the sweeps linked
// so far stay in the chain.
bool CsvImportAllocSweeps(int16_t win, int16_t count, std::vector<int16_t>& sweeps) {
    sweeps.clear();
    const WvWindowRec* w = WvWinRecOf(win);
    if (count <= 0 || !w || w->FirstWv <= 0) return false;
    int16_t prev = 0;
    for (int16_t n = 0; n < count; ++n) {
        int16_t wv = w->FirstWv;
        if (prev > 0) {
            wv = WvAlloc(win);
            if (wv <= 0) return false;
            WvInit(gWvSweepRecs[wv], win, wv, false);
            gWvSweepRecs[prev].NextWv = wv;
        }
        const int16_t idx = WvRegRecsInit(wv);
        if (idx < 0) return false;
        WvRegCvInit(gWvCurveRecs[idx], wv, idx, kCsvWinOrigin);
        WvSweepRec& s = gWvSweepRecs[wv];
        // First and current are the same single record, the one the import fills for this sweep.
        s.RecCount = 1;
        s.RecFirst = s.RecCur = idx;
        sweeps.push_back(wv);
        prev = wv;
    }
    return true;
}

// The value parsers throw when a unit word is missing. Catching that here lets CsvImport close the
// window and show its message as for any other failure.
bool CsvImportTraces(const std::string& path, char sep, int16_t win) {
    try {
        return Traces(path, sep, win);
    } catch (const std::exception&) {
        // A conversion that failed, or a word the value lacked.
        return false;
    }
}

// Call it once the header and rows are in the record, since it copies from both settings and
// results. The trace number t counts from 1, as the colour lookup at the end subtracts 1.
void CsvImportFinishSweep(int16_t win, int16_t wv, int16_t t) {
    WvWindowRec* w = WvWinRecOf(win);
    const int16_t idx = WvRecIdx(wv);
    if (!w || idx < 0) return;
    WvSweepRec& W = gWvSweepRecs[wv];
    WvSettingsRec& S = gWvSettingsRecs[idx];
    WvCurveRec& C = gWvCurveRecs[idx];
    WvResultRec& R = gWvResultRecs[idx];
    // Has to come first: the impedance is copied to the curve and used in the level conversion
    // below.
    if (S.PreselConnected != 0) S.Impedance = 2;
    const double offsets = S.TransducerOffset + S.RefOffset;
    C.Hdr.RefLevel = S.RefLevel;
    C.Hdr.RefDbm = offsets;
    C.Hdr.Impedance = S.Impedance;
    // The unit choice matches the one CsvReadSamples converts with, so header and samples agree.
    // In mode -2 the curve's scale code is left as it was.
    if (S.MeasMode == -2) {
        C.Hdr.RefUnit = R.TvLumUnit;
    } else {
        C.Hdr.RefUnit = S.RefUnit;
        C.Hdr.ScaleCode = S.ScaleCode;
    }
    // This mode has no rows to read, so its result record is filled from the settings.
    if (S.MeasMode == 8) {
        if (!R.Valid) R.Unit = S.RefUnit;
        // The level is brought to dBm before the offsets come off: -20 dBm with offsets of 10
        // gives -30.
        R.RefLevel = ConvertRefLevelUnitToUnit(S.RefLevel, S.RefUnit, S.Impedance, kUnitDbm, S.Impedance) - offsets;
        R.Scale = S.ScaleCode;
        R.Impedance = S.Impedance;
        // The two values add up to the centre again: centre 1000 and offset 100 are stored as 900
        // and 100.
        R.RcvValue1 = WvRegCenter(S) - S.FreqOffset;
        R.RcvValue2 = S.FreqOffset;
    }
    S.VswrLimitOn = 0;
    S.VswrLimit = 2.0;
    W.VswrCheck = 1;
    W.VswrLimit = S.VswrLimit;
    W.TraceStyle = S.TraceStyle;
    // Needs the curve header set above. The sweep, the image and the top level below are all taken
    // from the curve after this step.
    WvRegCvPrepare(C, S);
    WvSetFromCv(W, C, S);
    gWinReg[win].ViewResult = kWvTrue;
    C.Hdr.Aux6 = gWinReg[win].ViewDisplay != 0 ? 1 : 0;
    WvCurveImg img;
    WvRegCvToImg(C, img);
    // The top edge of the grid: 10 divisions of 10 above a bottom of -100 give 0. The display line
    // and both thresholds start there, with the threshold checks off.
    const double top = C.YDivs * C.YDiv + C.YBottom;
    W.DispLevel = top;
    C.Hdr.Aux7 = WvYvalLvl(top, &img, 0);
    W.LowThrCheck = W.UppThrCheck = 0;
    W.LowThrY = W.UppThrY = top;
    W.LowThrLvl = W.UppThrLvl = WvYvalLvl(top, &img, 0);
    for (G3ChannelRec& ch : R.G3Channels) ch.Used = 0;
    WvTscSweepBuild(*w, C, S, wv, false);
    W.Color = gWvColWv[t - 1];
}

// With editorAllowed false, an instrument file is refused without a message. With traceAllowed
// false, whatever is not an instrument file ends in ShowInstrFileError.
bool CsvImport(const std::string& path, bool traceAllowed, bool editorAllowed) {
    // Clears the kind left by an earlier file, so that this read and the check in
    // ShowInstrFileError start open.
    MdlSetKind(kKindAny);
    InstrFileRec scratch;
    int16_t failLine = 0;
    // The reader stays silent here, because a sweep text is expected to fail this read.
    const MdlReadResult read = MdlReadWhy(path, scratch, failLine, false);
    if (read == MdlReadResult::Read) {
        if (!editorAllowed) return false;
        if (gCsvEditorOpenHook) gCsvEditorOpenHook(path, gFileKind);
        return true;
    }
    if (!traceAllowed) {
        ShowInstrFileError(path, read, failLine);
        return false;
    }
    // Checked before a window exists, so there is nothing to undo on failure.
    if (!LibCheck(LibFileName(LibWav))) return false;
    char sep = 0;
    if (!CsvImportSep(path, sep)) {
        ShowLoadError(path);
        return false;
    }
    const int16_t win = CsvImportNewWindow();
    // The order matters: the import runs only with a valid window number.
    if (!WinValidNo(win) || !CsvImportTraces(path, sep, win)) {
        ShowLoadError(path);
        if (WinValidNo(win)) {
            WinSetModified(false, win);
            WinClose(win);
        }
        return false;
    }
    WvWinRescale(win);
    WinSetTitle(EdFileTitle(path), win);
    // The window got its size before it had content: its graph is laid out
    // again, and shown, before the first drawing.
    DoEvents();
    WinResize(win);
    if (MfWv* f = WvWinForm(win)) f->PbGraph->show();
    if (!WinDrawNew(win)) return false;
    WinSetState(0, win, -1);
    WinBringToFront(win);
    // Comes last, so that no step above can leave a freshly imported window marked as modified.
    WinSetModified(false, win);
    return true;
}

bool CsvImportTxt(const std::string& path) { return CsvImport(path, true, false); }
