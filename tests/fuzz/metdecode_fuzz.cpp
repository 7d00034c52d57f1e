// Result blocks come from the instrument and from dataset files: any bytes
// must decode without a crash or a read outside the block, and every text of
// the decoded record must be formed without one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "decode/metdecode.h"
#include "decode/mettext.h"
#include "frame/bytebuf.h"
#include "orvgen.h"
#include "fuzz_app.h"

namespace {

constexpr int8_t kModes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1, -2, -4, -5, -6, -7, -8, -9, 0};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_metdecode");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    WvSettingsRec settings{};
    settings.MeasMode = kModes[data[0] % std::size(kModes)];
    settings.TgDisplay = data[1] % 7;
    settings.TvDisplay = data[1] >> 7;
    settings.PreselConnected = (data[1] >> 6) & 1;
    settings.CnUnit = (data[1] >> 5) & 1;
    const ByteBuf block(data + 2, data + size);

    WvResultRec results;
    double sweepTime = 0;
    MetDecodeResults(results, settings, block, sweepTime);

    std::string label, value, unit;
    for (int32_t item : {-1, 0, 1, 2, 6, 7, 10, 11, 12, 13, 19, 16111, 16264, 16341, 17145, 17173, 17213}) {
        uint32_t colour = 0;
        MetResultTextColor(results, settings, label, value, unit, item, colour);
    }
    GenElemsFree(&results.DtvBlock);
    return 0;
}
