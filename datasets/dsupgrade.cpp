/*
 * Takes a dataset in memory through the upgrade steps that lie between its version and the target.
 * Two tables hold the steps in rising order, and RunFrom carries one version counter through both,
 * with the version 9 fix-up between them. The steps work on the caller's buffers, while the driver
 * writes the version reached to the header only at the end. DsInstrVersionGet separately asks the
 * instrument which version it accepts.
 */
#include "datasets/dsupgrade.h"

#include <algorithm>

#include "datasets/dsupgshared.h"
#include "datasets/dsupgtrace.h"
#include "datasets/dsversion.h"
#include "link/identity.h"

// Called with a step's name just before that step runs, the fix-up included; null switches it off.
void (*gDsUpgradeStepSeen)(const char* step) = nullptr;

namespace {

struct Dataset {
    DsHeaderRec& hdr;
    ByteBuf &nodes, &act, &ref, &misc;
    int16_t part;
    const std::string &folder1, &folder2;
    intptr_t owner;
};

struct Step {
    int16_t to;  // the version the step reaches
    const char* name;
    void (*run)(Dataset& d);
};

// The steps in the order they run; the fix-up of version 9 stands apart.
const Step kEarlySteps[] = {
    {2, "DsUpgradeV1toV2", [](Dataset& d) { DsUpgradeV1toV2(d.nodes, d.act, d.misc, d.part); }},
    {3, "DsUpgradeV2toV3", [](Dataset& d) { DsUpgradeV2toV3(d.nodes, d.act, d.misc, d.part); }},
    {4, "DsUpgradeV3toV4", [](Dataset& d) { DsUpgradeV3toV4(d.nodes, d.act, d.misc, d.part); }},
    {5, "DsUpgradeV4toV5",
     [](Dataset& d) { DsUpgradeV4toV5(d.nodes, d.act, d.misc, d.folder1, d.folder2, d.owner, d.part); }},
    {6, "DsUpgradeV5toV6", [](Dataset& d) { DsUpgradeV5toV6(d.nodes, d.act, d.misc, d.part); }},
    {7, "DsUpgradeV6toV7", [](Dataset& d) { DsUpgradeV6toV7(d.nodes, d.act, d.misc, d.part); }},
    {8, "DsUpgradeV7toV8", [](Dataset& d) { DsUpgradeV7toV8(d.hdr, d.nodes, d.act, d.misc, d.part); }},
    {9, "DsUpgradeV8toV9", [](Dataset& d) { DsUpgradeV8toV9(d.hdr, d.nodes, d.act, d.misc, d.part); }},
};
const Step kFix9 = {9, "DsUpgradeV9Fix", [](Dataset& d) { DsUpgradeV9Fix(d.hdr, d.nodes, d.act, d.misc, d.part); }};
const Step kLateSteps[] = {
    {10, "DsUpgradeV9toV10", [](Dataset& d) { DsUpgradeV9toV10(d.hdr, d.nodes, d.act, d.misc, d.part); }},
    {11, "DsUpgradeV10toV11",
     [](Dataset& d) { DsUpgradeV10toV11(d.hdr, d.nodes, d.act, d.ref, d.misc, d.part); }},
    {12, "DsUpgradeV11toV12", [](Dataset& d) { DsUpgradeV11toV12(d.hdr, d.nodes, d.act, d.misc, d.part); }},
    {13, "DsUpgradeV12toV13", [](Dataset& d) { DsUpgradeV12toV13(d.hdr, d.nodes, d.act, d.misc, d.part); }},
};

void Run(const Step& s, Dataset& d) {
    if (gDsUpgradeStepSeen) gDsUpgradeStepSeen(s.name);
    s.run(d);
}

// Each entry must reach just one version further, because s->to itself is not compared with
// target. From version 3 to target 5 the entries for 2 and 3 are skipped, 4 and 5 run, and 6 is
// skipped because v has reached 5.
void RunFrom(const Step* first, const Step* end, int16_t& v, int16_t target, Dataset& d) {
    for (const Step* s = first; s != end; ++s) {
        if (v < s->to && v < target) {
            Run(*s, d);
            v = s->to;
        }
    }
}

}  // namespace

void DsUpgrade(DsHeaderRec& hdr, int16_t target, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& refTrace,
               ByteBuf& misc, int16_t part, const std::string& folder1, const std::string& folder2,
               intptr_t owner) {
    DsUpgNodeScope nodeScope(nodes);
    Dataset d{hdr, nodes, actTrace, refTrace, misc, part, folder1, folder2, owner};
    // A version of 0 or less counts as 1, so that no step takes it past the
    // target.
    int16_t v = std::max<int16_t>(hdr.Version, 1);
    RunFrom(std::begin(kEarlySteps), std::end(kEarlySteps), v, target, d);
    // This also runs for a dataset that was at 9 already; on the way to 10 or beyond it is left
    // out.
    if (v == 9 && target == 9) Run(kFix9, d);
    RunFrom(std::begin(kLateSteps), std::end(kLateSteps), v, target, d);
    // A dataset newer than the target has run no step and keeps its version.
    hdr.Version = v;
}

void DsInstrVersionGet() {
    gInstrDsVersion = 1;
    if (gInstrFirmware < 2) return;
    int16_t version = 1;
    if (InstrDsVersionGet(version) == 0) gInstrDsVersion = version;
}
