#include "decode/metmodes.h"

#include <cmath>

#include "windows/trace/wvmodes.h"

bool (*gMetActiveNdb)(bool& on, double& level) = nullptr;

double MetSpan(const WvSettingsRec& stg) {
    return std::fabs(stg.StopFreq - stg.StartFreq);
}

double MetCenter(const WvSettingsRec& stg) {
    return std::fabs(stg.StartFreq + stg.StopFreq) / 2 + stg.FreqOffset;
}

uint8_t MetYUnitCode(const WvSettingsRec& stg) {
    if (WvGetTgSub(stg) == kWvTgSmith) return 0;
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
