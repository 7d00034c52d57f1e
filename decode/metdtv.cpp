/*
 * Turns one item of a digital-TV or 3GPP measurement into label, value and unit strings for
 * display. MetDtvText and Met3gText switch on the item and take measured quantities with their
 * validity flags from the results record, and configured ones from the settings record; local
 * helpers build the composite lines. Both write through reference parameters: Met3gText presets
 * them before its switch, while MetDtvText leaves some untouched, so what its caller passes in can
 * survive. MetDtvText also sets the shared gMetTextColor for a few items and does not reset it, so
 * the caller must set the default colour before the call.
 */
#include "decode/metdtv.h"

#include <cmath>

#include "decode/metstate.h"
#include "decode/mettext.h"
#include "decode/mettv.h"
#include "decode/stgrec.h"
#include "decode/tv_texts.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/gnl.h"
#include "orvgen.h"
#include "decode/wvregstg.h"

namespace {

constexpr int32_t kIdNoValue = 17024;  // "--.-"
constexpr int32_t kIdNone = 15983;     // "- - -"
constexpr int32_t kIdBlank = 16285;
// Colours carry red in the lowest byte and green in the next, so yellow is 255 + 65280 = 65535.
constexpr uint32_t kGreen = 65280;
constexpr uint32_t kRed = 255;
constexpr uint32_t kYellow = 65535;
constexpr double kPilotBelowCentre = 2690559.5;  // Hz, 8-VSB pilot under the channel centre
constexpr const char* kMissingLabel = "missing label !!!";
constexpr const char* kError = "ERROR";

std::string Hz() { return LangStr(16722); }

// "A   B": the dB value with its bound and the percent value with its bound.
std::string RatioLine(uint8_t dbState, double db, uint8_t pctState, double pct) {
    const std::string noValue = LangStr(kIdNoValue);
    const std::string percent = LangStr(16741);
    // State 0 of the dB value blanks both halves; the percent state is not looked at then.
    if (dbState == 0) return noValue + " " + LangStr(16744) + "   " + "  " + noValue + " " + percent;
    std::string unit = LangStr(16744);
    // unit goes in by reference and is appended only after this call, so that the text carries the
    // unit the number was scaled to.
    const std::string dbText = StrMeasText(db, unit, 0, 0, kMetNoScale);
    std::string ignored;
    const std::string a = (dbState == 2 ? "> " : "") + dbText + " " + unit;
    // The two states use different codes for a bound: 2 puts "> " before the dB value, 3 puts "< "
    // before the percent value. Two spaces replace an absent "< " to keep the width.
    const std::string b = (pctState == 3 ? "< " : "  ") + StrValText(pct, -2, 3, percent, ignored) + " " + percent;
    return a + "   " + b;
}

// "m.mEe   (count1/count2)".
std::string ErrorRatioLine(double ratio, int32_t count1, int32_t count2) {
    const std::string c1 = GnlPrefixPointText(count1, 1);
    const std::string c2 = GnlPrefixPointText(count2, 0);
    double m = 0;
    int32_t e = 0;
    if (ratio != 0) {
        // Splits the ratio into mantissa and exponent: for 0.00025 and an exponent of -4, m is 2.5
        // and the line starts "2.5E-4".
        e = MetDecExponent(ratio);
        m = ratio * std::pow(10.0, -e);
    } else if (count2 > 0) {
        // No error seen: an exponent from the number of bits checked.
        e = -static_cast<int32_t>(std::floor(5 + std::round(std::log(static_cast<double>(count2))) / std::log(10.0)));
    }
    // With nothing checked either (count2 0) there is no logarithm to take:
    // the ratio is shown as 0.0E0.
    std::string ignored;
    return StrValText(m, -1, 0, "", ignored) + "E" + std::to_string(e) + "   (" + c1 + "/" + c2 + ")";
}

// Takes a power in unit code 22 to the unit chosen in the results. Impedance and reference offset
// are the same on both sides, so only the unit differs between source and target.
double AbsPower(const WvResultRec& r, const WvSettingsRec& s, double power) {
    return ConvertToUnit(power, 22, s.Impedance, s.RefOffset, r.G3PowerUnit, s.Impedance, s.RefOffset);
}

// P-CCPCH, P-SCH and S-SCH powers: relative to the CPICH power, or absolute.
void PowerLine(const WvResultRec& r, const WvSettingsRec& s, double power, uint8_t valid, std::string& value,
               std::string& unit) {
    // Display modes 2 and 3 show the plain difference of the two stored powers, under unit code
    // 25: -30 against a CPICH power of -20 gives -10. No conversion is needed, since both operands
    // are in the same stored unit.
    if (s.G3Display == 2 || s.G3Display == 3)
        MetValueText(power - r.G3CpichPower, valid, 25, value, unit);
    else
        MetValueText(AbsPower(r, s, power), valid, r.G3PowerUnit, value, unit);
}

void ChannelNumber(const WvSettingsRec& s, std::string& value) {
    // The number has a meaning only in channel mode 1; other modes show the placeholder. The unit
    // string is a throwaway that the formatter requires.
    if (s.ChanMode == 1) {
        std::string u;
        value = StrValTextByUnit(s.ChanNumber, u);
    } else {
        value = LangStr(kIdNone);
    }
}

}  // namespace

// Looks only at the sideband code, not at DtvSidebandValid; a caller that needs the validity check
// makes it first, as MetDtvText does.
std::string MetDtvSidebandText(const WvResultRec& r) {
    switch (r.DtvSideband) {
    case 0: return LangStr(17149);
    case 1: return LangStr(17150);
    default: return LangStr(kIdNone);
    }
}

// An item is either a line number from 1 to 15 or a label id. Where both share a case the text is
// the same; where they have separate cases (5 and 16079, for instance) only the number formatting
// or the source differs. For several measured items an invalid result leaves value as the caller
// passed it, so the caller must preset the text wanted in that case.
void MetDtvText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                std::string& unit, int32_t item) {
    const double centre = WvRegCenter(s);
    switch (item) {
    case 1:
        // The four standards 0 to 3 map to consecutive ids 17140 to 17143; a higher code gets an
        // empty label instead of an unrelated text.
        label = r.DtvStandard <= 3 ? LangStr(17140 + r.DtvStandard) : "";
        value.clear();
        unit.clear();
        return;
    case 2: {
        // The pilot is shown in place of the centre only for standard 0 in channel mode 2. A
        // centre of 500000000 Hz then reads as 497309440.5 Hz.
        const bool pilot = r.DtvStandard == 0 && s.ChanMode == 2;
        label = LangStr(pilot ? 17145 : 17144);
        unit = Hz();
        value = StrValText(centre - (pilot ? kPilotBelowCentre : 0), 1, 6, unit, unit);
        return;
    }
    case 17145:
        label = LangStr(17145);
        unit = Hz();
        MetStgItem(s, 17129, value, unit);
        return;
    case 17144:
        label = LangStr(17144);
        unit = Hz();
        value = StrValTextAuto(centre, 5, unit, unit);
        return;
    case 3:
    case 17146:
        label = LangStr(17146);
        unit.clear();
        ChannelNumber(s, value);
        return;
    case 4:
    case 17147:
        label = LangStr(17147);
        unit.clear();
        // Standard 0 has one fixed modulation text; for the others it comes from the QAM setting.
        value = r.DtvStandard == 0 ? LangStr(17164) : StgQamText(s.DtvQam);
        return;
    case 5:
        label = LangStr(16079);
        unit = Hz();
        value = StrValText(s.DtvSymbolRate, 0, 6, unit, unit);
        return;
    case 16079:
        label = LangStr(16079);
        unit = Hz();
        value = StrMeasText(s.DtvSymbolRate, unit, 0, 0, kMetNoScale);
        return;
    case 6:
    case 17148:
        label = LangStr(17148);
        unit.clear();
        if (r.DtvSidebandValid) {
            value = MetDtvSidebandText(r);
            // The flag only changes the colour; the sideband text stays the same.
            if (r.DtvSidebandFlag) gMetTextColor = kYellow;
        } else {
            value = LangStr(kIdNone);
        }
        return;
    case 15:
    case 17163:
        label = LangStr(17163);
        value = MetLevelStateText(r.DtvRefLevel, r.DtvRefState);
        return;
    case 17213: {
        std::string v, u;
        MetStgItem(s, 17033, v, u);
        label = LangStr(17163);
        // The setting's number and unit are folded into value ahead of the level state, so unit is
        // cleared to keep it from appearing twice.
        value = v + " " + u + " " + MetLevelStateText(r.DtvRefLevel, r.DtvRefState);
        unit.clear();
        return;
    }
    case 16251:
        label = LangStr(16251);
        MetValueText(r.DtvPower, r.DtvPowerValid, r.DtvPowerUnit, value, unit);
        return;
    case 7:
    case 17152:
        label = LangStr(17152);
        unit = Hz();
        if (r.DtvCarrierOffsetValid) value = StrValTextAuto(r.DtvCarrierOffset, 6, unit, unit);
        return;
    case 8:
    case 17153:
        label = LangStr(17153);
        unit = Hz();
        if (r.DtvSymbolRateOffsetValid) value = StrMeasText(r.DtvSymbolRateOffset, unit, 0, 0, kMetNoScale);
        return;
    case 9:
    case 17154:
        label = LangStr(17154);
        unit.clear();
        // States other than 1 and 2 show the placeholder and leave the text colour alone.
        if (r.DtvFecState == 1) {
            value = LangStr(17155);
            gMetTextColor = kGreen;
        } else if (r.DtvFecState == 2) {
            value = LangStr(17156);
            gMetTextColor = kRed;
        } else {
            value = LangStr(kIdNone);
        }
        return;
    case 10:
    case 17157:
        label = LangStr(17157);
        value = RatioLine(r.DtvMerState, r.DtvMerDb, r.DtvMerPctState, r.DtvMerPct);
        unit.clear();
        return;
    case 17171:
    case 17172:
        // These two items are flags: "1" when set, empty otherwise. label is not written.
        value = (item == 17171 ? r.DtvMerInrush : r.DtvEvmInrush) ? "1" : "";
        unit.clear();
        return;
    case 11:
    case 17158:
        label = LangStr(17158);
        value = RatioLine(r.DtvEvmState, r.DtvEvmDb, r.DtvEvmPctState, r.DtvEvmPct);
        unit.clear();
        return;
    case 12:
    case 17159:
        label = LangStr(17159);
        if (r.DtvBerValid) value = ErrorRatioLine(r.DtvBer, r.DtvBerCount1, r.DtvBerCount2);
        unit.clear();
        return;
    case 13:
    case 17160:
    case 17161:
        // Standards 1 and 3 share one name for this ratio, 0 and 2 the other. The label follows
        // the standard, not the id asked for, so 17160 and 17161 give the same line.
        label = (r.DtvStandard == 1 || r.DtvStandard == 3) ? LangStr(17161)
                : (r.DtvStandard == 0 || r.DtvStandard == 2) ? LangStr(17160)
                                                               : "";
        if (r.DtvPerValid) value = ErrorRatioLine(r.DtvPer, r.DtvPerCount1, r.DtvPerCount2);
        unit.clear();
        return;
    case 14:
    case 17162:
        label = LangStr(17162);
        unit = StgUnitText(32);
        if (r.DtvTsRateValid) value = StrValTextAuto(r.DtvTsRate, 8, unit, unit);
        return;
    case kIdBlank:
        label.clear();
        value.clear();
        unit.clear();
        return;
    default:
        label = kMissingLabel;
        value = kError;
        unit.clear();
        return;
    }
}

void Met3gText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
               std::string& unit, int32_t item) {
    // Presets that hold unless a case replaces them: an invalid result or an item not listed below
    // keeps its own label, the placeholder and an empty unit.
    label = LangStr(item);
    value = LangStr(kIdNone);
    unit.clear();
    switch (item) {
    case 16052:
        if (s.ChanMode == 1) value = StgFixTrim(s.ChanBandName);
        return;
    case 16260: value = Met3gSyncText(r); return;
    case 16261: value = MetScrCodeText(s); return;
    case 16262:
        if (r.G3SlotValid) value = std::to_string(r.G3Slot);
        return;
    case 16263:
        unit = Hz();
        // The unit is set before the validity test, so an invalid frequency error still shows Hz
        // beside the placeholder.
        if (r.G3FreqErrorValid) MetValueTextFixed(r.G3FreqError, true, 0, 10, value, unit);
        return;
    case 16264: MetValueText(AbsPower(r, s, r.G3TotalPower), r.G3TotalPowerValid, r.G3PowerUnit, value, unit); return;
    // Items with a label but no value. Unlike in MetDtvText, the blank id keeps the label text
    // looked up above.
    case 16265:
    case 16270:
    case kIdBlank:
        value.clear();
        unit.clear();
        return;
    case 16266:
    case 16267: MetValueText(AbsPower(r, s, r.G3CpichPower), r.G3CpichPowerValid, r.G3PowerUnit, value, unit); return;
    case 16268:
    case 16269:
        MetValueTextFixed(r.G3CpichEvm, r.G3CpichEvmValid, -1, 14, value, unit);
        // Must follow the call, which writes unit itself; this replaces whatever it left there.
        // The Ec/Io cases below rely on the same order.
        unit = LangStr(16789);
        return;
    case 16271:
    case 16272:
    case 16340: PowerLine(r, s, r.G3CcpchPower, r.G3CcpchPowerValid, value, unit); return;
    case 16273:
    case 16274:
        MetValueTextFixed(r.G3CcpchEvm, r.G3CcpchEvmValid, -1, 14, value, unit);
        unit = LangStr(16789);
        return;
    case 16275:
    case 16341: PowerLine(r, s, r.G3PschPower, r.G3PschPowerValid, value, unit); return;
    case 16276:
    case 16342: PowerLine(r, s, r.G3SschPower, r.G3SschPowerValid, value, unit); return;
    case 16286: value = MetAntDivText(s); return;
    case 16326:
    case 16328:
        MetValueTextFixed(r.G3CpichEcIo, r.G3CpichEcIoValid, -1, 25, value, unit);
        unit = LangStr(16744);
        return;
    case 16327:
    case 16329:
        MetValueTextFixed(r.G3CcpchEcIo, r.G3CcpchEcIoValid, -1, 25, value, unit);
        unit = LangStr(16744);
        return;
    case 17043:
        unit = Hz();
        value = StrValTextByUnit(WvRegCenter(s), unit);
        return;
    default:
        return;
    }
}
