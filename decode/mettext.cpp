/*
 * Turns a sweep's results record and settings into a label, a value text and a unit text.
 * MetResultText sets the starting texts and picks a rule by measurement mode and, in mode 2, by
 * sub-mode; the rule then overwrites what it can answer, so a rule that returns early leaves the
 * starting value standing. Mode 12 and the negative modes go to rules kept with their own
 * subjects. The number helpers take the unit text as input, so the unit is set before the value.
 * Colour travels beside the texts in gMetTextColor, which MetResultTextColor seeds before the call
 * and reads back after it.
 */
#include "decode/mettext.h"

#include <cmath>

#include "decode/metdtv.h"
#include "decode/metmodes.h"
#include "decode/mettv.h"
#include "decode/stgitems.h"
#include "decode/stgmodes.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "orvgen.h"
#include "decode/wvregstg.h"

// Holds its colour until something writes it again, so a reader that neither seeds it nor goes
// through MetResultTextColor can see the colour of an earlier text.
uint32_t gMetTextColor = 0;

namespace {

constexpr int32_t kIdNoValue = 17024;  // "--.-"
constexpr int32_t kIdNone = 15983;     // "- - -"
constexpr double kFeetPerMetre = 3.28084;

void VectorVoltmeter(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                     std::string& unit, int32_t item) {
    // Only items 0 and 1 have a line here, so a request for the main line (-1) also ends with "- -
    // -".
    if (WvRegSpan(s) != 0 || !r.Valid || (item != 0 && item != 1)) {
        label.clear();
        unit.clear();
        value = LangStr(kIdNone);
        return;
    }
    if (item == 1) {
        if (r.Value == kNoValue) {
            value = LangStr(kIdNone);
            unit.clear();
        } else {
            unit = StgUnitText(11);
            value = StrValText(r.Value, -1, 0, unit, unit);
        }
        return;
    }
    const uint8_t u = WvRegYUnitCode(s);
    unit = StgUnitText(u);
    // The magnitude is held in dB (unit 25) and is converted to the unit chosen in the settings
    // before it is formatted.
    const double v = ConvertDetectorDataToUnit(r.VvMagnitude, 25, s.RefOffset, u, s.Impedance);
    // e is the power of ten of the last digit shown: -2 gives two decimals, and a unit not named
    // below keeps that.
    int16_t e = -2, p = 0;
    if (u == 14) {
        e = -1;
    } else if (u == 26) {
        e = -3;
    } else if (u == 35) {
        const uint8_t sc = s.ScaleCode;
        e = -6;
        if ((sc >= 14 && sc <= 17) || (sc >= 35 && sc <= 37))
            p = 0;
        else if ((sc >= 18 && sc <= 21) || (sc >= 38 && sc <= 40))
            p = -3;
        else
            return;  // no resolution for this range: the value stays "--.-"
    }
    // A full reflection has no finite VSWR: no value rather than "inf".
    if (!std::isfinite(v) || v == kNoValue) return;
    value = StrValText(v, e, p, unit, unit);
}

void Analyzer(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
              std::string& unit) {
    bool on = s.NdbDownOn != 0;
    double n = s.NdbDownValue;
    bool winOn = false;
    double winLevel = 0;
    // The hook may be unset. When it is set and returns true, its switch and level replace those
    // of the settings for both the label and the value.
    if (gMetActiveNdb && gMetActiveNdb(winOn, winLevel)) {
        on = winOn;
        n = winLevel;
    }
    std::string ignored;
    // The drop is stored as a positive number and shown negative: 3 gives "(-3.0)" behind the
    // caption. The unit text that StrValText hands back is not wanted here.
    label = LangStr(17234) + "(" + StrValText(-n, -1, 0, "", ignored) + ")";
    unit = StgUnitText(r.Unit);
    // With the function off or the result invalid, the label still shows the level while the value
    // stays "--.-".
    if (r.Valid && on) value = StrValTextAuto(r.Value, 6, unit, unit);
}

void ElectricalLength(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                      std::string& unit) {
    label = LangStr(17229);
    // The length exists only for a sweep with zero span; otherwise the label stays and the value
    // becomes "- - -".
    if (WvRegSpan(s) != 0) {
        unit.clear();
        value = LangStr(kIdNone);
        return;
    }
    std::string ignored;
    if (StgDistIsMeter(s)) {
        unit = StgUnitText(r.Unit);
        // The returned text is dropped. The value is formatted on its own below, with three fixed
        // decimals of a metre.
        StrMeasText(r.Value, unit, 0, 0, kMetNoScale);
        if (r.Valid) value = StrValText(r.Value, -3, 0, "", ignored);
    } else {
        unit = StgUnitText(30);
        // The result is in metres: 2 gives 6.56168 feet, shown as "6.56".
        if (r.Valid) value = StrValText(r.Value * kFeetPerMetre, -2, 0, "", ignored);
    }
}

void PowerSensor(const WvResultRec& r, std::string& label, std::string& value, std::string& unit) {
    label = LangStr(17053);
    unit = StgUnitText(r.Unit);
    // One more dash than the usual starting value, giving "--.--", for a sensor without a reading.
    value = LangStr(kIdNoValue) + "-";
    if (r.Valid && r.Value != kNoValue)
        value = StrLvlText(CalcPWRSAbsValue(r.Value, r.RefOffset, r.PsRefDb, r.Unit), unit);
}

void Receiver(const WvResultRec& r, std::string& label, std::string& value, std::string& unit) {
    label = LangStr(17066);
    // Scale 3 shows the level as a percentage of the reference, so its unit is 14 whatever unit
    // the result has.
    unit = r.Scale == 3 ? StgUnitText(14) : StgUnitText(r.Unit);
    if (!r.Valid) return;
    if (r.Scale == 3) {
        // The reference is summed in dBm (unit 22) and brought to the result's own unit, because a
        // percentage needs both numbers in the same one.
        const double ref = ConvertRefLevelUnitToUnit(r.RefOffset + r.RefLevel, 22, r.Impedance, r.Unit,
                                                     r.Impedance);
        // A percentage of a zero or missing reference has no value.
        if (ref == 0 || ref == kNoValue || r.Value == kNoValue) return;
        const double percent = ConvertUnitToPercentage(r.Value, ref, r.Unit);
        if (!std::isfinite(percent)) return;
        value = StrMeasText(percent, unit, 0, 0, 3);
    } else {
        value = StrMeasText(r.Value, unit, 0, 0, r.Scale);
    }
}

void CarrierNoise(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                  std::string& unit) {
    if (r.CnMainSel == 1) {
        // A nonzero CnUnit is the C/No display; StgDecode sets it to 255 when the ratio bandwidth
        // is exactly 1 Hz.
        label = LangStr(s.CnUnit != 0 ? 17131 : 17130);
        if (s.CnNoiseBw >= 1) {
            // Separate strings take the bandwidth readout, so the caller's value and unit are not
            // disturbed. A bandwidth below 1 adds no bracket.
            std::string b, u;
            MetValueText(s.CnNoiseBw, true, 10, b, u);
            label += ":(" + b + " " + u + ")";
        }
    } else {
        label = LangStr(17134);
    }
    unit = StgUnitText(r.Unit);
    if (r.Valid)
        MetMeasValueText(r, r.Value, value, unit);
    else
        value = LangStr(kIdNoValue);
}

}  // namespace

uint32_t MetTextColorGet() { return gMetTextColor; }
void MetTextColorSet(uint32_t colour) { gMetTextColor = colour; }

void MetValueText(double x, bool valid, uint8_t unitCode, std::string& value, std::string& unit) {
    if (!valid) {
        value = LangStr(kIdNone);
        unit.clear();
        return;
    }
    // With code 0 the caller's own unit text is used for the readout, so it must be filled in
    // beforehand.
    if (unitCode != 0) unit = StgUnitText(unitCode);
    value = StrMeasText(x, unit, 0, 0, kMetNoScale);
}

void MetValueTextFixed(double x, bool valid, int16_t resExp, uint8_t unitCode, std::string& value,
                       std::string& unit) {
    if (!valid) {
        value = LangStr(kIdNone);
        unit.clear();
        return;
    }
    if (unitCode != 0) unit = StgUnitText(unitCode);
    value = StrValText(x, resExp, 0, unit, unit);
}

void MetMeasValueText(const WvResultRec& results, double x, std::string& value, std::string& unit) {
    if (results.Valid) value = StrMeasText(x, unit, 0, 0, kMetNoScale);
}

void MetStgItem(const WvSettingsRec& settings, int32_t labelId, std::string& value, std::string& unit) {
    // The item texts may normalise the record they read: they get a copy.
    WvSettingsRec copy = settings;
    std::string label;
    // Only the value is emptied first; a unit that StgItemText does not set stays as the caller
    // had it. The label it answers is dropped.
    value.clear();
    StgItemText(copy, label, value, unit, labelId);
}

void MetResultText(const WvResultRec& results, const WvSettingsRec& settings, std::string& label,
                   std::string& value, std::string& unit, int32_t item) {
    const WvResultRec& r = results;
    label.clear();
    value = LangStr(kIdNoValue);
    // Signed on purpose: the negative modes are the television ones, stored by StgDecode from a
    // raw byte, so 255 arrives here as -1.
    const int8_t mode = settings.MeasMode;
    const uint8_t tg = WvGetTgSub(settings);
    switch (mode) {
    case 1:
        Analyzer(r, settings, label, value, unit);
        return;
    case 2:
        switch (tg) {
        case 0: Analyzer(r, settings, label, value, unit); return;
        case 1:
            label = LangStr(17088);
            unit = StgUnitText(r.Unit);
            if (r.Valid) value = StrMeasText(r.Value, unit, 0, 0, kMetNoScale);
            return;
        case 2:
        case 3: ElectricalLength(r, settings, label, value, unit); return;
        case 5: VectorVoltmeter(r, settings, label, value, unit, item); return;
        default:
            unit.clear();
            value = LangStr(kIdNone);
            return;
        }
    case 3:
        PowerSensor(r, label, value, unit);
        return;
    case 4:
    case 11:
        // Two choices make four captions: whether the unit is dBm (22), and whether LevelKind is
        // 2.
        if (r.Unit == 22)
            label = LangStr(r.LevelKind == 2 ? 17071 : 17053);
        else
            label = LangStr(r.LevelKind == 2 ? 17072 : 17066);
        unit = StgUnitText(r.Unit);
        MetMeasValueText(r, r.Value, value, unit);
        return;
    case 7:
        label = LangStr(17070);
        unit = StgUnitText(r.Unit);
        MetMeasValueText(r, r.Value, value, unit);
        return;
    case 8:
        Receiver(r, label, value, unit);
        return;
    case 10:
        CarrierNoise(r, settings, label, value, unit);
        return;
    case 12: Met3gText(r, settings, label, value, unit, item); return;
    case -1: MetDtvText(r, settings, label, value, unit, item); return;
    case -2: MetAnalogTvText(r, settings, label, value, unit, item); return;
    case -4: MetTvCarrierText(r, settings, label, value, unit, item); return;
    case -5: MetShoulderText(r, settings, label, value, unit, item); return;
    case -6: MetVisionModText(r, settings, label, value, unit, item); return;
    case -7: MetCsoText(r, settings, label, value, unit, item); return;
    case -8: MetCtbText(r, settings, label, value, unit, item); return;
    case -9: MetHumText(r, settings, label, value, unit, item); return;
    // A mode without a case of its own is shown as a plain level, under the same caption as the
    // power sensor.
    default:
        label = LangStr(17053);
        unit = StgUnitText(r.Unit);
        MetMeasValueText(r, r.Value, value, unit);
        return;
    }
}

void MetResultTextColor(const WvResultRec& results, const WvSettingsRec& settings, std::string& label,
                        std::string& value, std::string& unit, int32_t item, uint32_t& colour) {
    // Seeding with the caller's colour is what makes a text without a state hand that same colour
    // back.
    gMetTextColor = colour;
    MetResultText(results, settings, label, value, unit, item);
    colour = gMetTextColor;
}
