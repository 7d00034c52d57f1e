// What a device on the serial port says about itself is outside input: the
// connection attempt (wake-up, "ID", "IS") against a scripted instrument
// must end, connected only to a device that names the maker, a supported
// model and the ready bit, and the identity helpers must give bounded
// results for any identity text.
// Input: the script of answers (fuzz_instr.h): to the lone CR, to the empty
// command line, to "ID" and to "IS". Seeds: tests/fuzz/corpus/identity.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_instr.h"
#include "link/identity.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInstrSetup("fuzz_identity");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* at = data;
    size_t left = size;
    FuzzInstrBegin(FuzzInstrScript(at, left), false);
    gInstrFamily = -1;
    gInstrModelCode.clear();
    gInstrSerial.clear();
    const int16_t r = InstrConnect(1, 19200);
    if (r != 0 && r != 2) std::abort();
    if (gComBusy) std::abort();
    if (r == 0) {
        if (!gInstrConnected || gInstrFamily != 1 || InstrModelSupport(gInstrModelCode) == 0) std::abort();
    } else if (gInstrConnected || gComPort.IsOpen == -1) {
        std::abort();
    }
    // Wake-up, "ID", "IS": never more lines than that.
    if (FuzzInstrLines().size() > 4) std::abort();
    FuzzInstrEnd();

    // The identity helpers on the input's bytes as an identity text, at most
    // as long as the program keeps one.
    const std::string id(reinterpret_cast<const char*>(data), std::min(size, kInstrIdMax));
    const std::string code = InstrIdModelCode(id);
    const std::string serial = InstrIdSerial(id);
    if (code.size() > id.size() || serial.size() > id.size()) std::abort();
    const double fw = InstrIdFirmware(id);
    if (!std::isfinite(fw)) std::abort();
    InstrIdOptions(id);
    if (gInstrOptions < 0 || gInstrOptions > 2) std::abort();
    if (gInstrHasStandards && !gInstrHasChannelTables) std::abort();
    const int16_t support = InstrModelSupport(code);
    if (support < 0 || support > 2) std::abort();
    const std::string shortSerial = InstrSerialShort(serial);
    if (shortSerial.size() > serial.size() || (serial.size() >= 7 && shortSerial.size() != 6)) std::abort();
    for (int16_t family : {int16_t(1), int16_t(-1), int16_t(InstrIdMaker(id))}) {
        const std::string name = InstrModelName(family, code);
        const std::string shortName = InstrModelShortName(family, code);
        if (name.size() > code.size() + 16 || shortName.size() > code.size() + 16) std::abort();
    }
    if (InstrModelLess(code, serial) && InstrModelLess(serial, code)) std::abort();
    const int32_t status = InstrStatusOf(id);
    (void)status;
    return 0;
}
