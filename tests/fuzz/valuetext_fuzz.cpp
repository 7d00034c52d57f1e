// Value texts come from imported sweep files and from what users type: any
// bytes must be read or refused without a crash, under a point and a comma
// locale, and what is read must format again without a crash.
#include <cstdint>
#include <string>

#include "frame/descbox.h"
#include "frame/format.h"
#include "frame/parse.h"
#include "platform/locale.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_valuetext");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    LocSettingsRec rec;
    const bool comma = data[0] & 1;
    rec.decimalSep = comma ? "," : ".";
    rec.thousandSep = comma ? "." : ",";
    rec.timeSep = data[0] & 2 ? "." : ":";
    LocSetOverride(rec);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    double v = 0;
    std::string unit;
    if (StrParseValue(text, v, "Hz", 0)) {
        unit = "Hz";
        StrValTextByUnit(v, unit);
        unit = "Hz";
        StrMeasText(v, unit, 1, 1, 41);
    }
    if (StrParseValue(text, v, "s", 1)) {
        StrSecsToText(v, 0, -3, unit);
        StrSecsToText(v, 1, int16_t(data[0] % 8) - 4, unit);
    }
    if (StrToDouble(text, v)) {
        StrValTextAuto(v, int16_t(data[0] % 20), "V", unit);
        StrValText(v, int16_t(int(data[0] % 64) - 32), 0, "V", unit);
        StrGeneralNum(v);
        StrFormatNum(v, "0.00000E+000");
    }
    StrTextToSecs(text, v);
    StrStampToDate(text);
    StrDigitExp(text, int16_t(data[0] % 3));
    StrFormatNum(1234.5, text);
    DescrLimitLines(text, int16_t(data[0] % 120));
    StrLeftOfSep(text, "");
    StrRightAfterSep(text, text.substr(0, 1));
    LocClearOverride();
    return 0;
}
