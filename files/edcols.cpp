/*
 * Keeps tables of columns, each with a name, a unit and a value range, and answers questions about
 * them. EdColumnsInit refills the tables that belong to the current gFileKind and leaves the
 * others as they were. Entries are written through EdColSet, which keeps Index equal to the
 * position. Lookups by unit or index fall back to the first entry when nothing matches, so an
 * answer alone does not prove a match; EdColHasUnit is the exact test.
 */
#include "files/edcols.h"

#include "decode/analyzer_texts.h"
#include "decode/units.h"
#include "files/mdlfile.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/gnl.h"

EdColumnTable gEdXCols, gEdYCols;
EdColumnTable gEdStdTypes, gEdStdRbws, gEdStdVbws, gEdStdUnits, gEdStdDetectors, gEdStdFreqModes, gEdStdRefModes;

namespace {

// These must be codes that StgUnitText understands, because Fill takes the column's text from it.
constexpr uint8_t kUnitV = 1, kUnitW = 4, kUnitS = 7, kUnitHz = 10, kUnitDeg = 11, kUnitDbm = 22, kUnitDbmv = 23,
                  kUnitDbuv = 24, kUnitDb = 25, kUnitVswr = 26, kUnitM = 27, kUnitDbuam = 28, kUnitDbuvm = 29,
                  kUnitVm = 31, kUnitRho = 35, kUnitWm2 = 36;

struct UnitCol {
    uint8_t code;
    double min, max;
};

// Columns whose unit text is the unit's own.
void Fill(EdColumnTable& table, const char* name, std::initializer_list<UnitCol> cols) {
    // Assigning fresh records first drops the rows of an earlier, longer list.
    table.assign(cols.size(), EdColumnRec{});
    int16_t i = 0;
    for (const UnitCol& c : cols) {
        EdColSet(table, i, name, StgUnitText(c.code), c.code, c.min, c.max);
        ++i;
    }
}

struct Choice {
    uint8_t code;
    int32_t textId;
};

// For these pick lists UnitCode holds the code of the choice, not a unit, and the range is left at
// 0. EdColUnitCode then turns a list position into the code: position 1 of gEdStdFreqModes gives
// 3.
void FillChoices(EdColumnTable& table, std::initializer_list<Choice> choices) {
    table.assign(choices.size(), EdColumnRec{});
    int16_t i = 0;
    for (const Choice& c : choices) {
        EdColSet(table, i, "", LangStr(c.textId), c.code, 0, 0);
        ++i;
    }
}

void FillStandardChoices() {
    FillChoices(gEdStdTypes, {{kStdChannelPower, 15965}, {kStdObw, 16005}, {kStdTdma, 15957},
                              {kStdCarrierNoise, 16082}, {kStdCsoCtb, 16181}});
    // The array sets the order of the list, which differs from the code order: position 0 is code
    // 7, and code 0 sits at position 2. Positions and codes must not be mixed up.
    const uint8_t rbws[] = {7, 8, 0, 1, 2, 3, 4, 9, 5, 6};
    gEdStdRbws.assign(std::size(rbws), EdColumnRec{});
    for (int16_t i = 0; i < int16_t(std::size(rbws)); ++i)
        EdColSet(gEdStdRbws, i, "", EdBandwidthText(StgRbwHz(rbws[i], 0, 0)), rbws[i], 0, 0);
    // Here position and code are the same number, 0 to 11.
    gEdStdVbws.assign(12, EdColumnRec{});
    for (int16_t i = 0; i < 12; ++i) EdColSet(gEdStdVbws, i, "", EdBandwidthText(StgVbwHz(uint8_t(i))), uint8_t(i), 0, 0);
    const uint8_t detectors[] = {2, 5, 4, 3, 1};
    gEdStdDetectors.assign(std::size(detectors), EdColumnRec{});
    for (int16_t i = 0; i < int16_t(std::size(detectors)); ++i)
        EdColSet(gEdStdDetectors, i, "", StgDetectorText(detectors[i], 0, false), detectors[i], 0, 0);
    Fill(gEdStdUnits, "", {{kUnitDbm, 0, 0}, {kUnitDbmv, 0, 0}, {kUnitDbuv, 0, 0}});
    FillChoices(gEdStdFreqModes, {{1, 16331}, {3, 16333}, {0, 16330}, {2, 16332}});
    FillChoices(gEdStdRefModes, {{0, 16334}, {1, 16335}, {2, 16336}});
}

// The entry at position, or null.
const EdColumnRec* At(const EdColumnTable& table, size_t position) {
    return position < table.size() ? &table[position] : nullptr;
}

// An unknown index yields the first entry, so null comes back only for an empty table.
const EdColumnRec* WithIndex(const EdColumnTable& table, int16_t index) {
    for (const EdColumnRec& c : table)
        if (c.Index == index) return &c;
    return At(table, 0);
}

}  // namespace

std::string EdBandwidthText(int32_t hz) {
    std::string unit = LangStr(16722);
    const std::string value = StrValTextByUnit(hz, unit);
    return value + " " + unit;
}

void EdColumnsInit() {
    switch (gFileKind) {
        case kFileCable:
            gEdXCols.assign(1, EdColumnRec{});
            // The unit texts for this kind are given directly instead of coming from StgUnitText,
            // while the codes remain the general ones for Hz and dB.
            EdColSet(gEdXCols, 0, "f", "MHz", kUnitHz, 0, 6000);
            gEdYCols.assign(1, EdColumnRec{});
            EdColSet(gEdYCols, 0, "a", "dB/m", kUnitDb, 0, 100);
            break;
        case kFileLimit:
            Fill(gEdXCols, "f", {{kUnitHz, kEdNoMin, kEdNoMax}});
            // Fill gives its columns one shared name, so the two further X columns, named t and l,
            // are set one by one.
            gEdXCols.resize(3);
            EdColSet(gEdXCols, 1, "t", StgUnitText(kUnitS), kUnitS, kEdNoMin, kEdNoMax);
            EdColSet(gEdXCols, 2, "l", StgUnitText(kUnitM), kUnitM, kEdNoMin, kEdNoMax);
            // The voltage and power units start just above zero, at 1e-12 and its square 1e-24, so
            // EdColInRange rejects 0 for them. The dB units are open at both ends.
            Fill(gEdYCols, "",
                 {{kUnitDb, kEdNoMin, kEdNoMax},
                  {kUnitDbm, kEdNoMin, kEdNoMax},
                  {kUnitDbuv, kEdNoMin, kEdNoMax},
                  {kUnitDbmv, kEdNoMin, kEdNoMax},
                  {kUnitDbuvm, kEdNoMin, kEdNoMax},
                  {kUnitDbuam, kEdNoMin, kEdNoMax},
                  {kUnitV, 1e-12, kEdNoMax},
                  {kUnitVm, 1e-12, kEdNoMax},
                  {kUnitW, 1e-24, kEdNoMax},
                  {kUnitWm2, 1e-24, kEdNoMax},
                  {kUnitVswr, 1, 20},
                  {kUnitRho, 0, 1},
                  {kUnitS, 0, 1.5e-06},
                  {kUnitDeg, -54360, 54360}});
            break;
        case kFileTransducer:
            Fill(gEdXCols, "f", {{kUnitHz, kEdNoMin, kEdNoMax}});
            Fill(gEdYCols, "TRD", {{kUnitDb, -100, 100}, {kUnitDbuvm, -100, 100}, {kUnitDbuam, -100, 100}});
            break;
        case kFileStandard:
            FillStandardChoices();
            break;
        default:  // channel tables and any kind keep what the last kind left
            break;
    }
}

// A position past the end grows the table, leaving default records in any gap; a negative one is
// ignored. Growing can move the entries, so pointers taken from the table earlier must not be used
// afterwards.
void EdColSet(EdColumnTable& table, int16_t position, const std::string& name, const std::string& unitText,
              uint8_t unitCode, double min, double max) {
    if (position < 0) return;
    if (size_t(position) >= table.size()) table.resize(size_t(position) + 1);
    EdColumnRec& c = table[size_t(position)];
    c.Index = position;
    c.Name = name;
    c.UnitText = unitText;
    c.UnitCode = unitCode;
    c.Min = min;
    c.Max = max;
}

bool EdColHasUnit(const EdColumnTable& table, uint8_t unitCode) {
    for (const EdColumnRec& c : table)
        if (c.UnitCode == unitCode) return true;
    return false;
}

int16_t EdColIndexOfUnit(const EdColumnTable& table, int32_t unitCode) {
    // Only the low byte counts: 266 is 0x10A and so finds code 10.
    const uint8_t low = uint8_t(unitCode & 0xFF);
    for (const EdColumnRec& c : table)
        if (c.UnitCode == low) return c.Index;
    const EdColumnRec* first = At(table, 0);
    // Both a miss and an empty table can give 0, the same answer as a hit on the first column.
    return first ? first->Index : 0;
}

uint8_t EdColUnitCode(const EdColumnTable& table, int16_t index) {
    const EdColumnRec* c = WithIndex(table, index);
    return c ? c->UnitCode : 0;
}

std::string EdColUnitText(const EdColumnTable& table, int16_t index) {
    const EdColumnRec* c = WithIndex(table, index);
    return c ? c->UnitText : "";
}

// Goes by position and has no fallback: outside the table the value is left as it is, not clamped
// to the first column's range.
void EdColClamp(const EdColumnTable& table, int16_t position, double& value) {
    if (position < 0) return;
    const EdColumnRec* c = At(table, size_t(position));
    if (c) value = GnlClampDbl(value, c->Min, c->Max);
}

bool EdColInRange(const EdColumnTable& table, int32_t unitCode, double value) {
    // An empty table has no column the value could lie in.
    if (table.empty()) return false;
    // A unit the table lacks is judged by the first column. With the transducer table, dBm falls
    // back to dB, so 50 is accepted and 150 is not.
    const EdColumnRec* c = WithIndex(table, EdColIndexOfUnit(table, unitCode));
    if (!c) return false;
    // The limits themselves are inside the range. kEdNoMin and kEdNoMax mean an open end and skip
    // the comparison.
    if (c->Min != kEdNoMin && value < c->Min) return false;
    if (c->Max != kEdNoMax && value > c->Max) return false;
    return true;
}
