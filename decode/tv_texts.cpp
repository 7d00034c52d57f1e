/*
 * Translates the setting codes of the television modes into captions and back. Functions that go
 * both ways use one table for both directions, which keeps writer and parser in step. Some writers
 * check with Listed first and put a fixed substitute in place of an unlisted code. QAM orders and
 * CSO offsets are plain numbers in arrays indexed by the code itself. The last functions combine
 * several record fields into one trigger or line text.
 */
#include "decode/tv_texts.h"

#include "decode/analyzer_texts.h"
#include "decode/codetab.h"
#include "frame/captions.h"

namespace {

// The caption numbers do not run in step with the codes (0 is 17108, 1 is 17105), so they cannot
// be computed by adding an offset.
constexpr StgCodeId kDtvStd[] = {{0, 17108}, {1, 17105}, {2, 17106}, {3, 17107}};
constexpr StgCodeId kTvStd[] = {{0, 16146}, {1, 16147}, {2, 16148}, {3, 16149},
                                {4, 16150}, {5, 16151}, {6, 16152}, {7, 16153}};
constexpr StgCodeId kGrpDelay[] = {{0, 16154}, {1, 16155}, {2, 16156}, {3, 16157}, {4, 16158}, {5, 16159},
                                   {6, 16160}, {7, 16161}, {8, 16162}, {9, 16163}, {10, 16164}};
constexpr StgCodeId kSoundStd[] = {{0, 16165},  {1, 16166},  {2, 16167},  {3, 16168},  {4, 16169},
                                   {5, 16170},  {6, 16171},  {7, 16172},  {8, 16173},  {9, 16174},
                                   {10, 16175}, {11, 16176}, {12, 16177}, {13, 16178}, {14, 16179}};
constexpr StgCodeId kAudioMode[] = {{0, 16293}, {1, 16294}, {2, 16295},   {3, 16296},   {4, 16297},
                                    {5, 16298}, {6, 16299}, {7, 16300},   {8, 16301},   {9, 16302},
                                    {10, 16303}, {11, 16304}, {12, 16305}, {13, 16306}};
constexpr StgCodeId kQam[] = {{0, 17165}, {1, 17166}, {2, 17167}, {3, 17168}, {4, 17169}, {5, 17170}};
// Indexed by the codes of kQam, so both tables must keep the same order; code 3 is order 64.
constexpr int16_t kQamOrder[] = {4, 16, 32, 64, 128, 256};
constexpr StgCodeId kSideband[] = {{0, 16191}, {1, 16192}, {2, 16337}};
constexpr StgCodeId kDtvSideband[] = {{0, 17149}, {1, 17150}};
constexpr StgCodeId kRefAct[] = {{0, 11088}, {1, 11089}};
constexpr StgCodeId kExtInt[] = {{0, 16195}, {1, 16196}};
constexpr StgCodeId kTimeBase[] = {{0, 16254}, {1, 16255}, {2, 16256}, {3, 16257}, {4, 16258}, {5, 16259}};
constexpr StgCodeId kTestLine[] = {{0, 16139}, {1, 16140}, {2, 16141}, {3, 16142}};
// Indexed by the offset code: even codes lie below the carrier, odd ones above it, so code 2 is
// -750000 and code 3 is 750000.
constexpr double kCsoOffsetHz[] = {-250000, 250000, -750000, 750000, -1250000, 1250000};
constexpr int32_t kIdNotApplicable = 15983, kIdLine = 16193, kIdField = 16194, kIdAllLines = 15929;
// A code of kTvStd; with this standard the line texts also name the field.
constexpr int kTvStdNtsc = 3;

// Lets a caller choose its own substitute before StgTabText sees an unlisted code.
template <size_t N>
bool Listed(const StgCodeId (&tab)[N], int32_t code) {
    for (const StgCodeId& e : tab)
        if (e.code == code) return true;
    return false;
}

std::string LineText(uint8_t selector, const int16_t (&lines)[2], uint8_t tvStd) {
    std::string t = LangStr(kIdLine) + " " + std::to_string(selector == 0 ? lines[0] : lines[1]);
    if (tvStd == kTvStdNtsc) t += " / " + LangStr(kIdField) + " " + std::to_string(selector + 1);
    return t;
}

}  // namespace

std::string StgDtvStdText(int32_t code) { return StgTabText(kDtvStd, code); }
int16_t StgDtvStdFromText(const std::string& text) { return StgTabFromText(kDtvStd, text); }
std::string StgTvStdText(int32_t code) { return StgTabText(kTvStd, code); }
int16_t StgTvStdFromText(const std::string& text) { return StgTabFromText(kTvStd, text); }
std::string StgGrpDelayText(int32_t code) { return StgTabText(kGrpDelay, code); }
int16_t StgGrpDelayFromText(const std::string& text) { return StgTabFromText(kGrpDelay, text); }
std::string StgSoundStdText(int32_t code) { return StgTabText(kSoundStd, code); }
int16_t StgSoundStdFromText(const std::string& text) { return StgTabFromText(kSoundStd, text); }

std::string StgAudioModeText(int32_t code) { return Listed(kAudioMode, code) ? StgTabText(kAudioMode, code) : "--"; }
// An unknown text gives the same 0 as the caption of code 0, so a caller cannot tell the two
// apart.
uint8_t StgAudioModeFromText(const std::string& text) {
    return static_cast<uint8_t>(StgTabFromText(kAudioMode, text, 0));
}

std::string StgQamText(int32_t code) { return StgTabText(kQam, code); }
// Gives 0 for a code beyond the table, which StgQamCodeFromOrder in turn answers with -1.
int16_t StgQamOrder(uint8_t code) { return code < std::size(kQamOrder) ? kQamOrder[code] : 0; }
// The inverse of StgQamOrder, found by search because the orders are not evenly spaced: 128 gives
// 4, and an order not listed gives -1.
int16_t StgQamCodeFromOrder(int32_t order) {
    for (size_t i = 0; i < std::size(kQamOrder); ++i)
        if (kQamOrder[i] == order) return static_cast<int16_t>(i);
    return -1;
}

std::string StgSidebandText(int32_t code) { return StgTabText(kSideband, code); }
int16_t StgSidebandFromText(const std::string& text) { return StgTabFromText(kSideband, text); }
std::string StgDtvSidebandText(int32_t code) {
    return Listed(kDtvSideband, code) ? StgTabText(kDtvSideband, code) : LangStr(kIdNotApplicable);
}
std::string StgRefActText(int32_t code) { return Listed(kRefAct, code) ? StgTabText(kRefAct, code) : "-"; }
int16_t StgRefActFromText(const std::string& text) { return StgTabFromText(kRefAct, text); }
std::string StgExtIntText(int32_t code) { return StgTabText(kExtInt, code); }
int16_t StgExtIntFromText(const std::string& text) { return StgTabFromText(kExtInt, text); }
std::string StgTimeBaseText(int32_t code) { return StgTabText(kTimeBase, code); }
int16_t StgTimeBaseFromText(const std::string& text) { return StgTabFromText(kTimeBase, text); }
std::string StgTestLineText(int32_t code) { return StgTabText(kTestLine, code); }
int16_t StgTestLineFromText(const std::string& text) { return StgTabFromText(kTestLine, text); }

// No listed offset is 0, so a result of 0 marks a code outside the table.
double StgCsoOffsetHz(uint8_t code) { return code < std::size(kCsoOffsetHz) ? kCsoOffsetHz[code] : 0; }

std::string StgTvTrigText(const WvSettingsRec& r) {
    switch (r.TrigMode) {
    // These trigger modes are not specific to television and use the general trigger text.
    case 0:
    case 1:
    case 8: return StgTrigText(r.TrigMode);
    case 4:
        return StgExtIntText(r.TvTrigSource) + " " + std::to_string(r.TvTrigLine) + " / " +
               std::to_string(r.TvTrigField + 1);
    // This mode triggers on all lines, so the stored line and field are left out.
    case 5: return StgExtIntText(r.TvTrigSource) + " " + LangStr(kIdAllLines);
    default: return LangStr(kIdNotApplicable);
    }
}

// The field selector picks one of the two stored line numbers, so TvBarField and TvBarLine belong
// together, as do their quiet-line counterparts below.
std::string StgTvBarLineText(const WvSettingsRec& r) { return LineText(r.TvBarField, r.TvBarLine, r.TvStd); }
std::string StgTvQuietLineText(const WvSettingsRec& r) { return LineText(r.TvQuietField, r.TvQuietLine, r.TvStd); }
