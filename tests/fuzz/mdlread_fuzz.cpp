// Instrument files on the PC are edited by hand and come from other PCs: any
// text must read without a crash, keep its rows inside the record and leave
// a row count within the kind's limit; what reads writes out again.
// Input: a selector byte (low bits: the kind expected, 5 any; bit 7: a
// ".CSV" name), then the file's bytes. Seeds: tests/fuzz/corpus/mdlread.
#include <stdlib.h>

#include <QDialog>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "files/mdlfile.h"
#include "platform/dialogseam.h"
#include "fuzz_app.h"

namespace {

// The run's folder; messages are shown and closed at once.
std::string gDir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gDir = FuzzAppWithFolder("fuzz_mdlread");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = gDir;
    if (size < 1) return 0;
    const int16_t kind = int16_t((data[0] & 0x7F) % 6);
    const std::string path = dir + ((data[0] & 0x80) ? "/in.CSV" : "/in.zqc");
    if (!FuzzWriteFile(path, data + 1, size - 1)) abort();
    MdlSetKind(kind);
    auto rec = std::make_unique<InstrFileRec>();
    int16_t failLine = -1;
    const bool ok = MdlRead(path, *rec, failLine, true);
    if (failLine < 0) abort();
    const int16_t found = gFileKind;
    if (kind != kFileAny && found != kind) abort();
    const int limit = found == kFileChannels ? kInstrFileRowsMax : kInstrFilePointsMax;
    if (rec->Count < 0 || rec->Count > limit) abort();
    if (ok && found != kFileAny) {
        if (found != kFileStandard && rec->Count > MdlRowLimit(found)) abort();
        const std::string out = dir + "/out.txt";
        if (!MdlWrite(out, *rec, true) && found != kFileCable) abort();
    }
    return 0;
}
