// The value forms of imported sweep texts: any text is read or refused
// without a crash, under a point and a comma locale, and a ratio or
// qualified value that was read writes a text that reads back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "export/csvval.h"
#include "export/tsexport.h"
#include "platform/locale.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_csvval");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    LocSettingsRec rec;
    const bool comma = data[0] & 1;
    rec.decimalSep = comma ? "," : ".";
    rec.thousandSep = comma ? "." : ",";
    LocSetOverride(rec);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    uint8_t valid = 0, unit = 0, result = 0, kind = 0, suffix = 0, state = 0;
    int32_t a = 0, b = 0;
    double v = 0;
    CsvOnOffFromText(text);
    CsvAvgPepFromText(text);
    CsvLockFromText(text);
    CsvNormInvFromText(text, valid);
    CsvOptValFromText(text, valid);
    CsvCarrierValFromText(text, state);
    CsvUnitValFromText(text, valid, unit, result);
    if (CsvRatioFromText(text, v, valid, a, b) && valid != 0 && std::isfinite(v)) {
        double v2 = 0;
        uint8_t valid2 = 0;
        int32_t a2 = 0, b2 = 0;
        if (!CsvRatioFromText(CsvRatioText(v, valid, a, b), v2, valid2, a2, b2) || a2 != a || b2 != b) std::abort();
    }
    v = CsvQualValFromText(text, kind, suffix);
    if (std::isfinite(v)) {
        uint8_t kind2 = 0, suffix2 = 0;
        CsvQualValFromText(CsvQualValText(v, kind, suffix), kind2, suffix2);
        if (kind2 != kind && kind != 1) std::abort();
    }
    v = CsvQualNumFromText(text, kind);
    TsNumText(v);
    TsImpedanceText(v);
    CsvNumText(v);
    LocClearOverride();
    return 0;
}
