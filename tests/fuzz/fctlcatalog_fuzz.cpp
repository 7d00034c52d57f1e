// The instrument's catalogue of one file kind is outside input: any line
// must read without a crash, every entry handed on must have a name that
// came from between its quotes and a measurement type only for standards.
// Input: a selector byte (kind, modulo 6), then the catalogue line. Seeds:
// tests/fuzz/corpus/fctlcatalog.
#include <stdlib.h>

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/fctlnames.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_fctlcatalog");
    static int argc = 1;
    static char name[] = "fuzz_fctlcatalog";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int16_t kind = int16_t(data[0] % 6);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t entries = 0;
    const FCtlCatalogResult r = FCtlCatalogRead(text, kind, [&](const std::string& item, const InstrFileRec& rec) {
        ++entries;
        if (item.size() > text.size() + 16) abort();
        if (rec.Name.size() + 2 > text.size()) abort();
        if (kind != kFileStandard && (rec.MeasType != 0 || item != rec.Name)) abort();
    });
    if (r == FCtlCatalogEmpty && entries) abort();
    if (kind > 4 && r != FCtlCatalogEmpty) abort();
    return 0;
}
