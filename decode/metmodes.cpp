/*
 * Reads the preselector setting and holds the trace windows' n-dB-down hook.
 */
#include "decode/metmodes.h"

bool (*gMetActiveNdb)(bool& on, double& level) = nullptr;

bool MetPreselConnected(const WvSettingsRec& stg) {
    return stg.PreselConnected != 0;
}
