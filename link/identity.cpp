/*
 * Asks the instrument for its identity and status and takes identity texts and model codes apart.
 * InstrIdentity and InstrStatus talk to the line, each within one command bracket; the other
 * functions work on text or numbers already at hand. Model code, serial and firmware are read
 * through IdFields and need five comma-separated fields, so the blanks InstrIdentity returns after
 * a failure yield empty strings and 0. InstrIdOptions turns the text into the shared firmware,
 * options and capability globals, and must run before a trace is received, because
 * gInstrHasTraceKind selects the header layout.
 */
#include "link/identity.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "frame/bracket.h"
#include "frame/captions.h"
#include "link/framing.h"

int16_t gInstrFamily = -1;
std::string gInstrModelCode;
std::string gInstrSerial;
double gInstrFirmware = 0;
int16_t gInstrOptions = 0;
bool gInstrHasLimitLines = false;
bool gInstrHasTransducers = false;
bool gInstrHasChannelTables = false;
bool gInstrHasStandards = false;
bool gInstrHasTraceKind = false;

namespace {

constexpr const char* kMakerText = "Tessarin";

// Fields split at ","; the fifth field keeps any further commas.
std::vector<std::string> IdFields(const std::string& id) {
    std::vector<std::string> f;
    size_t at = 0;
    // At most four commas are consumed: "M,13,S,V7,a,b" gives five fields, the last "a,b". There
    // is always at least one field, even for empty text.
    while (f.size() < 4) {
        size_t comma = id.find(',', at);
        if (comma == std::string::npos) break;
        f.push_back(id.substr(at, comma - at));
        at = comma + 1;
    }
    f.push_back(id.substr(at));
    return f;
}

bool IsNumeric(const std::string& s) {
    if (s.empty()) return false;
    // The unsigned type matters: isdigit is undefined for negative values, which a plain char
    // above 127 can be.
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

// The leading decimal number of s (sign, digits, one point); 0 without one.
double LeadingNumber(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    // A scale of 0 means no point has been met. "7.25" goes 7, then 7.2 with scale 0.1, then 7.25
    // with 0.01; a second point ends the number.
    double v = 0, scale = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            if (scale == 0) {
                v = v * 10 + (c - '0');
            } else {
                v += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    return neg ? -v : v;
}

std::string FamilyForCaptions() {
    return gInstrFamily == -1 ? std::string() : InstrFamilyName(gInstrFamily);
}

// The "@3" placeholder names the identified instrument's family.
const bool kCaptionHook = [] {
    gLangFamilyName = &FamilyForCaptions;
    return true;
}();

}  // namespace

std::string InstrIdentity() {
    (void)kCaptionHook;
    std::string id;
    if (ComBeginCmd()) {
        ByteBuf answer = InstrQuery("ID", true, gComShortTimeout);
        ComEndCmd();
        if (gComError == 0) {
            id.assign(answer.begin(), answer.end());
            // InstrQuery leaves the CR on the line; kept, it would end up in the last field.
            if (!id.empty() && id.back() == '\r') id.pop_back();
        }
    }
    if (id.size() > kInstrIdMax) id.resize(kInstrIdMax);
    if (id.empty()) id.assign(kInstrIdMax, ' ');
    return id;
}

CmdErrorCode InstrStatus(int32_t& status) {
    status = 0;
    if (!ComBeginCmd()) return gComError;
    const int16_t progress = ProgrGetActive();
    // An active progress state of 1 is switched to 2 for the query and put back before the bracket
    // closes, whether or not the query succeeded.
    if (progress == 1) ProgrSetActive(2);
    ByteBuf answer = InstrQuery("IS", true, gComMediumTimeout);
    if (progress == 1) ProgrSetActive(progress);
    ComEndCmd();
    if (gComError == 0) status = InstrStatusOf(std::string(answer.begin(), answer.end()));
    return gComError;
}

int32_t InstrStatusOf(const std::string& answer) {
    // The instrument's number, held within the range of the word.
    const double v = LeadingNumber(answer);
    // The limits are tested before the cast, since converting an out-of-range double to int32_t is
    // undefined.
    if (v >= double(INT32_MAX)) return INT32_MAX;
    if (v <= double(INT32_MIN)) return INT32_MIN;
    return int32_t(v);
}

CmdErrorCode InstrStatusReady(bool& ready) {
    int32_t status = 0;
    CmdErrorCode err = InstrStatus(status);
    // After an error ready is false. A status of 8193 has the bit set, 4096 does not.
    ready = err == 0 && (status & kInstrStatusReadyBit) != 0;
    return err;
}

int16_t InstrIdMaker(const std::string& id) {
    return id.find(kMakerText) != std::string::npos ? 1 : -1;
}

std::string InstrIdModelCode(const std::string& id) {
    auto f = IdFields(id);
    return f.size() == 5 ? f[1] : std::string();
}

std::string InstrIdSerial(const std::string& id) {
    auto f = IdFields(id);
    return f.size() == 5 ? f[2] : std::string();
}

double InstrIdFirmware(const std::string& id) {
    auto f = IdFields(id);
    if (f.size() != 5 || f[3].empty()) return 0;
    const char letter = char(std::tolower(static_cast<unsigned char>(f[3][0])));
    // Another letter gives version 0, which switches every capability flag off in InstrIdOptions.
    if (letter != 'x' && letter != 'v' && letter != 'p' && letter != 'd') return 0;
    double version = LeadingNumber(f[3].substr(1));
    // Versions from 11 up to but not including 13 count as 13 unless the letter is v: "X12.4"
    // gives 13, "V12.4" stays 12.4.
    if (letter != 'v' && version >= 11 && version < 13) version = 13;
    return version;
}

int16_t InstrIdOptionsOf(const std::string& id) {
    // Tested first, so a text holding both words gives 2.
    if (id.find("DTF") != std::string::npos) return 2;
    if (id.find("TrackingGenerator") != std::string::npos) return 1;
    return 0;
}

void InstrIdOptions(const std::string& id) {
    // Must come before the flags, which derive from it: 7.2 turns on all but gInstrHasStandards.
    gInstrFirmware = InstrIdFirmware(id);
    gInstrOptions = InstrIdOptionsOf(id);
    gInstrHasLimitLines = gInstrFirmware >= 2;
    gInstrHasTransducers = gInstrFirmware >= 2;
    gInstrHasChannelTables = gInstrFirmware >= 7;
    gInstrHasStandards = gInstrFirmware >= 8;
    gInstrHasTraceKind = gInstrFirmware >= 2;
}

int16_t InstrModelSupport(const std::string& code) {
    if (code == "03" || code == "13" || code == "23") return 1;
    if (code == "63") return 2;
    if (code == "06" || code == "26") return 1;
    if (code == "18" || code == "28") return 1;
    return 0;
}

std::string InstrFamilyName(int16_t family) {
    return family == 1 ? "PVX" : "UNKNOWN";
}

std::string InstrModelName(int16_t family, const std::string& code) {
    if (family == -1) return "";
    return IsNumeric(code) ? InstrFamilyName(family) + code : InstrFamilyName(family);
}

std::string InstrModelShortName(int16_t family, const std::string& code) {
    if (family == -1) return "";
    if (!IsNumeric(code) || code.size() < 2) return InstrFamilyName(family);
    if (family == 1) {
        if (code == "03" || code == "13" || code == "23" || code == "63") return "PVX-A";
        if (code == "06" || code == "26") return "PVX-B";
        if (code == "18" || code == "28") return "PVX-C";
    }
    // The first digit is dropped, so family 1 with code "45" gives "PVX5"; the size check above
    // guarantees a digit remains.
    return InstrFamilyName(family) + code.substr(1);
}

bool InstrModelLess(const std::string& code1, const std::string& code2) {
    if (!IsNumeric(code1) || !IsNumeric(code2) || code1.size() < 2 || code2.size() < 2) return false;
    // The first digit is ignored: "13" is less than "06" (3 < 6), while "03" and "13" rank equal.
    // A code that is not numeric is never less, on either side.
    return LeadingNumber(code1.substr(1)) < LeadingNumber(code2.substr(1));
}

std::string InstrSerialShort(const std::string& serial) {
    // "1234567" becomes "234567"; six characters or fewer stay whole.
    return serial.size() >= 7 ? serial.substr(serial.size() - 6) : serial;
}
