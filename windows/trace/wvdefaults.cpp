// The templates and defaults of new trace windows and their place in the
// settings file. Until the trace-window view settings own section
// [Waveform], the frame reads and writes it into gIniWaveform; the templates
// are taken from there after reading and given back before writing.
#include "app/settings.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int16_t kTrue = -1;

int16_t Flag(bool b) { return b ? kTrue : 0; }

// Copies the settings record into the templates. Windows already set up keep their values, because
// WvWinInit reads the templates only for a window that is not reused.
void FromIni() {
    const IniWaveformRec& r = gIniWaveform;
    WvWindowRec& t = gWvWinTmpl;
    t.ColBg = r.colBg;
    t.ColText = r.colText;
    t.ColGrid = r.colGrid;
    t.ColIn = r.colIn;
    t.ColLowLL = r.colLowLL;
    t.ColUppLL = r.colUppLL;
    t.ColC1 = r.colC1;
    t.ColC2 = r.colC2;
    t.ShowXGrid = Flag(r.showXGrid);
    t.ShowYGrid = Flag(r.showYGrid);
    t.ViewAllYscales = Flag(r.viewAllYscales);
    gWvSweepTmpl.VertYlabel = Flag(r.vertYlabel);
    // The first entry belongs to the first slot of every window, since WvInit picks the colour by
    // (wv - 1) % 4.
    const int32_t wv[kWvSweepsPerWin] = {r.colWv1, r.colWv2, r.colWv3, r.colWv4};
    for (int i = 0; i < kWvSweepsPerWin; ++i) gWvColWv[i] = static_cast<uint32_t>(wv[i]);
    // The trace view default is kept under the name viewDb. These four stay bool here and become
    // -1 or 0 in WvWinInit.
    gWvDefViewTrace = r.viewDb;
    gWvDefViewStatus = r.viewStatus;
    gWvDefViewCursors = r.viewCursors;
    gWvDefViewDisplay = r.viewDisplay;
}

// The mirror of FromIni: a field added to only one of them would be lost on saving or overwritten
// on loading.
void ToIni() {
    IniWaveformRec& r = gIniWaveform;
    const WvWindowRec& t = gWvWinTmpl;
    r.colBg = static_cast<int32_t>(t.ColBg);
    r.colText = static_cast<int32_t>(t.ColText);
    r.colGrid = static_cast<int32_t>(t.ColGrid);
    r.colIn = static_cast<int32_t>(t.ColIn);
    r.colLowLL = static_cast<int32_t>(t.ColLowLL);
    r.colUppLL = static_cast<int32_t>(t.ColUppLL);
    r.colC1 = static_cast<int32_t>(t.ColC1);
    r.colC2 = static_cast<int32_t>(t.ColC2);
    r.showXGrid = t.ShowXGrid != 0;
    r.showYGrid = t.ShowYGrid != 0;
    r.viewAllYscales = t.ViewAllYscales != 0;
    r.vertYlabel = gWvSweepTmpl.VertYlabel != 0;
    int32_t* wv[kWvSweepsPerWin] = {&r.colWv1, &r.colWv2, &r.colWv3, &r.colWv4};
    for (int i = 0; i < kWvSweepsPerWin; ++i) *wv[i] = static_cast<int32_t>(gWvColWv[i]);
    r.viewDb = gWvDefViewTrace;
    r.viewStatus = gWvDefViewStatus;
    r.viewCursors = gWvDefViewCursors;
    r.viewDisplay = gWvDefViewDisplay;
}

}  // namespace

void WvInitGlobals() {
    gWvWinTmpl = WvWindowRec{};
    WvWindowRec& t = gWvWinTmpl;
    // These seven colours have no counterpart in FromIni or ToIni, so the values set here hold
    // whatever the settings contain.
    t.ColNoVerdict = 0xFFFFFF;
    t.ColPass = 0x00FF00;
    t.ColFail = 0x0000FF;
    t.ColDispLine = 0xFFFF00;
    t.ColSearchLim = 0xFFFF00;
    t.ColWarn = 0x00FFFF;
    t.ColSymbol = 0xFFFF80;
    for (int f = 1; f <= kWvFonts; ++f) t.Fonts[f] = PbFontRec{"MS Sans Serif", 8.25f};
    gWvSweepTmpl = WvSweepRec{};
    gWvSweepTmpl.TraceMath = 1;
    // Must follow the two resets above, which would otherwise wipe what it fills in. The load hook
    // runs the same function again after the settings are read.
    FromIni();
    gIniLoadHook[IniGrpWaveform] = FromIni;
    gIniSaveHook[IniGrpWaveform] = ToIni;
}
