/*
 * Writes the lines of the television result tables, one line for each call, chosen by item. Each
 * function compares the item with language ids, fills label, value and unit from the results
 * record or the settings, and relies on MetResultText having emptied the label and put "--.-" in
 * the value. The analog-TV and TV-carrier lists share TvSettingsLine and CombinedRefLevel for
 * lines that come from the settings or the reference level. Most measured numbers go through
 * MetValueText, which turns an invalid result into "- - -" with no unit.
 */
#include "decode/mettv.h"

#include <cmath>

#include "decode/metstate.h"
#include "decode/mettext.h"
#include "decode/tv_texts.h"
#include "decode/units.h"
#include "decode/wvregstg.h"
#include "frame/captions.h"
#include "frame/format.h"

namespace {

constexpr int32_t kIdNoValue = 17024;  // "--.-"
constexpr int32_t kIdNone = 15983;     // "- - -"
constexpr int32_t kIdBlank = 16285;    // the empty line of a table
constexpr uint32_t kRed = 255;
constexpr const char* kMissingLabel = "missing label !!!";
constexpr const char* kError = "ERROR";

// The lines of the settings that the analog-TV and TV-carrier lists share.
// True when id named one of them.
bool TvSettingsLine(const WvResultRec& r, const WvSettingsRec& s, int32_t id, bool visionFreq,
                    bool channel, std::string& value, std::string& unit) {
    // The fixed ids are tested around the two flags, because the vision-frequency and channel
    // lines have different ids in the two lists; the caller works out the flags from its own ids.
    if (id == 16092) {
        unit.clear();
        value = StgTvStdText(s.TvStd) + " - " + StgGrpDelayText(s.TvGrpDelay);
    } else if (id == 16093) {
        unit.clear();
        value = StgSoundStdText(s.SoundStd);
    } else if (visionFreq) {
        unit = LangStr(16722);
        value = StrValTextByUnit(WvRegCenter(s), unit);
    } else if (channel) {
        unit.clear();
        // Only channel mode 1 has a number to show; any other mode gives "- - -".
        if (s.ChanMode == 1) {
            std::string u;
            value = StrValTextByUnit(s.ChanNumber, u);
        } else {
            value = LangStr(kIdNone);
        }
    } else if (id == 17198) {
        unit.clear();
        value = StgSidebandText(s.TvSideband);
    } else if (id == 16096) {
        unit.clear();
        value = MetLevelStateText(r.TvRefLevel, r.TvRefState);
    } else {
        // Nothing has been written at this point, so the caller can go on to its own lines with
        // value and unit as they were.
        return false;
    }
    return true;
}

// "Ref Level" of the settings with the level state behind it.
void CombinedRefLevel(const WvSettingsRec& s, double level, uint8_t state, std::string& label,
                      std::string& value, std::string& unit) {
    // The value and unit of settings item 17033 are joined with the state into one text, which is
    // why the unit is emptied at the end.
    std::string v, u;
    MetStgItem(s, 17033, v, u);
    label = LangStr(16096);
    value = v + " " + u + " " + MetLevelStateText(level, state);
    unit.clear();
}

// Gives the number without a unit; callers add the dB text themselves, either in the unit or
// inside a combined value.
std::string SnText(bool valid, double sn) {
    if (!valid) return LangStr(kIdNoValue);
    std::string u;
    return StrValTextAuto(sn, 3, "", u);
}

}  // namespace

// Counts the steps of ten needed to bring |x| into the range from 1 up to 10: 0.00032 takes four
// multiplications to reach 3.2 and gives -4, while 25000 takes four divisions and gives 4.
int16_t MetDecExponent(double x) {
    double a = std::fabs(x);
    // Zero and infinity must leave here, since no multiplying or dividing by ten would ever end
    // the loops below for them. NaN also gives 0.
    if (a == 0 || !std::isfinite(a)) return 0;
    int32_t n = 0;
    while (a < 1) {
        a *= 10;
        // 24 multiplications are allowed; a number that needs a 25th is treated like zero.
        if (--n < -24) return 0;
    }
    while (a >= 10) {
        a /= 10;
        ++n;
    }
    return static_cast<int16_t>(n);
}

// State 1 is a measured offset. States 2 and 3 mean the offset lies beyond the number held, shown
// with ">" or "<" and in red. Any other state has no number.
void MetTvCarrierOffsetText(const WvResultRec& r, std::string& value, std::string& unit) {
    unit = StgUnitText(10);
    switch (r.TvCarrierOffsetState) {
    case 1:
        value = StrValText(r.TvCarrierOffset, 3, 3, unit, unit);
        break;
    case 2:
    case 3:
        value = (r.TvCarrierOffsetState == 2 ? "> " : "< ") + StrValText(r.TvCarrierOffset, 3, 3, unit, unit);
        gMetTextColor = kRed;
        break;
    default:
        // No number is formatted in this branch, so the unit text is put together by hand to stand
        // beside the dashes.
        unit = LangStr(16708) + unit;
        value = "---";
        break;
    }
}

void MetAnalogTvText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                     std::string& unit, int32_t item) {
    // Many lines of this list are plain words without a unit, so the caller's old unit is removed
    // before a line is chosen.
    unit.clear();
    // Line numbers stand for the label ids of the list.
    static constexpr int32_t kLineIds[] = {0,     16092, 16093, 16094, 16052, 17198, 16096, 16097, 16098,
                                           16099, 16100, 0,     16104, 0,     0,     0,     16108, 16109,
                                           16110, 16111, 16112};
    // Item 7 becomes 16097, for example. An entry of 0 leaves the number as it is: 11 has its own
    // case below, while 13, 14 and 15 reach the default. Larger items are taken as language ids
    // already.
    int32_t id = item;
    if (item >= 1 && item <= 20 && kLineIds[item] != 0) id = kLineIds[item];
    // The shared settings lines are tried first; the ids in the switch are those that
    // TvSettingsLine does not know.
    if (TvSettingsLine(r, s, id, id == 16094, id == 16052, value, unit)) {
        label = LangStr(id);
        return;
    }
    switch (id) {
    case 17213:
        CombinedRefLevel(s, r.TvRefLevel, r.TvRefState, label, value, unit);
        return;
    case 16252:
        label = LangStr(16252);
        if (r.TvVisionLevelValid) {
            unit = StgUnitText(r.TvVisionLevelUnit);
            value = StrValText(r.TvVisionLevel, -1, 0, unit, unit);
        } else {
            value = LangStr(kIdNone);
        }
        return;
    case 16097:
        label = LangStr(16097);
        MetTvCarrierOffsetText(r, value, unit);
        return;
    case 16098:
        label = LangStr(16098);
        value = MetVisionDetText(r.TvVisionDetState);
        return;
    case 16099:
        label = LangStr(16099);
        value = MetSyncSepText(r.TvSyncSepState);
        return;
    case 16100:
        label = LangStr(16100);
        // The luminance is held in volts. In IRE, 0.714 divided by 0.00714 gives 100.0; in other
        // units the last digit shown stands for 0.0001 V.
        unit = StgUnitText(r.TvLumUnit);
        if (!r.TvLuminanceValid)
            value = LangStr(kIdNoValue);
        else if (r.TvLumUnit == 33)  // IRE: 7.14 mV each
            value = StrValText(r.TvLuminance / 0.00714, -1, 0, unit, unit);
        else
            value = StrValText(r.TvLuminance, -4, -3, unit, unit);
        return;
    case 16101:
        label = LangStr(16101);
        unit = StgUnitText(25);
        value = SnText(r.TvSnBarValid, r.TvSnBar);
        return;
    case 16102:
        label = LangStr(16102);
        unit = StgUnitText(25);
        value = SnText(r.TvSnNomValid, r.TvSnNom);
        return;
    // Both signal-to-noise figures share one line, so dB is written behind each and the unit stays
    // empty. Either half can read "--.-" while the other has a number.
    case 11: {
        const std::string db = StgUnitText(25);
        label = LangStr(16103);
        value = SnText(r.TvSnBarValid, r.TvSnBar) + " " + db + " / " + SnText(r.TvSnNomValid, r.TvSnNom) + " " + db;
        unit.clear();
        return;
    }
    case 16104:
        label = LangStr(16104);
        value = MetCarrierText(r.TvAmCarrierState);
        return;
    case 16108:
        label = LangStr(16108);
        value = MetFmModeText(r.TvFmMode, r.TvFmModeValid);
        return;
    case 16109:
        label = LangStr(16109);
        value = MetCarrierText(r.TvNicamCarrierState);
        return;
    case 16110:
        label = LangStr(16110);
        value = MetNicamModeText(r.TvNicamMode, r.TvNicamModeValid);
        return;
    case 16111:
        label = LangStr(16111);
        if (r.TvNicamBerValid) {
            // The rate is split into mantissa and exponent: 0.00032 gives -4, is scaled back to
            // 3.2 and ends in "E-4". A rate of 0 keeps exponent 0.
            const int16_t e = MetDecExponent(r.TvNicamBer);
            std::string u;
            value = StrValTextAuto(r.TvNicamBer * std::pow(10.0, -e), 2, "", u) + "E" + std::to_string(e);
        } else {
            value = LangStr(kIdNoValue);
        }
        return;
    case 16112:
        label = LangStr(16112);
        value = MetBtscModeText(r.TvBtscMode, r.TvBtscModeValid);
        return;
    case 17222:
    case 17223:
    case 17224: {
        const uint8_t state = id == 17222 ? r.TvFmCarrierState : id == 17223 ? r.TvFm1CarrierState : r.TvFm2CarrierState;
        label = LangStr(id);
        value = MetCarrierText(state);
        return;
    }
    // The empty table line must remove the starting "--.-" as well, or it would show as a missing
    // result.
    case kIdBlank:
        value.clear();
        unit.clear();
        return;
    // An unknown item is made visible in the table instead of passing as a result that has no
    // value. The main-line request -1 ends here too.
    default:
        label = kMissingLabel;
        value = kError;
        return;
    }
}

void MetTvCarrierText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                      std::string& unit, int32_t item) {
    if (item == 16092 || item == 16093 || item == 17112 || item == 17090 || item == 17198) {
        // The answer is not checked because each id let through by the condition above is one that
        // TvSettingsLine handles, given these two flags.
        TvSettingsLine(r, s, item, item == 17112, item == 17090, value, unit);
        label = LangStr(item);
        return;
    }
    // One table row. The value is a reference into the results record, so rows must not outlive
    // the call.
    struct Ratio {
        int32_t id;
        const double& value;
        uint8_t valid;
        uint8_t unit;
    };
    // Ratios carry unit 25 (dB); frequencies and deviations carry unit 10. A new line of this kind
    // needs only a row here.
    const Ratio lines[] = {
        {17118, r.TcNicamRatio, r.TcNicamRatioValid, 25}, {17115, r.TcFmRatio, r.TcFmRatioValid, 25},
        {17116, r.TcFm1Ratio, r.TcFm1RatioValid, 25},     {17117, r.TcFm2Ratio, r.TcFm2RatioValid, 25},
        {17119, r.TcAmRatio, r.TcAmRatioValid, 25},       {17120, r.TcFmFreq, r.TcFmFreqValid, 10},
        {17219, r.TcFmDev, r.TcFmDevValid, 10},           {17121, r.TcFm1Freq, r.TcFm1FreqValid, 10},
        {17220, r.TcFm1Dev, r.TcFm1DevValid, 10},         {17122, r.TcFm2Freq, r.TcFm2FreqValid, 10},
        {17221, r.TcFm2Dev, r.TcFm2DevValid, 10},         {17124, r.TcAmFreq, r.TcAmFreqValid, 10},
    };
    for (const Ratio& line : lines) {
        if (line.id != item) continue;
        label = LangStr(item);
        MetValueText(line.value, line.valid, line.unit, value, unit);
        return;
    }
    switch (item) {
    case 17114:
        label = LangStr(17114);
        MetValueTextFixed(r.TcVisionOffset, r.TcVisionOffsetValid, 0, 10, value, unit);
        return;
    case 6:
    case 16096:
        label = LangStr(16096);
        // The id is passed as a constant because item may be the line number 6, which
        // TvSettingsLine would not recognise.
        TvSettingsLine(r, s, 16096, false, false, value, unit);
        return;
    case 17213:
        CombinedRefLevel(s, r.TvRefLevel, r.TvRefState, label, value, unit);
        return;
    case kIdBlank:
        value.clear();
        unit.clear();
        return;
    // The main line (-1) and unknown items both show the vision carrier level.
    default:
        label = LangStr(16252);
        MetValueText(r.TvVisionLevel, r.TvVisionLevelValid, r.TvVisionLevelUnit, value, unit);
        return;
    }
}

void MetShoulderText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                     std::string& unit, int32_t item) {
    switch (item) {
    case 17099:
        label = LangStr(17099);
        unit.clear();
        // Standard 0 has a caption of its own, 1 to 3 share one, and higher codes give an empty
        // text.
        value = r.ShStandard == 0 ? LangStr(17102) : r.ShStandard <= 3 ? LangStr(17103) : "";
        return;
    case 17100:
        label = LangStr(17100);
        MetValueText(r.ShLower, r.ShLowerValid, r.ShUnit, value, unit);
        return;
    case 17101:
        label = LangStr(17101);
        MetValueText(r.ShUpper, r.ShUpperValid, r.ShUnit, value, unit);
        return;
    case 17104:
        label = LangStr(17104);
        unit.clear();
        value = StgDtvStdText(r.ShStandard);
        return;
    default:
        label = LangStr(17053);
        // The main value is judged by the channel power's own flag, not by the record's general
        // Valid.
        MetValueText(r.Value, r.ShPowerValid, r.Unit, value, unit);
        return;
    }
}

void MetVisionModText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                      std::string& unit, int32_t item) {
    label = LangStr(item);
    // Set here again, so an item without a case shows "--.-" even when the function is not reached
    // through MetResultText.
    value = LangStr(kIdNoValue);
    switch (item) {
    case 16099: value = MetSyncSepText(r.TvSyncSepState); return;
    case 16205: MetValueText(r.VmVisionLevel, r.VmVisionLevelValid, r.VmVisionLevelUnit, value, unit); return;
    case 16206: MetValueText(r.VmModDepth, r.VmModDepthValid, 14, value, unit); return;
    case 16207: MetValueText(r.VmResidual, r.VmResidualValid, 14, value, unit); return;
    default: unit.clear(); return;
    }
}

void MetCsoText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                std::string& unit, int32_t item) {
    if (item == 17173 || item == -1) {
        if (s.CsoMeasOn == 1) {
            // The offset is formatted first and copied into the label; the next MetValueText then
            // overwrites value and unit with the CSO result. Swapping the two would put the wrong
            // number in each place.
            MetValueText(r.CarrierOffset, r.CarrierOffsetValid, 10, value, unit);
            label = LangStr(17173) + ":(" + value + " " + unit + ")";
            MetValueText(r.Cso, r.CsoValid, r.CsoUnit, value, unit);
        } else {
            // With the measurement off, the same line shows the reference level under its own
            // caption.
            label = LangStr(17174);
            MetValueText(r.CsoRef, r.CsoRefValid, r.CsoRefUnit, value, unit);
        }
    } else if (item == 17212) {
        // The offset alone, without a caption: the label stays as the caller left it. Items other
        // than these change nothing.
        MetValueText(r.CarrierOffset, r.CarrierOffsetValid, 10, value, unit);
    }
}

void MetCtbText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                std::string& unit, int32_t item) {
    if (item == 17175 || item == -1) {
        // Chosen as in MetCsoText: the result while the measurement is on, the reference while it
        // is off.
        if (s.CtbMeasOn == 1) {
            label = LangStr(17175);
            MetValueText(r.Ctb, r.CtbValid, r.CtbUnit, value, unit);
        } else {
            label = LangStr(17176);
            MetValueText(r.CtbRef, r.CtbRefValid, r.CtbRefUnit, value, unit);
        }
    } else if (item == 17212) {
        MetValueText(r.CarrierOffset, r.CarrierOffsetValid, 10, value, unit);
    }
}

void MetHumText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                std::string& unit, int32_t item) {
    if (item == 16099) {
        label = LangStr(16099);
        value = MetSyncSepText(r.TvSyncSepState);
    } else {
        // Any item other than the sync line, including -1, shows the hum result in the unit of the
        // main result.
        label = LangStr(17177);
        MetValueText(r.Hum, r.HumValid, r.Unit, value, unit);
    }
}
