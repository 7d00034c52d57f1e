/*
 * Converts unit, mode, scale and impedance codes to text and back, and tracks the power-sensor
 * model. Writing the name of mode 3 normalises the record's sensor and stores the result in
 * gStgSensorModel, which StgSensorIsDirectional then reads. That answer therefore belongs to the
 * record normalised last, and the order of calls matters when several records are handled. Modes
 * and scales have separate parse tables because several captions can stand for one code.
 */
#include "decode/units.h"

#include "decode/codetab.h"
#include "decode/stgrec.h"
#include "frame/captions.h"

std::string gStgSensorModel;

namespace {

// Codes 14, 15 and 16 share caption 16741, so parsing that text cannot tell which of them was
// written.
constexpr StgCodeId kUnits[] = {
    {0, 16720},  {1, 16723},  {2, 16730},  {3, 16736},  {4, 16739},  {5, 16749},  {6, 16746},  {7, 16764},
    {8, 16755},  {9, 16756},  {10, 16722}, {11, 16731}, {12, 16732}, {13, 16733}, {14, 16741}, {15, 16741},
    {16, 16741}, {17, 16725}, {18, 16767}, {19, 16726}, {20, 16750}, {21, 16751}, {22, 16724}, {23, 16761},
    {24, 16762}, {25, 16744}, {26, 16763}, {27, 16748}, {28, 16768}, {29, 16769}, {30, 16770}, {31, 16773},
    {32, 16774}, {33, 16775}, {34, 16776}, {35, 16777}, {36, 16778}, {37, 16791},
};

// Modes with one name.
constexpr StgCodeId kModeNames[] = {
    {1, 15955},  {2, 15956},  {4, 15965},  {5, 15957},  {6, 15958},  {7, 16005},  {10, 16082},
    {11, 16200}, {12, 16277}, {-1, 16073}, {-2, 16076}, {-4, 16068}, {-5, 16069}, {-6, 16204},
    {-7, 16181}, {-8, 16183}, {-9, 16185},
};

// Parser order; negative modes as their unsigned byte.
constexpr StgCodeId kModeParse[] = {
    {1, 15955},   {2, 15956},   {3, 16014},   {3, 16015},   {3, 16016},   {3, 16017},   {3, 16081},
    {3, 16018},   {4, 15965},   {5, 15957},   {7, 16005},   {6, 15958},   {8, 15971},   {8, 15970},
    {9, 15973},   {9, 15972},   {10, 16082},  {11, 16200},  {255, 16073}, {254, 16076}, {251, 16069},
    {252, 16068}, {249, 16181}, {249, 16182}, {248, 16183}, {248, 16184}, {247, 16185}, {247, 11167},
    {250, 16204}, {12, 16277},
};
// The directional sensor of another meter family, named as such in files.
constexpr const char* kKmrModeName = "Power Sensor (KMR-PD3)";

struct SensorName {
    const char* model;       // as the instrument reports it
    const char* normalised;  // as gStgSensorModel holds it
    int32_t modeId;          // name of mode 3 with this sensor
};
// KMR-PD3 is treated as a PVX-PD2: it has the same normalised model and the same mode caption.
constexpr SensorName kSensors[] = {
    {"Unknown", "Unknown", 16014}, {"PVX-PA2", "PVX-PA2", 16015}, {"PVX-PA1", "PVX-PA1", 16016},
    {"PVX-PD2", "PVX-PD2", 16017}, {"KMR-PD3", "PVX-PD2", 16017}, {"PVX-PD1", "PVX-PD1", 16081},
};

// Code 10 has no row here, and the text of kIdSmithChartRange parses to -1 rather than to a code.
constexpr StgCodeId kScales[] = {
    {0, 16209},  {1, 16210},  {2, 16211},  {3, 16212},  {4, 16213},  {5, 16214},  {6, 16215},  {7, 16216},
    {8, 16217},  {9, 16218},  {11, 16220}, {12, 16221}, {13, 16222}, {14, 16223}, {15, 16224}, {16, 16225},
    {17, 16226}, {18, 16227}, {19, 16228}, {20, 16229}, {21, 16230}, {22, 16231}, {23, 16232}, {24, 16233},
    {25, 16234}, {26, 16235}, {27, 16236}, {28, 16237}, {29, 16238}, {30, 16239}, {31, 16240}, {32, 16241},
    {33, 16242}, {34, 16243}, {35, 16244}, {36, 16245}, {37, 16246}, {38, 16247}, {39, 16248}, {40, 16249},
};
// Ranges of the receiver display (mode 8).
constexpr StgCodeId kScalesMode8[] = {
    {0, 16058}, {1, 16059}, {2, 16060}, {3, 16063}, {7, 16061}, {22, 16062},
};

struct ScaleParse {
    int32_t id;
    int16_t code;  // -1: a range text that is no scale code
    int16_t xDivs, yDivs;
};
constexpr int32_t kIdSmithChartRange = 16219;
// Codes 0 to 3, 7 and 22 appear twice, once with the general caption and once with that of mode 8,
// so a text can be parsed without knowing the mode. Codes 11, 12, 13 and 25 imply a grid other
// than 10 by 10.
constexpr ScaleParse kScaleParse[] = {
    {16209, 0, 10, 10},  {16058, 0, 10, 10},  {16210, 1, 10, 10},  {16059, 1, 10, 10},
    {16211, 2, 10, 10},  {16060, 2, 10, 10},  {16212, 3, 10, 10},  {16063, 3, 10, 10},
    {16213, 4, 10, 10},  {16214, 5, 10, 10},  {16215, 6, 10, 10},  {16216, 7, 10, 10},
    {16061, 7, 10, 10},  {16217, 8, 10, 10},  {16218, 9, 10, 10},  {kIdSmithChartRange, -1, 10, 10},
    {16220, 11, 12, 8},  {16221, 12, 12, 10}, {16222, 13, 12, 10}, {16223, 14, 10, 10},
    {16224, 15, 10, 10}, {16225, 16, 10, 10}, {16226, 17, 10, 10}, {16227, 18, 10, 10},
    {16228, 19, 10, 10}, {16229, 20, 10, 10}, {16230, 21, 10, 10}, {16231, 22, 10, 10},
    {16062, 22, 10, 10}, {16232, 23, 10, 10}, {16233, 24, 10, 10}, {16234, 25, 10, 8},
    {16235, 26, 10, 10}, {16236, 27, 10, 10}, {16237, 28, 10, 10}, {16238, 29, 10, 10},
    {16239, 30, 10, 10}, {16240, 31, 10, 10}, {16241, 32, 10, 10}, {16242, 33, 10, 10},
    {16243, 34, 10, 10}, {16244, 35, 10, 10}, {16245, 36, 10, 10}, {16246, 37, 10, 10},
    {16247, 38, 10, 10}, {16248, 39, 10, 10}, {16249, 40, 10, 10},
};

}  // namespace

std::string StgUnitText(int32_t code) { return StgTabText(kUnits, code); }

int16_t StgUnitFromText(const std::string& text) { return StgTabFromText(kUnits, text); }

bool StgDistIsMeter(const WvSettingsRec& rec) { return rec.DistUnit == 27; }

void StgSensorModelSet(WvSettingsRec& rec) {
    std::string model = StgFixTrim(rec.PsModel);
    // The record keeps its own model name, only trimmed: "KMR-PD3" stays in PsModel while
    // gStgSensorModel becomes "PVX-PD2".
    StgFixSet(rec.PsModel, model);
    // Set before the search, so that a model missing from the table does not leave the previous
    // record's sensor in place.
    gStgSensorModel = "Unknown";
    for (const SensorName& s : kSensors)
        if (model == s.model) {
            gStgSensorModel = s.normalised;
            break;
        }
}

// Compares normalised names, so a KMR-PD3 counts as directional too. Before the first
// StgSensorModelSet the answer is false.
bool StgSensorIsDirectional() { return gStgSensorModel == "PVX-PD1" || gStgSensorModel == "PVX-PD2"; }

std::string StgMeasModeText(WvSettingsRec& rec) {
    switch (rec.MeasMode) {
    case 3: {
        // Has to come first, because it trims PsModel and refreshes the model
        // StgSensorIsDirectional relies on.
        StgSensorModelSet(rec);
        std::string model = StgFixTrim(rec.PsModel);
        for (const SensorName& s : kSensors)
            if (model == s.model) return LangStr(s.modeId);
        // A model outside kSensors, a blank one included, gives an empty name, whereas the literal
        // "Unknown" has a caption.
        return "";
    }
    case 8: return LangStr(rec.ChanMode == 1 ? 15971 : 15970);
    case 9: return LangStr(rec.ChanMode == 1 ? 15973 : 15972);
    default: return StgTabText(kModeNames, rec.MeasMode);
    }
}

int16_t StgMeasModeFromText(const std::string& text) {
    // The fixed name sits between the average and the directional sensors.
    for (size_t i = 0; i < std::size(kModeParse); ++i) {
        // Tested on reaching the row of 16081, after the captions of the rows before it, and
        // compared as a fixed string independent of the language.
        if (kModeParse[i].id == 16081 && text == kKmrModeName) return 3;
        // Several captions may lead to one mode: 16181 and 16182 both give 249, which is -7 as an
        // unsigned byte (256 - 7).
        if (LangStr(kModeParse[i].id) == text) return kModeParse[i].code;
    }
    return -1;
}

std::string StgScaleText(int32_t code, int32_t mode) {
    // Mode 8 replaces the captions of six codes and uses the general table for the rest: code 7
    // gives 16061 here and 16216 elsewhere, while code 5 gives 16214 in both cases.
    if (mode == 8)
        for (const StgCodeId& e : kScalesMode8)
            if (e.code == code) return LangStr(e.id);
    return StgTabText(kScales, code);
}

int16_t StgScaleFromText(const std::string& text, int16_t& xDivs, int16_t& yDivs) {
    xDivs = 10;
    yDivs = 10;
    for (const ScaleParse& e : kScaleParse) {
        if (LangStr(e.id) != text) continue;
        // A row with code -1 is a known range text without a scale code; it keeps the 10 by 10
        // grid and returns the same -1 as an unknown text.
        if (e.code >= 0) {
            xDivs = e.xDivs;
            yDivs = e.yDivs;
        }
        return e.code;
    }
    return -1;
}

// Codes 1 and 2 both mean 75 ohm; an unknown code gives 0.
int16_t StgImpedanceOhm(int32_t code) {
    if (code == 0) return 50;
    if (code == 1 || code == 2) return 75;
    return 0;
}

// 75 ohm gives code 1, so a code 2 does not survive the way through ohms and back. Values other
// than 50 and 75, including the 0 for an unknown code, give -1.
int16_t StgImpedanceCode(int16_t ohm) {
    if (ohm == 50) return 0;
    if (ohm == 75) return 1;
    return -1;
}
