// The files the simulated instrument holds at start, as the instrument
// sends them: one text per file, fields separated by ",", strings in single
// quotes, numbers in the plain form (leading blank, no zero before the
// point). Standards of carrier to noise and CSO/CTB end with one more field
// that carries nothing.
#include <string>
#include <vector>

#include "simcmds.h"

const std::vector<SimFileFixture> kSimFileFixtures = {
    // Cable models: velocity in m/s, then frequency in MHz and loss in dB/m.
    {0, "'RG58',2026,11,3,9,15,0,'50 ohm coax 66 %', 198000000, 1, .0046, 100, .0492, 1000, .1768"},
    {0, "'LMR400',2026,11,3,9,20,0,'low loss', 255000000, 1, .0007, 1000, .0233"},
    // Limit lines: x unit (Hz), x scaling (absolute), y unit (dBm), then points.
    // The mask over the 1800 MHz band, inside the analyzer's sweep of 1 to 2 GHz.
    {1, "'GSM_MASK',2026,10,1,8,0,0,'GSM upper mask', 10, 0, 22, 1805000000,-30, 1810000000,-20, 1875000000,-20,"
        " 1880000000,-30"},
    {1, "'LOW_MASK',2026,10,1,8,5,0,'floor', 10, 0, 22, 100000000,-90, 3000000000,-90"},
    {1, "'TOP_MASK',2026,10,1,8,10,0,'ceiling', 10, 0, 22, 100000000,-25, 3000000000,-25"},
    {1, "'DEEP_MASK',2026,10,1,8,15,0,'deep floor', 10, 0, 22, 100000000,-100, 3000000000,-100"},
    // Transducer: y unit dB, antenna factor over frequency.
    {2, "'ANT1',2026,9,14,16,30,0,'log periodic', 25, 80000000, 12.5, 200000000, 10.2, 500000000, 14.8, 1000000000, 20.1, "
        "2000000000, 26.3, 3000000000, 29.9"},
    // Channel table: band name, first channel, its frequency, channels, spacing.
    {3, "'CATV_EU',2026,8,2,11,0,0,'cable Europe','VHF1', 2, 48250000, 3, 7000000,'S', 11, 112250000, 10, 7000000,"
        "'UHF', 21, 471250000, 49, 8000000"},
    // Standards: channel power (12 fields), carrier to noise (28), CSO/CTB (38).
    // A standard's resolution bandwidth is one of the analyzer's own codes
    // (0 to 9); the receiver bandwidths have no place in it.
    {4, "'WCDMA',2026,7,1,10,0,0,'3GPP downlink', 4, 0, 3, 0, 9, 3840000, 1, .1, 6, 0, 5000000, 22, .5"},
    {4, "'CN_PAL',2026,7,1,10,5,0,'PAL carrier noise', 10, 0, 7, 0, 7, 1, .2, 0, 8000000, 6, 5000000, 22, 0, 1,"
        "-20, 0, 7, 0, 7, 1, .5, 0, 8000000, 6, 5000000, 4750000, 1, 2750000, 1,"},
    {4, "'CSO_EU',2026,7,1,10,10,0,'CSO and CTB', 249, 0, 8, 0, 6, 1, .2, 0, 2000000, 1, 5000000, 22, 0, 0,-20,"
        " 0, 8, 0, 6, 1, .5, 0, 1000000, 1, 1, 250000, 1, 0, 8, 0, 6, 1, .5, 0, 1000000, 1, 1,-750000, 1,"},
};
