// Standard records the upgrade to version 8 builds from the older settings.
#pragma once

#include "frame/bytebuf.h"
#include "link/dscmd.h"

// Node 70 from the standard selection and name of the channel-power,
// occupied-bandwidth or TDMA-power settings (by the mode of node 25); the
// selection of such a dataset becomes 0 and its user name the standard's.
void DsUpgradeStdRecs(const DsHeaderRec& hdr, ByteBuf& nodes);

// The byte node 78 inserts into the channel table: 1 when the sweep's centre
// frequency lies on a channel of node 60.
uint8_t DsUpgOnChannel(const ByteBuf& nodes);
