/*
 * Computes where the standards editor's controls stand and which are visible or enabled, purely as
 * values in a StdLayout. Build turns the row tables into the designed layout, widens it, and
 * records the names in gOrder. StdLayoutBlocks then adapts such a layout to the selected type,
 * ticks and reference mode. It places rows from the top down, each from one already placed, so its
 * assignments must keep their order: block heights follow from the last row, and the buttons and
 * form size from the blocks.
 */
#include "editors/stdlayout.h"

#include "files/edcols.h"
#include "frame/captions.h"

namespace {

// One control of the design. The kind is F for a frame, L label, T text box, C list, K check box
// or B button. Left and top count from the parent's corner, or from the form's when parent is
// empty; the tables keep a parent ahead of its children.
struct Row {
    const char* name;
    char kind;
    const char* parent;
    int32_t left, top, width, height;
};

// The header, the buttons and block 1; blocks 2 and 3 repeat the common
// rows with their own number.
const Row kHead[] = {
    {"LbName", 'L', "", 120, 150, 1455, 255},        {"TbName", 'T', "", 1680, 120, 1455, 285},
    {"CbExt", 'C', "", 3240, 105, 975, 315},         {"LbDescr", 'L', "", 120, 510, 1455, 255},
    {"TbDescr", 'T', "", 1680, 480, 2535, 285},      {"LbMeasType", 'L', "", 120, 990, 1455, 255},
    {"CbMeasType", 'C', "", 1680, 960, 2415, 315},   {"BtNew", 'B', "", 13800, 120, 1335, 375},
    {"BtOpen", 'B', "", 13800, 600, 1335, 375},      {"BtSave", 'B', "", 13800, 1080, 1335, 375},
    {"BtClose", 'B', "", 13800, 1560, 1335, 375},    {"BtHelp", 'B', "", 13800, 9120, 1335, 375},
};

// Names and parents lack the block number, which AddBlockRows appends: in block 2 CbAutoRBW
// becomes CbAutoRBW2 inside FrRBW2.
const Row kCommon[] = {
    {"FrRBW", 'F', "Frame", 120, 360, 4215, 855},      {"CbAutoRBW", 'K', "FrRBW", 240, 360, 975, 375},
    {"CbRBW", 'C', "FrRBW", 1680, 360, 2415, 315},     {"FrVBW", 'F', "Frame", 120, 1320, 4215, 855},
    {"CbAutoVBW", 'K', "FrVBW", 240, 360, 1095, 255},  {"CbVBW", 'C', "FrVBW", 1680, 360, 2415, 315},
    {"FrSWT", 'F', "Frame", 120, 2280, 4215, 735},     {"CbAutoSWT", 'K', "FrSWT", 240, 360, 975, 255},
    {"TbSWT", 'T', "FrSWT", 1680, 330, 2055, 285},     {"LbSWTUnit", 'L', "FrSWT", 3840, 360, 255, 255},
    {"FrSpan", 'F', "Frame", 120, 3120, 4215, 735},    {"CbAutoSpan", 'K', "FrSpan", 240, 360, 1095, 255},
    {"TbSpan", 'T', "FrSpan", 1680, 360, 2055, 285},   {"LbSpanUnit", 'L', "FrSpan", 3840, 360, 255, 255},
    {"LbTrcDet", 'L', "Frame", 120, 4200, 1695, 255},  {"CbTrcDet", 'C', "Frame", 1800, 4200, 2415, 315},
};

// These names already carry their number and go through Add directly; AddBlockRows would turn
// LbCBW1 into LbCBW11.
const Row kBlock1[] = {
    {"LbCBW1", 'L', "Frame1", 120, 4680, 1695, 255},
    {"TbCBW1", 'T', "Frame1", 1800, 4680, 2055, 285},
    {"LbCBWUnit1", 'L', "Frame1", 3960, 4680, 255, 255},
    {"LbCHPUnit1", 'L', "Frame1", 120, 5160, 1695, 255},
    {"CbCHPUnit1", 'C', "Frame1", 1800, 5160, 2415, 315},
    {"LbFrqInputMode1", 'L', "Frame1", 120, 5640, 1695, 255},
    {"CbFrqInputMode1", 'C', "Frame1", 1800, 5640, 2415, 315},
    {"FrManualRef1", 'F', "Frame1", 120, 6120, 4215, 1215},
    {"LbRefMeas1", 'L', "FrManualRef1", 240, 360, 1395, 255},
    {"CbRefMeas1", 'C', "FrManualRef1", 1680, 360, 2415, 315},
    {"LbManualRef1", 'L', "FrManualRef1", 240, 600, 1395, 255},
    {"CbManualRefEnabled1", 'K', "FrManualRef1", 240, 840, 1095, 255},
    {"TbManualRef1", 'T', "FrManualRef1", 1680, 840, 1815, 285},
    {"LbManualRefUnit1", 'L', "FrManualRef1", 3600, 840, 495, 255},
    {"LbMeasTime1", 'L', "Frame1", 120, 7440, 1695, 255},
    {"TbMeasTime1", 'T', "Frame1", 1800, 7440, 2055, 285},
    {"LbMeasTimeUnit1", 'L', "Frame1", 3960, 7440, 255, 255},
};

// Used by type 10 only; type 249 shows block 2 without these rows.
const Row kBlock2[] = {
    {"LbCBW2", 'L', "Frame2", 120, 4680, 1695, 255},
    {"TbCBW2", 'T', "Frame2", 1800, 4680, 2055, 285},
    {"LbCBWUnit2", 'L', "Frame2", 3960, 4680, 255, 255},
    {"LbRatioCBW2", 'L', "Frame2", 120, 5160, 1695, 255},
    {"TbRatioCBW2", 'T', "Frame2", 1800, 5160, 2055, 285},
    {"LbRatioCBWUnit2", 'L', "Frame2", 3960, 5160, 255, 255},
};

// The frequency-offset and noise-correction frames of blocks 2 and 3.
const Row kOffsetNoise[] = {
    {"FrFreqCoupled", 'F', "Frame", 120, 6120, 4215, 735},
    {"CbFreqCoupled", 'K', "FrFreqCoupled", 240, 360, 975, 255},
    {"TbFreqOffset", 'T', "FrFreqCoupled", 1680, 360, 2055, 285},
    {"LbFreqOffsetUnit", 'L', "FrFreqCoupled", 3840, 360, 255, 255},
    {"FrNoiseCorrection", 'F', "Frame", 120, 6960, 4215, 735},
    {"CbNoiseCorrection", 'K', "FrNoiseCorrection", 240, 360, 975, 255},
};

// The names in the order they were added, which the container keyed by name does not promise to
// keep. Each Build fills it anew.
std::vector<std::string> gOrder;

// Names must be unique over all tables: a repeated one would overwrite the earlier control yet
// stand twice in gOrder.
void Add(StdLayout& s, const std::string& name, char kind, const std::string& parent, int32_t l, int32_t t,
         int32_t w, int32_t h) {
    StdCtl c;
    c.kind = kind;
    c.parent = parent;
    c.left = l, c.top = t, c.width = w, c.height = h;
    s.ctl[name] = c;
    gOrder.push_back(name);
}

void AddBlockRows(StdLayout& s, const Row* rows, size_t n, const std::string& b) {
    for (size_t i = 0; i < n; ++i) {
        const Row& r = rows[i];
        const std::string parent = r.parent;
        // The parent "Frame" means the block's own frame, so it becomes "Frame2" in block 2; other
        // parents are inner frames and get the number in the same way.
        Add(s, r.name + b, r.kind, parent == "Frame" ? "Frame" + b : parent + b, r.left, r.top, r.width, r.height);
    }
}

// The blocks are wider than designed: the longest frame caption ("Coupled
// to Reference Channel and Frequency Offset") and list entry ("Channel Power
// Measurement") need more room in this platform's fonts. Frames, lists and
// boxes of a block grow by this much, the unit labels and the blocks to the
// right move along.
constexpr int32_t kStdWiden = 420;

void Widen(StdLayout& s) {
    for (auto& [name, c] : s.ctl) {
        // Stands before the parent test because the block frames lie directly on the form and must
        // grow as well, while the header's lists and boxes keep their width.
        if (c.kind == 'F') c.width += kStdWiden;
        if (c.parent.empty()) continue;
        if (c.kind == 'C' || c.kind == 'T') c.width += kStdWiden;
        // The limit of 3600 picks out the unit labels to the right of the boxes; LbManualRefUnit1
        // lies exactly on it. Captions at 120 or 240 stay where they are.
        if (c.kind == 'L' && c.left >= 3600) c.left += kStdWiden;
    }
    // Frame1 now ends at 120 + 4455 + 420 = 4995 and Frame2 starts at 5100, which keeps the
    // designed gap of 105. Frame3 moves twice as far because two blocks to its left have grown.
    s.ctl["Frame2"].left += kStdWiden;
    s.ctl["Frame3"].left += 2 * kStdWiden;
    for (const char* b : {"BtNew", "BtOpen", "BtSave", "BtClose", "BtHelp"}) s.ctl[b].left += 3 * kStdWiden;
    s.innerWidth += 3 * kStdWiden;
}

StdLayout Build() {
    StdLayout s;
    // Without this a second build would list every name twice.
    gOrder.clear();
    for (const Row& r : kHead) Add(s, r.name, r.kind, r.parent, r.left, r.top, r.width, r.height);
    const int32_t lefts[3] = {120, 4680, 9240};
    for (int b = 1; b <= 3; ++b) {
        const std::string n = std::to_string(b);
        Add(s, "Frame" + n, 'F', "", lefts[b - 1], 1560, 4455, 7935);
        AddBlockRows(s, kCommon, std::size(kCommon), n);
        if (b == 1)
            for (const Row& r : kBlock1) Add(s, r.name, r.kind, r.parent, r.left, r.top, r.width, r.height);
        if (b == 2)
            for (const Row& r : kBlock2) Add(s, r.name, r.kind, r.parent, r.left, r.top, r.width, r.height);
        if (b > 1) AddBlockRows(s, kOffsetNoise, std::size(kOffsetNoise), n);
    }
    // Must be set before Widen, which adds to the width: 15240 + 3 * 420 = 16500.
    s.innerWidth = 15240;
    s.innerHeight = 9615;
    Widen(s);
    return s;
}

int32_t Bottom(const StdCtl& c) { return c.top + c.height; }

}  // namespace

StdLayout StdDesignedLayout() { return Build(); }

std::vector<std::string> StdControlOrder() {
    // The layout is thrown away here; Build is called only for the names it leaves in gOrder.
    if (gOrder.empty()) Build();
    return gOrder;
}

// Works on a layout from StdDesignedLayout, or on one it has already adapted. The positions it
// starts from, such as the header and the common frames, are never changed here, so calling it
// again after a change of type does not add up shifts.
void StdLayoutBlocks(StdLayout& s) {
    // A name not in the layout is silently added as a new control, so a misspelling here gives no
    // error.
    auto C = [&s](const std::string& n) -> StdCtl& { return s.ctl[n]; };
    // A tick box missing from the map counts as not ticked.
    auto ticked = [&s](const std::string& n) { return s.ticked.count(n) && s.ticked.at(n); };
    auto show = [&](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names) C(n).visible = on;
    };
    // Everything below goes by this code rather than by the list position. Types 10 and 249 share
    // most of their extra rows, hence two.
    const uint8_t code = EdColUnitCode(gEdStdTypes, s.typeIndex);
    const bool cn = code == 10, ctb = code == 249, two = cn || ctb;

    // Which blocks, rows and captions.
    C("Frame1").caption = two ? LangStr(19304) : s.typeText;
    show({"LbCBW1", "TbCBW1", "LbCBWUnit1", "FrSpan1"}, code != 5);
    show({"LbCHPUnit1", "CbCHPUnit1"}, code == 4 || two);
    show({"LbFrqInputMode1", "CbFrqInputMode1", "FrManualRef1"}, two);
    // Both types use the same frame: type 10 fills it with a mode list and a level row, type 249
    // with a tick box beside the level. Each branch sets both groups, so switching between them
    // leaves nothing of the other.
    if (cn) {
        C("FrManualRef1").caption = "";
        C("FrManualRef1").helpId = 19301;
        show({"LbRefMeas1", "CbRefMeas1", "LbManualRef1"}, true);
        show({"CbManualRefEnabled1"}, false);
    } else if (ctb) {
        C("FrManualRef1").caption = LangStr(19314);
        C("FrManualRef1").helpId = 19314;
        show({"LbRefMeas1", "CbRefMeas1", "LbManualRef1"}, false);
        show({"CbManualRefEnabled1"}, true);
    }
    show({"LbMeasTime1", "TbMeasTime1", "LbMeasTimeUnit1"}, code == 5);
    C("Frame2").visible = two;
    if (two) {
        C("Frame2").caption = LangStr(cn ? 19305 : 19306);
        C("FrNoiseCorrection2").caption = LangStr(cn ? 19313 : 19312);
        C("FrNoiseCorrection2").helpId = cn ? 19313 : 19312;
        show({"LbCBW2", "TbCBW2", "LbCBWUnit2", "LbRatioCBW2", "TbRatioCBW2", "LbRatioCBWUnit2"}, cn);
        C("FrSpan2").visible = true;
    }
    C("Frame3").visible = ctb;
    if (ctb) {
        C("Frame3").caption = LangStr(19307);
        C("FrSpan3").visible = true;
    }

    // What the Auto, On and Enabled boxes and the reference mode govern.
    for (int b = 1; b <= 3; ++b) {
        const std::string n = std::to_string(b);
        C("CbRBW" + n).enabled = !ticked("CbAutoRBW" + n);
        C("CbVBW" + n).enabled = !ticked("CbAutoVBW" + n);
        C("TbSWT" + n).enabled = C("LbSWTUnit" + n).enabled = !ticked("CbAutoSWT" + n);
        C("TbSpan" + n).enabled = C("LbSpanUnit" + n).enabled = !ticked("CbAutoSpan" + n);
        // The offset is enabled by its tick, whereas Auto disables the boxes above.
        if (b > 1) C("TbFreqOffset" + n).enabled = C("LbFreqOffsetUnit" + n).enabled = ticked("CbFreqCoupled" + n);
    }
    // Type 10 takes the mode from the list, where code 2 stands for a manual level. Other types go
    // by the tick, though of these only type 249 shows the frame.
    const bool manual = cn ? EdColUnitCode(gEdStdRefModes, s.refIndex) == 2 : ticked("CbManualRefEnabled1");
    C("TbManualRef1").enabled = C("LbManualRefUnit1").enabled = manual;

    // Stacking, from the pitch, gap and margin of the header.
    const int32_t P = C("CbMeasType").top - C("TbDescr").top;
    // With the designed header P is 960 - 480 = 480, G is 1560 - 1275 = 285 and M is 120.
    const int32_t G = C("Frame1").top - Bottom(C("CbMeasType"));
    const int32_t M = C("Frame1").left;
    auto rowAt = [&](const char* label, const char* box, const char* unit, int32_t top) {
        C(box).top = top;
        C(label).top = top;
        if (unit) C(unit).top = top;
    };
    // The rightmost visible block, which the buttons are placed against.
    std::string last = "Frame1";
    if (code == 5) {
        // Type 5 has no span frame, so its rows move up under the sweep time: the detector to 3015
        // + 285 = 3300 and the measurement time to 3780, for a block height of 4350.
        const int32_t det = Bottom(C("FrSWT1")) + G;
        rowAt("LbTrcDet1", "CbTrcDet1", nullptr, det);
        rowAt("LbMeasTime1", "TbMeasTime1", "LbMeasTimeUnit1", det + P);
        C("Frame1").height = Bottom(C("TbMeasTime1")) + G;
    } else {
        const int32_t det = Bottom(C("FrSpan1")) + G;
        rowAt("LbTrcDet1", "CbTrcDet1", nullptr, det);
        // Type 249 puts the frequency mode between the detector and the bandwidth, so its branch
        // places this row itself.
        if (!ctb) rowAt("LbCBW1", "TbCBW1", "LbCBWUnit1", det + P);
        if (code == 7) {
            C("Frame1").height = Bottom(C("TbCBW1")) + G;
        } else if (code == 10) {
            // The rows follow the bandwidth at 4620 in steps of 480: frequency mode 5100, unit
            // 5580, reference frame 6060.
            C("CbFrqInputMode1").top = C("TbCBW1").top + P;
            C("LbFrqInputMode1").top = C("LbCBW1").top + P;
            C("CbCHPUnit1").top = C("CbFrqInputMode1").top + P;
            C("LbCHPUnit1").top = C("LbFrqInputMode1").top + P;
            C("FrManualRef1").top = C("CbCHPUnit1").top + P;
            // Inside the reference frame the level sits one step below the mode list. Borrowing
            // the sweep time row's offsets keeps box, tick and unit aligned, so the box lands at
            // 330 + 480 = 810, and the frame is one step taller than the sweep frame.
            C("CbManualRefEnabled1").top = C("CbAutoSWT1").top + P;
            C("TbManualRef1").top = C("TbSWT1").top + P;
            C("LbManualRef1").top = C("TbManualRef1").top;
            C("LbManualRefUnit1").top = C("LbSWTUnit1").top + P;
            C("FrManualRef1").height = C("FrSWT1").height + P;
            C("Frame1").height = Bottom(C("FrManualRef1")) + G;
            const int32_t det2 = Bottom(C("FrSpan2")) + G;
            rowAt("LbTrcDet2", "CbTrcDet2", nullptr, det2);
            rowAt("LbCBW2", "TbCBW2", "LbCBWUnit2", det2 + P);
            C("TbRatioCBW2").top = C("TbCBW2").top + P;
            C("LbRatioCBW2").top = C("LbCBW2").top + P;
            C("LbRatioCBWUnit2").top = C("LbCBWUnit2").top + P;
            C("FrFreqCoupled2").top = C("TbRatioCBW2").top + P;
            // The distance between the two bandwidth frames, 960, also separates these two frames.
            C("FrNoiseCorrection2").top = C("FrFreqCoupled2").top + (C("FrVBW2").top - C("FrRBW2").top);
            // Block 2 takes block 1's height of 7560; its own last frame ends at 7275 and so fits.
            C("Frame2").height = C("Frame1").height;
            last = "Frame2";
        } else if (ctb) {
            C("CbFrqInputMode1").top = C("CbTrcDet1").top + P;
            C("LbFrqInputMode1").top = C("LbTrcDet1").top + P;
            C("TbCBW1").top = C("CbFrqInputMode1").top + P;
            C("LbCBW1").top = C("LbCBWUnit1").top = C("LbFrqInputMode1").top + P;
            C("CbCHPUnit1").top = C("TbCBW1").top + P;
            C("LbCHPUnit1").top = C("LbCBW1").top + P;
            // With no mode list the frame has a single row, so the sweep time offsets apply
            // without the extra step. This also undoes what the branch for type 10 sets.
            C("CbManualRefEnabled1").top = C("CbAutoSWT1").top;
            C("TbManualRef1").top = C("TbSWT1").top;
            C("LbManualRefUnit1").top = C("LbSWTUnit1").top;
            C("FrManualRef1").top = C("CbCHPUnit1").top + P;
            C("FrManualRef1").height = C("FrSWT1").height;
            // Blocks 2 and 3 have no bandwidth rows, so the coupling frame comes one step under
            // the detector, at 4140 + 480 = 4620.
            for (const char* b : {"2", "3"}) {
                const std::string n = b;
                const int32_t det2 = Bottom(C("FrSpan" + n)) + G;
                C("CbTrcDet" + n).top = C("LbTrcDet" + n).top = det2;
                C("FrFreqCoupled" + n).top = det2 + P;
                C("FrNoiseCorrection" + n).top =
                    C("FrFreqCoupled" + n).top + (C("FrVBW" + n).top - C("FrRBW" + n).top);
            }
            C("Frame1").height = Bottom(C("FrManualRef1")) + G;
            C("Frame2").height = C("Frame3").height = C("Frame1").height;
            last = "Frame3";
        } else {  // 4
            // Type 4 ends with the unit list at 5100, which gives a height of 5100 + 315 + 285 =
            // 5700.
            C("CbCHPUnit1").top = C("TbCBW1").top + P;
            C("LbCHPUnit1").top = C("CbCHPUnit1").top;
            C("Frame1").height = Bottom(C("CbCHPUnit1")) + G;
        }
    }
    // The button column follows the last block: at 120 + 4875 + 120 = 5115 for a single block, and
    // at 15075 for type 249.
    const int32_t left = C(last).left + C(last).width + M;
    for (const char* b : {"BtNew", "BtOpen", "BtSave", "BtClose", "BtHelp"}) C(b).left = left;

    // The Help button's lower edge on the blocks'; the form around it.
    StdCtl& help = C("BtHelp");
    // Needs the final height of Frame1. For type 4 its lower edge is 7260, so the button goes to
    // 6885 and the form is 7365 high.
    help.top = Bottom(C("Frame1")) - help.height;
    s.innerHeight = help.top + P;
    s.innerWidth = help.left + help.width + M;

    C("LbManualRefUnit1").caption = s.unitText;

    if (two) {
        // The selection is held as a code while the entries are rebuilt, because a position could
        // mean another entry afterwards. Code 2 is not offered for type 249, so a selection of it
        // becomes code 1 first.
        uint8_t keep = EdColUnitCode(gEdStdFreqModes, s.freqIndex);
        if (ctb && keep == 2) keep = 1;
        s.freqItems.clear();
        for (size_t i = 0; i < gEdStdFreqModes.size(); ++i)
            if (!(ctb && gEdStdFreqModes[i].UnitCode == 2))
                s.freqItems.push_back(EdColUnitText(gEdStdFreqModes, int16_t(i)));
        s.freqIndex = EdColIndexOfUnit(gEdStdFreqModes, keep);
    }
}
