/*
 * Converts setting codes to display text and parses such text back to codes. The plain pairs near
 * the top hand a table to StgTabText and StgTabFromText, while attenuation, bridge, preselector,
 * detector, span and bandwidth follow rules of their own. Texts come from LangStr at each call, so
 * a text written under one language library parses only if the loaded library gives the same text.
 * The only mutable state is gStgActiveSweepSettings, which StgDetectorText consults for its
 * suffix.
 */
#include "decode/analyzer_texts.h"

#include <cmath>
#include <cstdlib>

#include "decode/codetab.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/format.h"
#include "frame/parse.h"

// The hook is optional: StgDetectorText tests the pointer before calling it, and tests the
// returned record before reading its flags.
const WvSettingsRec* (*gStgActiveSweepSettings)() = nullptr;

namespace {

// In these tables the position of an entry means nothing to the formatters, which search by code.
// The parsers take the first entry whose text matches, so order decides when two ids carry the
// same text.
constexpr StgCodeId kCnRef[] = {{0, 11033}, {1, 11034}};
constexpr StgCodeId kTrig[] = {{0, 15924}, {1, 15925}, {2, 15926}, {3, 15927}, {4, 15928},
                               {5, 15929}, {6, 15930}, {7, 15931}, {8, 15932}};
constexpr StgCodeId kBnc[] = {{0, 16187}, {1, 16188}, {2, 16189}, {3, 16190}};
constexpr StgCodeId kRefLock[] = {{0, 16006}, {1, 16007}, {2, 16008}, {3, 16009}};
constexpr StgCodeId kOnOff[] = {{0, 16012}, {1, 16013}};
constexpr StgCodeId kDynRange[] = {{0, 16049}, {1, 16050}, {2, 16051}};
constexpr StgCodeId kTraceMode[] = {{0, 15936}, {1, 15937}, {2, 15938}, {3, 15939}};
constexpr StgCodeId kTraceStyle[] = {{0, 16064}, {1, 16065}};
constexpr StgCodeId kAtten[] = {{0, 15992}, {1, 15993}, {2, 15994}, {3, 15995}};
constexpr StgCodeId kPsTime[] = {{0, 15977}, {1, 15978}, {2, 15979}};
constexpr StgCodeId kPsStd[] = {{0, 16024}, {1, 16025}, {2, 16026}, {3, 16027}, {4, 16028},
                                {5, 16029}, {6, 16030}, {7, 16031}, {8, 16032}, {9, 16033}};
constexpr StgCodeId kTgDisp[] = {{0, 16308}, {1, 16310}, {2, 16309}, {3, 16312}, {4, 16311}, {5, 16343}};
// The display parser compares in id order.
constexpr StgCodeId kTgDispParse[] = {{0, 16308}, {2, 16309}, {1, 16310}, {4, 16311}, {3, 16312}, {5, 16343}};
constexpr StgCodeId kSmithFmt[] = {{0, 16318}, {1, 16319}, {2, 16320}, {3, 16321},
                                   {4, 16322}, {5, 16323}, {6, 16324}};
constexpr StgCodeId kBridge[] = {{1, 16346}, {2, 16347}};
constexpr int32_t kIdNoBridge = 16345;
constexpr int32_t kIdNotConnected = 15911, kIdBypass = 15912, kIdFilterPath = 15913;
constexpr StgCodeId kDetector[] = {{0, 15941}, {1, 15942}, {2, 15943}, {3, 15944}, {4, 15945},
                                   {5, 15946}, {6, 15947}, {7, 15948}, {8, 15949}, {9, 15950}};
// Code 4 is listed twice because StgDetectorText writes it with either of two texts, 15945 or
// kIdPeak (16057). Both must read back as 4.
constexpr StgCodeId kDetectorParse[] = {{0, 15941}, {1, 15942}, {2, 15943}, {3, 15944},
                                        {4, 15945}, {4, 16057}, {5, 15946}, {6, 15947},
                                        {7, 15948}, {8, 15949}, {9, 15950}};
constexpr int32_t kIdPeak = 16057;
constexpr const char* kAutoSuffix = " (Auto)";
constexpr int32_t kIdZeroSpan = 15981, kIdAuto = 16067, kIdCispr = 16779;
constexpr int32_t kIdNotApplicable = 15983;
// A language id, used to fetch the unit text for StrParseValue. The constant of the same name in
// decode/metdecode.cpp is a unit code with the value 10, so the two must not be interchanged.
constexpr int32_t kUnitHz = 16722;

// Bandwidths in Hz by RBW code; codes 10 to 13 are the CISPR bandwidths.
constexpr int32_t kRbwHz[] = {1000,   3000,   10000,  30000,  100000,  300000,  1000000, 100,
                              300,    200000, 200,    9000,   120000,  1000000, 600000,  3000000,
                              7000000, 0,     0,      0,      0,       30};
// The index is the VBW code, so entries may be appended but not reordered: code 0 is 10 Hz and
// code 11 is 3 MHz.
constexpr int32_t kVbwHz[] = {10, 30, 100, 300, 1000, 3000, 10000, 30000, 100000, 300000, 1000000, 3000000};

// Accepts one to three digits without sign or blanks. The length limit keeps the value at 999 or
// less, so the atoi call in StgAttenFromText cannot overflow.
bool IsDecimalInteger(const std::string& t) {
    if (t.empty() || t.size() > 3) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string StgCnRefText(int32_t code) { return StgTabText(kCnRef, code); }
int16_t StgCnRefFromText(const std::string& text) { return StgTabFromText(kCnRef, text); }
std::string StgTrigText(int32_t code) { return StgTabText(kTrig, code); }
int16_t StgTrigFromText(const std::string& text) { return StgTabFromText(kTrig, text); }
std::string StgBncModeText(int32_t code) { return StgTabText(kBnc, code); }
int16_t StgBncModeFromText(const std::string& text) { return StgTabFromText(kBnc, text); }
std::string StgRefLockText(int32_t code) { return StgTabText(kRefLock, code); }
int16_t StgRefLockFromText(const std::string& text) { return StgTabFromText(kRefLock, text); }
std::string StgOnOffText(int32_t code) { return StgTabText(kOnOff, code); }
int16_t StgOnOffFromText(const std::string& text) { return StgTabFromText(kOnOff, text); }
std::string StgDynRangeText(int32_t code) { return StgTabText(kDynRange, code); }
int16_t StgDynRangeFromText(const std::string& text) { return StgTabFromText(kDynRange, text); }
std::string StgTraceModeText(int32_t code) { return StgTabText(kTraceMode, code); }
int16_t StgTraceModeFromText(const std::string& text) { return StgTabFromText(kTraceMode, text); }
std::string StgTraceStyleText(int32_t code) { return StgTabText(kTraceStyle, code); }
int16_t StgTraceStyleFromText(const std::string& text) { return StgTabFromText(kTraceStyle, text); }
std::string StgPsTimeText(int32_t code) { return StgTabText(kPsTime, code); }
int16_t StgPsTimeFromText(const std::string& text) { return StgTabFromText(kPsTime, text); }
std::string StgPsStdText(int32_t code) { return StgTabText(kPsStd, code); }
int16_t StgPsStdFromText(const std::string& text) { return StgTabFromText(kPsStd, text); }
std::string StgTgDispText(int32_t code) { return StgTabText(kTgDisp, code); }
// Uses the separate parse table, and answers 0 rather than -1 for an unknown text, so a caller
// cannot tell that case from the display with code 0.
int16_t StgTgDispFromText(const std::string& text) { return StgTabFromText(kTgDispParse, text, 0); }
std::string StgSmithFmtText(int32_t code) { return StgTabText(kSmithFmt, code); }
int16_t StgSmithFmtFromText(const std::string& text) { return StgTabFromText(kSmithFmt, text, 0); }

// Searches the table itself instead of calling StgTabText, which would give "" for an unlisted
// code and lose the number.
std::string StgAttenText(int32_t code) {
    for (const StgCodeId& e : kAtten)
        if (e.code == code) return LangStr(e.id);
    return std::to_string(code);
}

// Table texts win over numbers. Otherwise a plain number up to 255 is the code itself: "40" gives
// 40, while "256" and "-5" give -1.
int16_t StgAttenFromText(const std::string& text) {
    int16_t code = StgTabFromText(kAtten, text);
    if (code >= 0) return code;
    if (IsDecimalInteger(text)) {
        int n = std::atoi(text.c_str());
        if (n <= 255) return static_cast<int16_t>(n);
    }
    return -1;
}

std::string StgBridgeText(int32_t code) {
    for (const StgCodeId& e : kBridge)
        if (e.code == code) return LangStr(e.id);
    return LangStr(kIdNoBridge);
}

// The connected byte is decisive: when it is 0, the bypass byte has no influence on the text.
std::string StgPreselText(uint8_t connected, uint8_t bypass) {
    if (connected == 0) return LangStr(kIdNotConnected);
    return LangStr(bypass != 0 ? kIdBypass : kIdFilterPath);
}

int16_t StgPreselFromText(const std::string& text, uint8_t& bypass) {
    // Set before the comparisons, so bypass is defined on every return, including the -1 for an
    // unknown text.
    bypass = 1;
    if (text == LangStr(kIdNotConnected)) return 0;
    if (text == LangStr(kIdBypass)) return 1;
    if (text == LangStr(kIdFilterPath)) {
        bypass = 0;
        return 1;
    }
    return -1;
}

std::string StgDetectorText(int32_t detector, int32_t mode, bool withAuto) {
    std::string text;
    // Detector 4 has a second name in modes 8 and 9. StgDetectorFromText maps both names to 4, so
    // the mode is not needed for reading back.
    if (detector == 4 && (mode == 8 || mode == 9))
        text = LangStr(kIdPeak);
    else
        text = StgTabText(kDetector, detector);
    if (withAuto && gStgActiveSweepSettings) {
        const WvSettingsRec* active = gStgActiveSweepSettings();
        if (active && StgFlagDetAuto(active->Flags)) text += kAutoSuffix;
    }
    return text;
}

int16_t StgDetectorFromText(const std::string& text) {
    std::string t = text;
    const std::string suffix = kAutoSuffix;
    // One trailing suffix is removed before the lookup, since the table holds bare names. The auto
    // flag it stood for is not reported to the caller.
    if (t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
        t.erase(t.size() - suffix.size());
    return StgTabFromText(kDetectorParse, t);
}

std::string StgSpanText(double spanHz) {
    // Only an exact 0 gets the zero span text; a tiny non-zero span is still written as a number.
    if (spanHz == 0) return LangStr(kIdZeroSpan);
    return StrGeneralNum(spanHz);
}

double StgSpanFromText(const std::string& text) {
    // The zero span text has to be tested first, because it is a name and not a number. A parse
    // failure also gives 0, so the result alone does not tell the two apart.
    if (text == LangStr(kIdZeroSpan)) return 0;
    double value = 0;
    if (!StrParseValue(text, value, LangStr(kUnitHz), 0)) return 0;
    return value;
}

int32_t StgRbwHz(uint8_t rbwCode, uint8_t cisprCode, uint8_t cisprOn) {
    // The CISPR switch selects which of the two codes counts; the other is ignored. With rbwCode 2
    // and cisprCode 11, the result is 10000 when the switch is off and 9000 when it is on.
    uint8_t code = cisprOn != 0 ? cisprCode : rbwCode;
    // Codes past the table give 0, the same answer as the empty slots 17 to 20.
    return code < std::size(kRbwHz) ? kRbwHz[code] : 0;
}

std::string StgRbwText(uint8_t rbwCode, uint8_t cisprCode, uint8_t cisprOn, uint8_t autoOn, int32_t mode) {
    // Automatic bandwidth is shown as a word in mode 9 only; in other modes autoOn is ignored and
    // the number is written.
    if (autoOn != 0 && mode == 9) return LangStr(kIdAuto);
    std::string text = std::to_string(StgRbwHz(rbwCode, cisprCode, cisprOn));
    if (cisprOn != 0) text += LangStr(kIdCispr);
    return text;
}

int16_t StgRbwFromText(const std::string& text, uint8_t& cisprOn, uint8_t& autoOn) {
    const std::string autoText = LangStr(kIdAuto);
    if (!autoText.empty() && text.find(autoText) != std::string::npos) {
        // The auto text may stand anywhere in the string. It sets both flags and yields code 13
        // without looking at any number, so the bandwidth that was in force is not recovered.
        cisprOn = autoOn = 1;
        return 13;
    }
    autoOn = 0;
    std::string t = text;
    const std::string cispr = LangStr(kIdCispr);
    size_t at = cispr.empty() ? std::string::npos : t.find(cispr);
    cisprOn = at != std::string::npos ? 1 : 0;
    // Cuts from the CISPR mark to the end so that EdVal sees only the number in front of it.
    if (at != std::string::npos) t.erase(at);
    double hz = std::nearbyint(EdVal(t));
    // 1 MHz is the one bandwidth listed twice, as code 6 and as CISPR code 13, so the mark
    // decides. A plain search would stop at 6.
    if (hz == 1000000) return cisprOn ? 13 : 6;
    // The non-zero test keeps a value of 0 from matching the empty slot at code 17.
    for (size_t code = 0; code < std::size(kRbwHz); ++code)
        if (kRbwHz[code] != 0 && kRbwHz[code] == hz) return static_cast<int16_t>(code);
    return -1;
}

int32_t StgVbwHz(uint8_t code) { return code < std::size(kVbwHz) ? kVbwHz[code] : 0; }

// Needs an exact table value, without rounding to a neighbour. 0 is not in the table, so the 0
// that StgVbwHz gives for a bad code comes back as -1.
int16_t StgVbwCodeFromHz(int32_t hz) {
    for (size_t code = 0; code < std::size(kVbwHz); ++code)
        if (kVbwHz[code] == hz) return static_cast<int16_t>(code);
    return -1;
}

std::string StgOptNameText(bool present, const std::string& name) {
    return present ? name : LangStr(kIdNotApplicable);
}

std::string StgOptNameFromText(const std::string& text, bool& present) {
    const std::string none = LangStr(kIdNotApplicable);
    present = text != none;
    // A real name is cut to 16 bytes; the "not applicable" text is returned whole, with present
    // false.
    return present ? text.substr(0, 16) : none;
}

bool StgTrigIsOn(const WvSettingsRec& rec) { return rec.TrigMode != 0; }
bool StgTrigIsVideo(const WvSettingsRec& rec) { return rec.TrigMode == 1; }
// Every unit code except 22 and 4 counts as relative, including codes that are not known here.
bool StgPsRelUnit(const WvSettingsRec& rec) { return rec.PsUnit != 22 && rec.PsUnit != 4; }
bool StgDetIsAutoPeak(int16_t detector) { return detector == 2; }

// These predicates each test one bit of the same flag byte, and a non-zero result converts to
// true. For 0x81, only StgFlagRbw and StgFlagDetAuto hold.
bool StgFlagRbw(uint8_t flags) { return flags & 0x01; }
bool StgFlagVbw(uint8_t flags) { return flags & 0x02; }
bool StgFlagSwt(uint8_t flags) { return flags & 0x04; }
bool StgFlagRef(uint8_t flags) { return flags & 0x08; }
bool StgFlagMeas(uint8_t flags) { return flags & 0x10; }
bool StgFlagFreq(uint8_t flags) { return flags & 0x20; }
bool StgFlagDet(uint8_t flags) { return flags & 0x40; }
bool StgFlagDetAuto(uint8_t flags) { return flags & 0x80; }
