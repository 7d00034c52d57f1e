/*
 * Supplies the two keys the upgrade steps branch on; a stored 247 becomes mode -9.
 */
#include "datasets/dsupg9to13.h"

#include "datasets/dsupgshared.h"
#include "link/identity.h"

int8_t DsUpgMode(const ByteBuf& nodes) {
    return static_cast<int8_t>(DsUpgNodeByte(nodes, 25, 0));
}

int16_t DsUpgModelClass(const DsHeaderRec& hdr) {
    return InstrModelSupport(hdr.ModelCode);
}
