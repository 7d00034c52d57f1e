#include "decode/metmodes.h"

#include <cmath>

bool (*gMetActiveNdb)(bool& on, double& level) = nullptr;

uint8_t MetTgSub(const WvSettingsRec& stg) {
    return stg.MeasMode == 2 ? stg.TgDisplay : 6;
}

bool MetIsTraceStg(const WvSettingsRec& stg) {
    switch (stg.MeasMode) {
    case 1: case 4: case 5: case 6: case 7: case 9: case 10: case 11:
    case -5: case -6: case -7: case -8: case -9:
        return true;
    case 2:
        return MetTgSub(stg) != 5;
    case -2:
        return stg.TvDisplay == 1;  // the video scope shows a curve, the list does not
    default:
        return false;
    }
}

bool MetHasMarkers(const WvSettingsRec& stg) {
    switch (stg.MeasMode) {
    case 1: case 2: case 4: case 6: case 9: case 10: case 11:
    case -2: case -5: case -6: case -7: case -8: case -9:
        return true;
    default:
        return false;
    }
}

double MetSpan(const WvSettingsRec& stg) {
    return std::fabs(stg.StopFreq - stg.StartFreq);
}

double MetCenter(const WvSettingsRec& stg) {
    return std::fabs(stg.StartFreq + stg.StopFreq) / 2 + stg.FreqOffset;
}

uint8_t MetYUnitCode(const WvSettingsRec& stg) {
    if (MetTgSub(stg) == 3) return 0;  // Smith chart
    const uint8_t s = stg.ScaleCode;
    if (s == 3) return 14;
    if (s == 5 || s == 6 || s == 8 || s == 9 || s == 23 || s == 24) return 26;
    if (s == 10) return 0;
    if (s == 11 || s == 12) return 1;
    if (s == 13) return 33;
    if ((s >= 14 && s <= 21) || (s >= 35 && s <= 40)) return 35;
    if (s == 25) return 11;
    if (s >= 26 && s <= 32) return 7;
    return stg.RefUnit;
}

bool MetPreselConnected(const WvSettingsRec& stg) {
    return stg.PreselConnected != 0;
}
