// Upgrade steps not built yet: each leaves the dataset as it is, so the
// driver already runs end to end. A real step defined elsewhere takes the
// place of its entry here.
#include "datasets/dsupgrade.h"

#define ORV_STANDIN __attribute__((weak))

ORV_STANDIN void DsUpgradeV5toV6(ByteBuf&, ByteBuf&, ByteBuf&, int16_t) {}
ORV_STANDIN void DsUpgradeV6toV7(ByteBuf&, ByteBuf&, ByteBuf&, int16_t) {}
ORV_STANDIN void DsUpgradeV7toV8(DsHeaderRec&, ByteBuf&, ByteBuf&, ByteBuf&, int16_t) {}
ORV_STANDIN void DsUpgradeV8toV9(DsHeaderRec&, ByteBuf&, ByteBuf&, ByteBuf&, int16_t) {}
ORV_STANDIN void DsUpgradeV9Fix(DsHeaderRec&, ByteBuf&, ByteBuf&, ByteBuf&, int16_t) {}
ORV_STANDIN void DsUpgradeV9toV10(DsHeaderRec&, ByteBuf&, ByteBuf&, ByteBuf&, int16_t) {}
ORV_STANDIN void DsUpgradeV10toV11(DsHeaderRec&, ByteBuf&, ByteBuf&, ByteBuf&, ByteBuf&, int16_t) {}
ORV_STANDIN void DsUpgradeV11toV12(DsHeaderRec&, ByteBuf&, ByteBuf&, ByteBuf&, int16_t) {}
ORV_STANDIN void DsUpgradeV12toV13(DsHeaderRec&, ByteBuf&, ByteBuf&, ByteBuf&, int16_t) {}
