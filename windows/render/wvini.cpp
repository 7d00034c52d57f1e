/*
 * Loads, saves and presets the defaults of trace windows through one table of keys. Each entry
 * points at the global it fills, so all three walk the same list, and Store turns a plain number
 * into the target's type. The load and save hooks are registered while the program's globals are
 * set up, and WvInitGlobals gives the templates their values without any settings file.
 */
#include "windows/render/wvini.h"

#include <cstdint>

#include "frame/settings.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

bool gWvDefViewDescr = false;
// Filled before any start-up step runs, so that labels drawn by tests or
// before WvInitGlobals agree with the grid.
double gWvSmithR[kWvSmithLines] = {0, 0.2, 0.5, 1, 2, 5};
double gWvSmithX[kWvSmithLines] = {0, 0.2, 0.5, 1, 2, 5};

namespace {

constexpr const char* kSection = "Waveform";

// One [Waveform] key: a view switch (bool), a template switch (16-bit
// boolean) or a colour, with its default. Exactly one target is set.
struct WvIniKey {
    const char* key;
    // A colour value, or 0 or 1 for the two kinds of switch.
    int32_t def;
    bool* view;
    int16_t* flag;
    uint32_t* color;
};

// In the order the section is read and written.
const WvIniKey kKeys[] = {
    {"ViewDb", 1, &gWvDefViewTrace, nullptr, nullptr},
    {"ViewStatus", 1, &gWvDefViewStatus, nullptr, nullptr},
    {"ViewDescr", 0, &gWvDefViewDescr, nullptr, nullptr},
    {"ViewCursors", 1, &gWvDefViewCursors, nullptr, nullptr},
    {"ViewDisplay", 0, &gWvDefViewDisplay, nullptr, nullptr},
    {"ViewAllYscales", 0, nullptr, &gWvWinTmpl.ViewAllYscales, nullptr},
    {"ShowXGrid", 1, nullptr, &gWvWinTmpl.ShowXGrid, nullptr},
    {"ShowYGrid", 1, nullptr, &gWvWinTmpl.ShowYGrid, nullptr},
    {"ColBg", 0xA00000, nullptr, nullptr, &gWvWinTmpl.ColBg},
    {"ColIn", 0x0000FF, nullptr, nullptr, &gWvWinTmpl.ColIn},
    {"ColWv1", 0x80FFFF, nullptr, nullptr, &gWvColWv[0]},
    {"ColWv2", 0x80FF80, nullptr, nullptr, &gWvColWv[1]},
    {"ColWv3", 0x8080FF, nullptr, nullptr, &gWvColWv[2]},
    {"ColWv4", 0xFF8080, nullptr, nullptr, &gWvColWv[3]},
    {"ColText", 0xFFFFFF, nullptr, nullptr, &gWvWinTmpl.ColText},
    {"ColGrid", 0xC08080, nullptr, nullptr, &gWvWinTmpl.ColGrid},
    {"ColLowLL", 0x0000FF, nullptr, nullptr, &gWvWinTmpl.ColLowLL},
    {"ColUppLL", 0x0000FF, nullptr, nullptr, &gWvWinTmpl.ColUppLL},
    {"ColC1", 0xFFFF80, nullptr, nullptr, &gWvWinTmpl.ColC1},
    {"ColC2", 0xFFFF80, nullptr, nullptr, &gWvWinTmpl.ColC2},
    {"VertYlabel", 0, nullptr, &gWvSweepTmpl.VertYlabel, nullptr},
};

void Store(const WvIniKey& k, int32_t value) {
    if (k.view) *k.view = value != 0;
    // Any value but 0 becomes kWvTrue, so a switch read from a file holds either that or 0.
    if (k.flag) *k.flag = value != 0 ? kWvTrue : 0;
    if (k.color) *k.color = static_cast<uint32_t>(value);
}

// The colours of the template that no settings file carries.
void FixedColors() {
    WvWindowRec& t = gWvWinTmpl;
    t.ColNoVerdict = 0xFFFFFF;
    t.ColPass = 0x00FF00;
    t.ColFail = 0x0000FF;
    t.ColDispLine = 0xFFFF00;
    t.ColSearchLim = 0xFFFF00;
    t.ColWarn = 0x00FFFF;
    t.ColSymbol = 0xFFFF80;
}

}  // namespace

void WvIniRead(const std::string& file) {
    // The table's default goes along with each key, so reading and presetting share one set of
    // defaults.
    for (const WvIniKey& k : kKeys)
        Store(k, k.color ? IniGetColor(file, kSection, k.key, k.def) : IniGetBool(file, kSection, k.key, k.def != 0));
    FixedColors();
}

void WvIniWrite(const std::string& file) {
    for (const WvIniKey& k : kKeys) {
        // The kind is found by which pointer is set; the other two are null and must not be
        // followed.
        if (k.color)
            IniPutColor(file, kSection, k.key, static_cast<int32_t>(*k.color));
        else
            IniPutBool(file, kSection, k.key, k.view ? *k.view : *k.flag != 0);
    }
}

// The constant exists for its initialiser, which fills the hooks at start-up. The file name is
// asked for at each call, so the hooks follow a change of it.
const bool kWvIniHooks = [] {
    gIniLoadHook[IniGrpWaveform] = [] { WvIniRead(IniFileName()); };
    gIniSaveHook[IniGrpWaveform] = [] { WvIniWrite(IniFileName()); };
    return true;
}();

void WvInitGlobals() {
    // The templates are emptied before Store runs; done afterwards, this would wipe the defaults
    // just set.
    gWvWinTmpl = WvWindowRec{};
    // Fonts are numbered from 1, so entry 0 is not set here.
    for (int f = 1; f <= kWvFonts; ++f) gWvWinTmpl.Fonts[f] = PbFontRec{"MS Sans Serif", 8.25f};
    gWvSweepTmpl = WvSweepRec{};
    gWvSweepTmpl.TraceMath = 1;
    for (const WvIniKey& k : kKeys) Store(k, k.def);
    FixedColors();
    static const double kLines[kWvSmithLines] = {0, 0.2, 0.5, 1, 2, 5};
    // Gives both tables their starting values again, whatever was put into them since.
    for (int i = 0; i < kWvSmithLines; ++i) gWvSmithR[i] = gWvSmithX[i] = kLines[i];
}
