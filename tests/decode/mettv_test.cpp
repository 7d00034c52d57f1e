// Result texts of the TV and cable-TV modes, line by line, through
// MetResultText as every caller reaches them.
#include "decode/mettv.h"

#include <gtest/gtest.h>

#include <functional>

#include "decode/mettext.h"
#include "met_fixture.h"

namespace {

using Line = MetTextLine;
using MetTv = MetTextLines;

TEST_F(MetTv, AnalogTv) {
    // The vision frequency is the middle of the span plus the offset: (100 + 110) / 2 + 0.25 =
    // 105.25 MHz. Small line numbers and five-digit ids can reach the same result, as 4 and 16052
    // do for the channel, but 11 and 16101 differ: 11 joins two ratios in one value and so leaves
    // the unit empty. State 2 of the carrier offset puts ">" before the limit, with 12400 Hz shown
    // as 12 kHz.
    const Line lines[] = {
        {"vision freq", [](auto& s, auto&) { s.StartFreq = 100e6; s.StopFreq = 110e6; s.FreqOffset = 250000; },
         3, "Vision Carrier Frequency", "105.25", "MHz"},
        {"channel off", nullptr, 16052, "Channel", "- - -", ""},
        {"channel on", [](auto& s, auto&) { s.ChanMode = 1; s.ChanNumber = 21; }, 4, "Channel", "21", ""},
        {"ref state", [](auto&, auto& r) { r.TvRefState = 1; r.TvRefLevel = 2.6; }, 6, "Reference Level", "(+3 dB)", ""},
        {"ref combined", [](auto& s, auto& r) { s.RefUnit = 22; s.RefLevel = -20; r.TvRefState = 2; }, 17213, "Reference Level", "-20 dBm TOO LOW", ""},
        {"vision level", [](auto&, auto& r) { r.TvVisionLevelValid = 1; r.TvVisionLevelUnit = 24; r.TvVisionLevel = 70.26; },
         16252, "Vision Carrier Level", "70.3", "dBuV"},
        {"vision level none", nullptr, 16252, "Vision Carrier Level", "- - -", ""},
        {"offset above", [](auto&, auto& r) { r.TvCarrierOffsetState = 2; r.TvCarrierOffset = 12400; },
         7, "Carrier Frequency Offset", "> 12", "kHz"},
        {"offset none", nullptr, 16097, "Carrier Frequency Offset", "---", "kHz"},
        {"detector", [](auto&, auto& r) { r.TvVisionDetState = 1; }, 8, "Vision Detector", "LOCKED", ""},
        {"luminance IRE", [](auto&, auto& r) { r.TvLuminanceValid = 1; r.TvLumUnit = 33; r.TvLuminance = 0.714; },
         10, "Luminance Bar", "100.0", "IRE"},
        {"luminance V", [](auto&, auto& r) { r.TvLuminanceValid = 1; r.TvLumUnit = 1; r.TvLuminance = 0.7; },
         16100, "Luminance Bar", "700.0", "mV"},
        {"sn bar", [](auto&, auto& r) { r.TvSnBarValid = 1; r.TvSnBar = 45.67; }, 16101, "S/N Video Weighted (bar)", "45.7", "dB"},
        {"sn bar nom", [](auto&, auto& r) { r.TvSnBarValid = 1; r.TvSnBar = 45.67; }, 11,
         "S/N Video Weighted (bar/nom)", "45.7 dB / --.- dB", ""},
        {"am carrier", [](auto&, auto& r) { r.TvAmCarrierState = 2; }, 12, "AM Sound Carrier", "MISSING", ""},
        {"nicam ber", [](auto&, auto& r) { r.TvNicamBerValid = 1; r.TvNicamBer = 0.000032; }, 19, "NICAM BER", "3.2E-5", ""},
        {"nicam ber none", nullptr, 16111, "NICAM BER", "--.-", ""},
        {"btsc", [](auto&, auto& r) { r.TvBtscModeValid = 1; r.TvBtscMode = 2; }, 20, "BTSC mode", "SAP", ""},
        {"fm carrier 2", [](auto&, auto& r) { r.TvFm2CarrierState = 1; }, 17224, "FM Sound Carrier 2", "PRESENT", ""},
        {"blank", nullptr, 16285, "", "", ""},
        {"line 13", nullptr, 13, "missing label !!!", "ERROR", ""},
    };
    // The first argument is the measurement mode. The last two rows keep apart an item that is
    // blank on purpose and one without a label, which must show up as an error text.
    Check(-2, lines, std::size(lines));
}

TEST_F(MetTv, TvCarrier) {
    // Offsets are rounded to whole hertz, so -1234.6 gives "-1235". The last row passes an item
    // this mode has no line for and gets the vision level, here with two decimals where mode -2
    // prints one.
    const Line lines[] = {
        {"nicam ratio", [](auto&, auto& r) { r.TcNicamRatioValid = 1; r.TcNicamRatio = -20.004; },
         17118, "Vision/NICAM Carrier Power Ratio", "-20.00", "dB"},
        {"fm ratio none", nullptr, 17115, "Vision/FM Carrier Power Ratio", "- - -", ""},
        {"vision offset", [](auto&, auto& r) { r.TcVisionOffsetValid = 1; r.TcVisionOffset = -1234.6; },
         17114, "Vision Carrier Freq Offset", "-1235", "Hz"},
        {"fm freq", [](auto&, auto& r) { r.TcFmFreqValid = 1; r.TcFmFreq = 5.5e6; }, 17120, "FM Intercarrier Freq", "5.5", "MHz"},
        {"ref 6", [](auto&, auto& r) { r.TvRefState = 3; }, 6, "Reference Level", "TOO HIGH", ""},
        {"vision freq", [](auto& s, auto&) { s.StartFreq = 48.25e6; s.StopFreq = 48.25e6; }, 17112,
         "Vision Carrier Freq", "48.25", "MHz"},
        {"other", [](auto&, auto& r) { r.TvVisionLevelValid = 1; r.TvVisionLevelUnit = 22; r.TvVisionLevel = -30; },
         1, "Vision Carrier Level", "-30.00", "dBm"},
    };
    Check(-4, lines, std::size(lines));
}

// Five small modes share this test; each has its own table, because Check takes one mode per call.
TEST_F(MetTv, ShoulderVisionModulationCsoCtbHum) {
    // An unknown standard, 7, gives an empty value and not an error text. The power row reads the
    // general Value and Unit but has its own valid flag, ShPowerValid.
    const Line shoulder[] = {
        {"std dvb", [](auto&, auto& r) { r.ShStandard = 2; }, 17099, "Shoulder Atten", "DVB", ""},
        {"std fcc", [](auto&, auto& r) { r.ShStandard = 0; }, 17099, "Shoulder Atten", "FCC", ""},
        {"std 7", [](auto&, auto& r) { r.ShStandard = 7; }, 17099, "Shoulder Atten", "", ""},
        {"lower", [](auto&, auto& r) { r.ShLowerValid = 1; r.ShUnit = 25; r.ShLower = 41.2; }, 17100, "Lower", "41.20", "dB"},
        {"power", [](auto&, auto& r) { r.ShPowerValid = 1; r.Unit = 22; r.Value = -10; }, -1, "Power", "-10.00", "dBm"},
    };
    Check(-5, shoulder, std::size(shoulder));
    // Expecting "caller" as the unit means the sync line must leave the caller's unit string as it
    // was, while the unknown item clears it.
    const Line vision[] = {
        {"depth", [](auto&, auto& r) { r.VmModDepthValid = 1; r.VmModDepth = 87.54; }, 16206, "Modulation Depth", "87.5", "%"},
        {"sync", [](auto&, auto& r) { r.TvSyncSepState = 2; }, 16099, "Sync Separator", "NO V SYNC", "caller"},
        {"unknown", nullptr, 17053, "Power", "--.-", ""},
    };
    Check(-6, vision, std::size(vision));
    // With item -1 the settings choose the line: CsoMeasOn set gives the CSO ratio, clear gives
    // the reference. The carrier offset goes into the label, and when it isn't valid, dashes with
    // a trailing space fill the brackets while the ratio still prints. The unit follows the size
    // of the offset: 1.25e6 is shown in MHz, 250000 in kHz.
    const Line cso[] = {
        {"cso", [](auto& s, auto& r) { s.CsoMeasOn = 1; r.CarrierOffsetValid = 1; r.CarrierOffset = 1.25e6;
                                       r.CsoValid = 1; r.CsoUnit = 34; r.Cso = -58.3; },
         -1, "CSO:(1.25 MHz)", "-58.30", "dBc"},
        {"cso no offset", [](auto& s, auto& r) { s.CsoMeasOn = 1; r.CsoValid = 1; r.CsoUnit = 34; r.Cso = -58.3; },
         17173, "CSO:(- - - )", "-58.30", "dBc"},
        {"cso ref", [](auto&, auto& r) { r.CsoRefValid = 1; r.CsoRefUnit = 24; r.CsoRef = 80; }, -1, "Ref CSO", "80.00", "dBuV"},
        {"offset", [](auto&, auto& r) { r.CarrierOffsetValid = 1; r.CarrierOffset = 250000; }, 17212, "", "250", "kHz"},
        {"other", nullptr, 1, "", "--.-", "caller"},
    };
    Check(-7, cso, std::size(cso));
    // The same choice by CtbMeasOn. Item 17175 names the reference directly, and without a valid
    // reading both its value becomes dashes and its unit empty.
    const Line ctb[] = {
        {"ctb", [](auto& s, auto& r) { s.CtbMeasOn = 1; r.CtbValid = 1; r.CtbUnit = 34; r.Ctb = -60; }, -1, "CTB", "-60.00", "dBc"},
        {"ctb ref", [](auto&, auto& r) { r.CtbRefValid = 0; }, 17175, "Ref CTB", "- - -", ""},
    };
    Check(-8, ctb, std::size(ctb));
    // The level comes from Hum but its unit from the general Unit field, so a row has to set both.
    const Line hum[] = {
        {"hum", [](auto&, auto& r) { r.HumValid = 1; r.Unit = 25; r.Hum = -42.5; }, -1, "HUM", "-42.50", "dB"},
        {"sync", [](auto&, auto& r) { r.TvSyncSepState = 1; }, 16099, "Sync Separator", "H+V SYNC", "caller"},
    };
    Check(-9, hum, std::size(hum));
}

// A plain TEST, since the function depends on neither the locale nor the records.
TEST(MetTvExponent, DecimalExponent) {
    // The exponent is that of the leading digit, without regard to sign: 0.000032 is 3.2E-5, so
    // -5, and -250 gives 2. The pair 9.99 and 10 marks the step from 0 to 1. Zero, the tiny 1e-30
    // and infinity, made by overflowing 1e300 * 1e300, all give 0, so callers get a usable
    // exponent for them.
    const std::pair<double, int> cases[] = {{0.000032, -5}, {1, 0}, {9.99, 0}, {10, 1}, {-250, 2}, {0, 0}, {1e-30, 0},
                                            {1e300 * 1e300, 0}};
    for (const auto& [x, e] : cases) EXPECT_EQ(MetDecExponent(x), e) << x;
}

}  // namespace
