/*
 * Translates result codes into language texts and back by means of small tables. Formatting and
 * parsing mostly have separate tables, because a parser accepts extra spellings and the "- - -"
 * text where the formatter handles absence in code. Some formatters also write the shared text
 * colour, but only for codes that carry one, so it keeps its earlier value otherwise and a caller
 * has to set its default before the call. Parsing compares with the language loaded at that
 * moment, so a text written under another language generally finds no match.
 */
#include "decode/metstate.h"

#include <cmath>
#include <cstdio>

#include "decode/codetab.h"
#include "decode/mettext.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/edval.h"

namespace {

constexpr int32_t kIdNone = 15983;  // "- - -"
// Colours hold red in the lowest byte: 255 is 0x0000FF and 65280 is 0x00FF00.
constexpr uint32_t kGreen = 65280;
constexpr uint32_t kRed = 255;
constexpr uint8_t kUnitDb = 25;

struct StateRow {
    int16_t code;
    int32_t id;
    int32_t colour;  // -1: leaves the colour
};

// Code 0 is answered before the search, so a table whose code 0 is a real state cannot go through
// here. Neither code 0 nor an unlisted code touches the colour.
std::string StateText(const StateRow* rows, size_t n, uint8_t code) {
    if (code == 0) return LangStr(kIdNone);
    for (size_t i = 0; i < n; ++i) {
        if (rows[i].code != code) continue;
        if (rows[i].colour >= 0) gMetTextColor = static_cast<uint32_t>(rows[i].colour);
        return LangStr(rows[i].id);
    }
    return "";
}

constexpr StateRow kVisionDet[] = {{1, 16117, kGreen}, {2, 16118, kRed}};
constexpr StateRow kSyncSep[] = {{1, 16119, kGreen}, {2, 16120, kRed}, {3, 16121, kRed}};
constexpr StateRow kCarrier[] = {{1, 16124, kGreen}, {2, 16125, kRed}};
// Code 0 is a real, good state here and absence is told by G3SyncValid, hence the separate loop in
// Met3gSyncText instead of StateText.
constexpr StateRow kSync3g[] = {{0, 16278, kGreen}, {1, 16279, kRed},  {2, 16281, -1},
                                {3, 16282, -1},     {4, 16283, kRed}, {5, 16284, kRed}};

// The same code can name different texts in these tables: 2 is 16130 for kBtsc but 16128 for
// kNicam and kFm.
constexpr StgCodeId kBtsc[] = {{0, 16126}, {1, 16127}, {2, 16130}, {3, 16131}};
constexpr StgCodeId kNicam[] = {{0, 16126}, {1, 16127}, {2, 16128}, {3, 16132}, {4, 16133}};
constexpr StgCodeId kFm[] = {{0, 16126}, {1, 16127}, {2, 16128}};
constexpr StgCodeId kAntDiv[] = {{0, 16287}, {1, 16288}, {2, 16289}};

constexpr StgCodeId kVisionDetParse[] = {{1, 16117}, {2, 16118}, {0, kIdNone}};
constexpr StgCodeId kSyncSepParse[] = {{1, 16119}, {2, 16120}, {3, 16121}, {0, kIdNone}};
// Two texts lead to each of the codes 1 and 2, though MetCarrierText writes only 16124 and 16125.
// Likewise 16129 is accepted as code 2 by the two tables below that list it, but is never written.
constexpr StgCodeId kCarrierParse[] = {{0, kIdNone}, {2, 16123}, {2, 16125}, {1, 16122}, {1, 16124}};
constexpr StgCodeId kBtscParse[] = {{0, 16126}, {2, 16130}, {1, 16127}, {3, 16131}};
constexpr StgCodeId kNicamParse[] = {{0, 16126}, {1, 16127}, {2, 16128}, {2, 16129}, {3, 16132}, {4, 16133}};
constexpr StgCodeId kFmParse[] = {{0, 16126}, {1, 16127}, {2, 16128}, {2, 16129}};
constexpr StgCodeId kSync3gParse[] = {{0, 16278}, {1, 16279}, {2, 16281}, {3, 16282}, {4, 16283}, {5, 16284}};

// "+0;-0;0": the level rounded to a whole number, signed unless zero.
std::string SignedWhole(double level) {
    const double r = std::round(level);
    // Catches small negatives such as -0.4, which round to minus zero and would print as "-0"; a
    // NaN also ends here. 2.5 gives "+3" and -2.5 gives "-3", since round goes away from zero at
    // halves.
    if (!(r > 0) && !(r < 0)) return "0";
    // Room for the largest double, which has 309 digits without decimals.
    char buf[400];
    std::snprintf(buf, sizeof buf, r > 0 ? "+%.0f" : "%.0f", r);
    return buf;
}

}  // namespace

std::string MetLevelStateText(double level, uint8_t state) {
    switch (state) {
    case 1: return "(" + SignedWhole(level) + " " + StgUnitText(kUnitDb) + ")";
    case 2: return LangStr(16115);
    case 3: return LangStr(16116);
    default: return LangStr(kIdNone);
    }
}

std::string MetVisionDetText(uint8_t state) {
    return StateText(kVisionDet, std::size(kVisionDet), state);
}

std::string MetSyncSepText(uint8_t state) {
    const std::string t = StateText(kSyncSep, std::size(kSyncSep), state);
    // A code above 3 has no row and gives an empty text, yet the colour still turns red.
    if (state > 3) gMetTextColor = kRed;
    return t;
}

std::string MetCarrierText(uint8_t state) {
    return StateText(kCarrier, std::size(kCarrier), state);
}

std::string MetBtscModeText(uint8_t mode, uint8_t valid) {
    return valid ? StgTabText(kBtsc, mode) : LangStr(kIdNone);
}

std::string MetNicamModeText(uint8_t mode, uint8_t valid) {
    return valid ? StgTabText(kNicam, mode) : LangStr(kIdNone);
}

std::string MetFmModeText(uint8_t mode, uint8_t valid) {
    return valid ? StgTabText(kFm, mode) : LangStr(kIdNone);
}

std::string Met3gSyncText(const WvResultRec& results) {
    if (!results.G3SyncValid) return LangStr(kIdNone);
    for (const StateRow& row : kSync3g) {
        if (row.code != results.G3SyncCode) continue;
        if (row.colour >= 0) gMetTextColor = static_cast<uint32_t>(row.colour);
        return LangStr(row.id);
    }
    // Unlike the StateText formatters, an unlisted code gives "- - -" and not an empty text.
    return LangStr(kIdNone);
}

std::string MetScrCodeText(const WvSettingsRec& settings) {
    return std::to_string(settings.G3PrimScr) + " / " + std::to_string(settings.G3SecScr);
}

std::string MetAntDivText(const WvSettingsRec& settings) {
    const std::string t = StgTabText(kAntDiv, settings.G3AntDiv);
    return settings.G3AntDiv <= 2 ? t : LangStr(kIdNone);
}

int16_t MetLevelStateFromText(const std::string& text, double& level) {
    level = 0;
    if (text == LangStr(kIdNone)) return 0;
    if (text == LangStr(16115)) return 2;
    if (text == LangStr(16116)) return 3;
    // Has to mirror the state 1 text of MetLevelStateText, blank and bracket included, or written
    // levels no longer parse.
    const std::string tail = " " + StgUnitText(kUnitDb) + ")";
    // The length test comes first because the subtraction below is unsigned: a text shorter than
    // the tail would wrap to a huge position and compare would throw.
    if (text.size() >= 1 + tail.size() && text[0] == '(' &&
        text.compare(text.size() - tail.size(), tail.size(), tail) == 0) {
        // For "(+3 dB)" the tail has 4 characters, so 7 - 1 - 4 = 2 are taken and "+3" gives 3.
        // Only the rounded level survives: 2.6 is written as +3 and returns as 3.
        level = EdVal(text.substr(1, text.size() - 1 - tail.size()));
        return 1;
    }
    return -1;
}

int16_t MetVisionDetFromText(const std::string& text) {
    return StgTabFromText(kVisionDetParse, text);
}

int16_t MetSyncSepFromText(const std::string& text) {
    return StgTabFromText(kSyncSepParse, text);
}

int16_t MetCarrierFromText(const std::string& text) {
    // With 0 as the fallback, an unknown text and "- - -" give the same answer.
    return StgTabFromText(kCarrierParse, text, 0);
}

int16_t MetBtscModeFromText(const std::string& text) {
    return StgTabFromText(kBtscParse, text);
}

int16_t MetNicamModeFromText(const std::string& text) {
    return StgTabFromText(kNicamParse, text);
}

int16_t MetFmModeFromText(const std::string& text) {
    return StgTabFromText(kFmParse, text);
}

int16_t Met3gSyncFromText(const std::string& text, WvResultRec& results) {
    const int16_t code = StgTabFromText(kSync3gParse, text);
    // Code 1 is also a genuine state, so the returned 1 alone does not tell failure; G3SyncValid
    // does.
    if (code < 0) {
        results.G3SyncValid = 0;
        results.G3SyncCode = 1;
        return 1;
    }
    results.G3SyncValid = 1;
    results.G3SyncCode = code;
    return code;
}

int16_t MetAntDivFromText(const std::string& text) {
    // Shares the formatter's table, so "- - -" has no row and comes back as 0, not as the code
    // that produced it.
    return StgTabFromText(kAntDiv, text, 0);
}
