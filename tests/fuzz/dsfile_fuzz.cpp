// Dataset files come from other PCs and from the instrument: any bytes must
// read without reading outside them, the header reader must stop at the
// header, and the marker check must stay inside MiscBuf. What reads as whole
// records writes out to bytes that read back to the same buffers.
// Seeds: tests/fuzz/corpus/dsfile (hand-written datasets).
#include <stdlib.h>
#include <unistd.h>

#include <QDialog>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "datasets/dsheader.h"
#include "datasets/dsmarker.h"
#include "datasets/dsparse.h"
#include "datasets/dsserial.h"
#include "platform/dialogseam.h"
#include "fuzz_app.h"

namespace {

// The file the input is written to; checksum boxes and messages are shown
// and closed at once.
std::string gPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gPath = FuzzAppWithFolder("fuzz_dsfile") + "/FUZZ001.zqd";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteBuf bytes(data, data + size);

    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
    if (DsParse(bytes, hdr, nodes, act, ref, misc)) {
        if (nodes.size() + act.size() + ref.size() + misc.size() > size) abort();
        if (DsRecordsWhole(nodes, act, ref, misc)) {
            DsHeaderRec again;
            ByteBuf n2, a2, r2, m2;
            if (!DsParse(DsSerialise(hdr, nodes, act, ref, misc), again, n2, a2, r2, m2)) abort();
            if (n2 != nodes || a2 != act || r2 != ref || m2 != misc) abort();
        }
        DsMarkerBufCheck(hdr, misc);
    }
    // The input as the MiscBuf of a dataset the check examines.
    DsHeaderRec examined;
    examined.Type = 2;
    examined.Firmware = "V08.10";
    DsMarkerBufCheck(examined, bytes);

    FuzzWriteFile(gPath, data, size);
    DsHeaderRec fromFile;
    DsFileReadHeader(gPath, fromFile);
    return 0;
}
