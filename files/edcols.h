// The value columns of the table editors per file kind (unit and range), and
// the choice lists of the standards editor. The text reader checks units and
// ranges against them too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One value column, or one entry of a choice list (then UnitCode is the
// code of the choice and the range is not used).
struct EdColumnRec {
    int16_t Index = 0;      // position in its table
    std::string UnitText;   // unit as shown
    std::string Name;       // short column name ("f", "a", ...); "" in choice lists
    uint8_t UnitCode = 0;
    double Min = 0;         // -1e15: no lower bound
    double Max = 0;         // 1e15: no upper bound
};
using EdColumnTable = std::vector<EdColumnRec>;

constexpr double kEdNoMin = -1e15;
constexpr double kEdNoMax = 1e15;

extern EdColumnTable gEdXCols, gEdYCols;
extern EdColumnTable gEdStdTypes, gEdStdRbws, gEdStdVbws, gEdStdUnits, gEdStdDetectors, gEdStdFreqModes,
    gEdStdRefModes;

// The choice text of a bandwidth in Hz: its value with the prefixed unit
// ("1 kHz").
std::string EdBandwidthText(int32_t hz);

// Fills the tables of the current kind gFileKind; a kind without tables
// (channel table, any kind) leaves them as they are.
void EdColumnsInit();
void EdColSet(EdColumnTable& table, int16_t position, const std::string& name, const std::string& unitText,
              uint8_t unitCode, double min, double max);
bool EdColHasUnit(const EdColumnTable& table, uint8_t unitCode);
// Index of the first entry with the low byte of unitCode; else that of entry 0.
int16_t EdColIndexOfUnit(const EdColumnTable& table, int32_t unitCode);
// Unit code / text of the first entry with that index; else of entry 0.
uint8_t EdColUnitCode(const EdColumnTable& table, int16_t index);
std::string EdColUnitText(const EdColumnTable& table, int16_t index);
// value limited to the range of the entry at position.
void EdColClamp(const EdColumnTable& table, int16_t position, double& value);
// value within the range of the entry EdColIndexOfUnit finds.
bool EdColInRange(const EdColumnTable& table, int32_t unitCode, double value);
