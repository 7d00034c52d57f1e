// Old datasets brought to a newer format version in memory. Each step knows
// only its own pair of versions and rewrites the buffers it is given in place;
// the driver runs them in order and sets the header's Version. Files on disk
// are never upgraded: transfers upgrade the copy they send, the viewer the
// copy it shows.
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"
#include "link/dscmd.h"

// Which buffers a step rewrites: everything, only the node list, only the two
// trace buffers, only the further blocks.
enum DsUpgradePart : int16_t {
    kDsUpgAll = 0,
    kDsUpgNodes = 1,
    kDsUpgTraces = 2,
    kDsUpgMisc = 3,
};

// Brings hdr and its buffers from hdr.Version to target (at most 13, never
// down). folder1/folder2 are the folders the lower and upper limit line were
// found in; only the step from 4 to 5 uses them and the owner window (the
// parent of a folder browser).
void DsUpgrade(DsHeaderRec& hdr, int16_t target, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& refTrace,
               ByteBuf& misc, int16_t part, const std::string& folder1, const std::string& folder2,
               intptr_t owner);

// Asks the connected instrument which dataset version it accepts, into
// gInstrDsVersion (1 for firmware below 2 and when the question fails).
void DsInstrVersionGet();

// ---- the steps, in the driver's order --------------------------------------------------
void DsUpgradeV1toV2(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
void DsUpgradeV2toV3(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
void DsUpgradeV3toV4(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
void DsUpgradeV4toV5(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, const std::string& folder1,
                     const std::string& folder2, intptr_t owner, int16_t part);
void DsUpgradeV5toV6(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
void DsUpgradeV6toV7(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
void DsUpgradeV7toV8(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
void DsUpgradeV8toV9(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
void DsUpgradeV9Fix(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
void DsUpgradeV9toV10(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
void DsUpgradeV10toV11(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& refTrace, ByteBuf& misc,
                       int16_t part);
void DsUpgradeV11toV12(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
void DsUpgradeV12toV13(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part);
