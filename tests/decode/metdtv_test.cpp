// Result texts of the digital-TV and 3GPP modes, line by line.
#include "decode/metdtv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "decode/mettext.h"
#include "met_fixture.h"

namespace {

using Line = MetTextLine;
using MetDtv = MetTextLines;

// A row holds a case name, an optional setup that edits the settings and result records, an item
// code, and the expected label, value and unit. A null setup leaves the fixture's records as they
// are, which is how several rows reach placeholders such as "- - -" and "--.-".
TEST_F(MetDtv, DigitalTvLines) {
    // With start and stop both at 473 MHz, the standard decides what item 2 shows: 0 gives the
    // pilot, 2.69056 MHz below the centre, so 473 - 2.69056 = 470.30944, and 1 gives the centre
    // itself. In the "mer bound" row the state codes 2 and 3 put > and < before the numbers, which
    // round from 38.456 to 38.46 and from 1.234 to 1.23; state 1 in "evm plain" prints bare
    // numbers.
    const Line lines[] = {
        {"standard 2", [](auto&, auto& r) { r.DtvStandard = 2; }, 1, "Standard QAM / J.83/B - US CABLE", "", ""},
        {"standard 9", [](auto&, auto& r) { r.DtvStandard = 9; }, 1, "", "", ""},
        {"pilot", [](auto& s, auto& r) { s.ChanMode = 2; s.StartFreq = s.StopFreq = 473e6; r.DtvStandard = 0; },
         2, "8-VSB Pilot Frequency", "470.30944", "MHz"},
        {"centre", [](auto& s, auto& r) { s.ChanMode = 2; s.StartFreq = s.StopFreq = 473e6; r.DtvStandard = 1; },
         2, "Center Frequency", "473.00000", "MHz"},
        {"pilot item", [](auto& s, auto&) { s.StartFreq = s.StopFreq = 473e6; }, 17145, "8-VSB Pilot Frequency", "470.30944",
         "MHz"},
        {"ref combined", [](auto& s, auto& r) { s.RefUnit = 24; s.RefLevel = 80; r.DtvRefState = 3; }, 17213,
         "Reference Level", "80 dBuV TOO HIGH", ""},
        {"centre auto", [](auto& s, auto&) { s.StartFreq = s.StopFreq = 473.25e6; }, 17144, "Center Frequency", "473.25", "MHz"},
        {"modulation vsb", nullptr, 4, "Modulation", "8-VSB", ""},
        {"symbol rate", [](auto& s, auto&) { s.DtvSymbolRate = 6.9e6; }, 5, "Symbol Rate", "6.900000", "MHz"},
        {"sideband", [](auto&, auto& r) { r.DtvSidebandValid = 1; r.DtvSideband = 1; }, 6, "Sideband Position", "Inverted", ""},
        {"sideband none", nullptr, 17148, "Sideband Position", "- - -", ""},
        {"ref", [](auto&, auto& r) { r.DtvRefState = 1; r.DtvRefLevel = -2; }, 15, "Reference Level", "(-2 dB)", "caller"},
        {"power", [](auto&, auto& r) { r.DtvPowerValid = 1; r.DtvPowerUnit = 22; r.DtvPower = -41.5; }, 16251, "Power", "-41.50", "dBm"},
        {"carrier offset", [](auto&, auto& r) { r.DtvCarrierOffsetValid = 1; r.DtvCarrierOffset = -2500; },
         7, "Carrier Frequency Offset", "-2.5", "kHz"},
        {"carrier offset none", nullptr, 17152, "Carrier Frequency Offset", "--.-", "Hz"},
        {"fec 3", [](auto&, auto& r) { r.DtvFecState = 3; }, 9, "FEC Decoder", "- - -", ""},
        {"mer none", nullptr, 10, "Modulation Error Ratio", "--.- dB     --.- %", ""},
        {"mer bound", [](auto&, auto& r) { r.DtvMerState = 2; r.DtvMerDb = 38.456; r.DtvMerPctState = 3; r.DtvMerPct = 1.234; },
         17157, "Modulation Error Ratio", "> 38.46 dB   < 1.23 %", ""},
        {"evm plain", [](auto&, auto& r) { r.DtvEvmState = 1; r.DtvEvmDb = -30; r.DtvEvmPctState = 1; r.DtvEvmPct = 3.16; },
         11, "Error Vector Magnitude", "-30.00 dB     3.16 %", ""},
        {"mer inrush", [](auto&, auto& r) { r.DtvMerInrush = 1; }, 17171, "", "1", ""},
        {"evm inrush", nullptr, 17172, "", "", ""},
        {"per", [](auto&, auto& r) { r.DtvStandard = 1; r.DtvPerValid = 1; r.DtvPer = 0.00002; r.DtvPerCount1 = 2;
                                    // The ratio and its two counts are separate fields, so the
                                    // setup keeps them consistent by hand: 2 / 100000 = 0.00002,
                                    // printed as 2.0E-5, with the second count shortened to 100k.
                                    r.DtvPerCount2 = 100000; },
         13, "Packet Error Ratio", "2.0E-5   (2/100k)", ""},
        {"ser", [](auto&, auto& r) { r.DtvStandard = 0; }, 17161, "Segment Error Ratio", "--.-", ""},
        {"ber zero", [](auto&, auto& r) { r.DtvBerValid = 1; r.DtvBer = 0; r.DtvBerCount1 = 0; r.DtvBerCount2 = 100000; },
         12, "BER before RS Decoder", "0.0E-10   (0/100k)", ""},
        // Nothing checked yet: no logarithm of zero, the ratio reads 0.0E0.
        {"ber nothing", [](auto&, auto& r) { r.DtvBerValid = 1; r.DtvBer = 0; }, 17159, "BER before RS Decoder",
         "0.0E0   (0/0)", ""},
        {"ts rate", [](auto&, auto& r) { r.DtvTsRateValid = 1; r.DtvTsRate = 19392658.46; }, 14, "Transport Stream Rate",
         "19.392658", "Mbit/s"},
        {"blank", nullptr, 16285, "", "", ""},
        {"unknown", nullptr, 99, "missing label !!!", "ERROR", ""},
    };
    // std::size takes the row count from the array itself, so a new row is run without another
    // edit.
    Check(-1, lines, std::size(lines));
}

// Colours are integers with red in the low byte: 255 is red, 65280 (255 * 256) is green, and 65535
// is both, hence yellow. The colour argument goes in preset to 7, so a 7 coming back means that
// the call chose no colour.
TEST_F(MetDtv, FecColours) {
    WvSettingsRec s{};
    s.MeasMode = -1;
    WvResultRec r;
    std::string l, v, u;
    // State 3 has no colour of its own and must hand back the 7. The preset is renewed on each
    // pass, because otherwise the red from state 2 would still be in place when state 3 is
    // checked.
    for (const auto& [state, colour] : {std::pair<uint8_t, uint32_t>{1, 65280}, {2, 255}, {3, 7}}) {
        r.DtvFecState = state;
        uint32_t c = 7;
        MetResultTextColor(r, s, l, v, u, 9, c);
        EXPECT_EQ(c, colour) << int(state);
    }
    // DtvSideband is left at its default here, which reads "Normal"; the value 1 reads "Inverted"
    // in the test above. The FEC state still stored from the loop does not matter, since item 6
    // asks for the sideband.
    r.DtvSidebandValid = 1;
    r.DtvSidebandFlag = 1;
    uint32_t c = 7;
    MetResultTextColor(r, s, l, v, u, 6, c);
    EXPECT_EQ(v, "Normal");
    EXPECT_EQ(c, 65535u);
}

// Validity flags matter because zero can be a real result: sync code 0 with its flag set reads
// "SYNC OK", and a slot without its flag reads "- - -" instead of a number. Values are rounded for
// display, so -12.6 Hz becomes -13, 4.56 becomes 4.6 and -10.04 becomes -10.0.
TEST_F(MetDtv, ThreeGppLines) {
    // Builds a setup that stores the same two powers each time and varies only the display
    // setting, so the absolute and relative rows can be compared directly.
    auto powers = [](uint8_t display) {
        // The capture must be by value: the returned setup runs after powers() has ended, when a
        // reference to display would dangle.
        return [=](WvSettingsRec& s, WvResultRec& r) {
            s.G3Display = display;
            r.G3PowerUnit = 22;
            r.G3CpichPowerValid = 1;
            r.G3CpichPower = -30;
            r.G3PschPowerValid = 1;
            r.G3PschPower = -38.25;
        };
    };
    // Display 2 shows the P-SCH power relative to the CPICH: -38.25 - (-30) = -8.25, in dB;
    // display 0 shows the stored -38.25 in dBm. The channel name literal is padded to exactly 16
    // characters, matching the memcpy length, so no terminator is copied, and the expected text
    // has the blanks trimmed from both ends.
    const Line lines[] = {
        {"heading", nullptr, 16265, "P-CPICH (15 ksps, Code 0)", "", ""},
        {"sync", [](auto&, auto& r) { r.G3SyncValid = 1; r.G3SyncCode = 0; }, 16260, "Synchronization Result", "SYNC OK", ""},
        {"scrambling", [](auto& s, auto&) { s.G3PrimScr = 12; s.G3SecScr = 3; }, 16261, "Scrambling Code (prm/sec)", "12 / 3", ""},
        {"slot", [](auto&, auto& r) { r.G3SlotValid = 1; r.G3Slot = 14; }, 16262, "CPICH Slot Number", "14", ""},
        {"slot none", nullptr, 16262, "CPICH Slot Number", "- - -", ""},
        {"freq error", [](auto&, auto& r) { r.G3FreqErrorValid = 1; r.G3FreqError = -12.6; }, 16263, "Carrier Frequency Error", "-13", "Hz"},
        {"freq error none", nullptr, 16263, "Carrier Frequency Error", "- - -", "Hz"},
        {"cpich power", powers(0), 16267, "P-CPICH Power", "-30.00", "dBm"},
        {"psch relative", powers(2), 16341, "P-SCH Power (rel. to CPICH)", "-8.25", "dB"},
        {"psch absolute", powers(0), 16275, "P-SCH Power", "-38.25", "dBm"},
        {"evm", [](auto&, auto& r) { r.G3CpichEvmValid = 1; r.G3CpichEvm = 4.56; }, 16269, "P-CPICH Symbol EVM", "4.6", "% rms"},
        {"ecio", [](auto&, auto& r) { r.G3CcpchEcIoValid = 1; r.G3CcpchEcIo = -10.04; }, 16327, "P-CCPCH Ec/Io", "-10.0", "dB"},
        {"indented", [](auto&, auto& r) { r.G3CpichEcIoValid = 1; r.G3CpichEcIo = -3; }, 16328, "    Ec/Io", "-3.0", "dB"},
        {"antenna", [](auto& s, auto&) { s.G3AntDiv = 2; }, 16286, "Antenna Diversity", "No. 2", ""},
        {"channel", [](auto& s, auto&) { s.ChanMode = 1; std::memcpy(s.ChanBandName, "  UMTS 2100     ", 16); }, 16052,
         "Channel", "UMTS 2100", ""},
        {"channel off", nullptr, 16052, "Channel", "- - -", ""},
        {"centre", [](auto& s, auto&) { s.StartFreq = s.StopFreq = 2112.4e6; }, 17043, "Center Frequency", "2.1124", "GHz"},
    };
    Check(12, lines, std::size(lines));
}

}  // namespace
