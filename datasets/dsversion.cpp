#include "datasets/dsversion.h"

int16_t gInstrDsVersion = 1;

int16_t DsVersionCheck(const DsHeaderRec& hdr, bool& upgrade) {
    const int16_t d = hdr.Version;
    const int16_t a = gInstrDsVersion;
    upgrade = false;
    if (d == a) {
        // A version 9 dataset still needs the fix-up that only an upgrade
        // ending at 9 applies.
        upgrade = d == 9;
        return -1;
    }
    if (d > a) return 1;
    if (d > kDsNewestVersion) return 2;
    upgrade = true;
    return -1;
}
