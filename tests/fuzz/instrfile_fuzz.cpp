// A downloaded file text of any kind comes from the instrument: any bytes
// must parse without reading outside the parts, leave a point count inside
// the record's arrays, and a parsed file must travel back as a text that
// parses to the same text again.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "files/filecmd.h"
#include "link/comport.h"
#include "link/transfer.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_instrfile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int16_t kind = int16_t(data[0] % 6);
    const ByteBuf answer(data + 1, data + size);
    auto rec = std::make_unique<InstrFileRec>();
    gComError = 0;
    InstrFileParse(answer, *rec, kind);
    const int limit = kind == kFileChannels ? kInstrFileRowsMax : kInstrFilePointsMax;
    if (rec->Count < 0 || rec->Count > limit) abort();
    if (gComError == 0 && kind <= kFileStandard) {
        const std::string text = InstrFileText(*rec, kind);
        if (!text.empty()) {
            auto again = std::make_unique<InstrFileRec>();
            std::string wire = text;
            // The instrument ends carrier-to-noise and CSO/CTB standards with a field more.
            if (kind == kFileStandard && (rec->MeasType == kStdCarrierNoise || rec->MeasType == kStdCsoCtb))
                wire += ",";
            InstrFileParse(ByteBuf(wire.begin(), wire.end()), *again, kind);
            if (gComError != 0 || InstrFileText(*again, kind) != text) abort();
        }
    }
    InstrTraceHdrRec hdr;
    InstrTraceHdrFill(answer, hdr);
    gComError = 0;
    return 0;
}
