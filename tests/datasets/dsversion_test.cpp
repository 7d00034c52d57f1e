// Whether a dataset's version can go to the instrument.
#include <gtest/gtest.h>

#include "datasets/dsversion.h"

TEST(DsVersion, AgainstTheInstrument) {
    struct Case {
        int16_t dataset, instrument, result;
        bool upgrade;
    } cases[] = {
        {9, 9, -1, true},    // the fix-up of version 9 runs on its way out
        {10, 10, -1, false},
        {14, 15, 2, false},  // newer than the program knows
        {14, 14, -1, false}, // the instrument's own version is taken as it is
        {8, 13, -1, true},
        {13, 9, 1, false},
        {1, 1, -1, false},
    };
    EXPECT_EQ(gInstrDsVersion, 1);  // until the instrument was asked
    const int16_t saved = gInstrDsVersion;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dataset) + "/" + std::to_string(c.instrument));
        DsHeaderRec h;
        h.Version = c.dataset;
        gInstrDsVersion = c.instrument;
        bool upgrade = !c.upgrade;
        EXPECT_EQ(DsVersionCheck(h, upgrade), c.result);
        EXPECT_EQ(upgrade, c.upgrade);
    }
    gInstrDsVersion = saved;
}
