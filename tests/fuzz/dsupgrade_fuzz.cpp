// Old datasets come from files of other PCs and from instruments: whatever
// their bytes, the upgrade chain must stay inside its buffers, and the
// marker check after it as well. Input: byte 0 the start version (-1 to 13),
// byte 1 a second target (0 to 15), byte 2 the model (class 1, class 2, none),
// then SuNodes, ActTraceBuf, RefTraceBuf and MiscBuf, each behind a 16-bit
// big-endian length (cut to what is left; the last takes the rest).
// Seeds: tests/fuzz/corpus/dsupgrade (hand-written datasets of every
// version, one per file).
#include <stdlib.h>

#include <QDialog>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "datasets/dsmarker.h"
#include "datasets/dsupgfiles.h"
#include "datasets/dsupgrade.h"
#include "platform/dialogseam.h"
#include "platform/files.h"
#include "fuzz_app.h"

namespace {

// Every folder a lookup may read is one empty temporary folder, and every
// browser or question it opens is cancelled at once.
std::string gDir;

ByteBuf Take(const uint8_t*& p, const uint8_t* end, bool last) {
    size_t n = size_t(end - p);
    if (!last && n >= 2) {
        const size_t want = (size_t(p[0]) << 8) | p[1];
        p += 2;
        n = std::min(want, size_t(end - p));
    } else if (!last) {
        p = end;
        return {};
    }
    ByteBuf b(p, p + n);
    p += n;
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gDir = FuzzAppWithFolder("fuzz_dsupgrade");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static const char* const kModels[] = {"13", "63", "99"};
    DsHeaderRec hdr;
    hdr.Name = "FUZZ.001";
    hdr.Version = int16_t(data[0] % 15) - 1;
    hdr.Type = 2;
    hdr.Firmware = "V08.10";
    hdr.ModelCode = kModels[data[2] % 3];
    const int16_t second = int16_t(data[1] % 16);
    const uint8_t* p = data + 3;
    const uint8_t* end = data + size;
    ByteBuf nodes = Take(p, end, false);
    ByteBuf act = Take(p, end, false);
    ByteBuf ref = Take(p, end, false);
    ByteBuf misc = Take(p, end, true);

    gDsCmPath = gDsTfPath = gDsLlPath = gDir;
    DsHeaderRec h = hdr;
    ByteBuf n = nodes, a = act, r = ref, m = misc;
    DsUpgrade(h, 13, n, a, r, m, kDsUpgAll, gDir, gDir, 0);
    if (h.Version != 13) std::abort();
    DsMarkerBufCheck(h, m);

    gDsCmPath = gDsTfPath = gDsLlPath = gDir;
    DsUpgrade(hdr, second, nodes, act, ref, misc, int16_t(data[1] >> 4 & 3), gDir, gDir, 0);
    DsMarkerBufCheck(hdr, misc);
    return 0;
}
