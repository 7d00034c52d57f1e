/*
 * Turns file kinds and setting codes into language texts and back, and keeps the current kind in
 * gFileKind and gFileExt, which MdlSetKind sets together. Kinds index the tables of extensions,
 * row limits and paths. Setting codes go through lists of code and text id, searched by code in
 * TextOf and by text in CodeOf. The lists hold only ids, as LangStr fetches the text at each
 * lookup.
 */
#include <cctype>

#include "files/mdlfile.h"
#include "frame/captions.h"
#include "frame/settings.h"

int16_t gFileKind = 0;
std::string gFileExt;
// A second name for gIniKindPath, not a copy: loading and saving paths work on that same array.
std::string (&gFilePaths)[kFileKindCount] = gIniKindPath;

namespace {

bool IsKind(int16_t kind) { return kind >= 0 && kind < kFileKindCount; }

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct CodeText {
    uint8_t code;
    int32_t textId;
};

std::string TextOf(std::initializer_list<CodeText> pairs, uint8_t code) {
    for (const CodeText& p : pairs)
        if (p.code == code) return LangStr(p.textId);
    return "";
}

// The first code, in code order, whose text equals the given one exactly.
int16_t CodeOf(std::initializer_list<CodeText> pairs, const std::string& text) {
    for (const CodeText& p : pairs)
        if (LangStr(p.textId) == text) return p.code;
    return -1;
}

const std::initializer_list<CodeText> kMeasTypes = {
    {kStdChannelPower, 15965}, {kStdTdma, 15957}, {kStdObw, 16005}, {kStdCarrierNoise, 16082}, {kStdCsoCtb, 16181}};
const std::initializer_list<CodeText> kFreqModes = {{0, 16330}, {1, 16331}, {2, 16332}, {3, 16333}};
const std::initializer_list<CodeText> kRefModes = {{0, 16334}, {1, 16335}, {2, 16336}};

}  // namespace

int32_t MdlExtId(int16_t kind) {
    static const int32_t ids[kFileKindCount] = {kTxtExtCable, kTxtExtLimit, kTxtExtTrd, kTxtExtChannels,
                                                kTxtExtStandard};
    return IsKind(kind) ? ids[kind] : 0;
}

std::string MdlExtText(int16_t kind) { return IsKind(kind) ? LangStr(MdlExtId(kind)) : ""; }

int16_t MdlRowLimit(int16_t kind) {
    // Indexed by kind. At 300 the reader stores 300 rows and refuses a further line unless it is
    // empty; at 0 it refuses the first non-empty row.
    static const int16_t limits[kFileKindCount] = {20, 25, 300, 15, 0};
    return IsKind(kind) ? limits[kind] : 0;
}

// An unknown kind selects kFileAny with no extension. KeyLookup calls this when it recognises a
// file under kFileAny, so the detected kind stays set for later reads until the next call.
void MdlSetKind(int16_t kind) {
    if (IsKind(kind)) {
        gFileExt = Lower(MdlExtText(kind));
        gFileKind = kind;
    } else {
        gFileExt.clear();
        gFileKind = kFileAny;
    }
    EdColumnsInit();
}

// Takes ext without its dot; the language texts are expected to include it.
int16_t MdlKindOfExt(const std::string& ext) {
    for (int16_t k = 0; k < kFileKindCount; ++k)
        if (Lower(MdlExtText(k)) == "." + Lower(ext)) return k;
    return kFileAny;
}

void MdlPathsLoad(const std::string& iniFile) {
    for (int16_t k = 0; k < kFileKindCount; ++k) gFilePaths[k] = IniGetKindPath(iniFile, k);
}

void MdlPathsSave(const std::string& iniFile) {
    for (int16_t k = 0; k < kFileKindCount; ++k) IniPutKindPath(iniFile, gFilePaths[k], k);
}

std::string MdlXScaleText(uint8_t code) { return TextOf({{0, 19493}, {1, 19494}}, code); }

// Ignores case, unlike the lookups through CodeOf.
int16_t MdlXScaleFromText(const std::string& text) {
    const std::string t = Lower(text);
    if (t == Lower(LangStr(19493))) return 0;
    if (t == Lower(LangStr(19494))) return 1;
    return -1;
}

std::string MdlMeasTypeText(uint8_t code) { return TextOf(kMeasTypes, code); }
int16_t MdlMeasTypeFromText(const std::string& text) { return CodeOf(kMeasTypes, text); }
std::string MdlFreqModeText(uint8_t code) { return TextOf(kFreqModes, code); }
int16_t MdlFreqModeFromText(const std::string& text) { return CodeOf(kFreqModes, text); }
std::string MdlRefModeText(uint8_t code) { return TextOf(kRefModes, code); }
int16_t MdlRefModeFromText(const std::string& text) { return CodeOf(kRefModes, text); }
// Any code but 0 gives the second text, so a 5 comes back from MdlOnOffFromText as 1.
std::string MdlOnOffText(uint8_t code) { return LangStr(code == 0 ? 19238 : 19239); }
int16_t MdlOnOffFromText(const std::string& text) { return CodeOf({{0, 19238}, {1, 19239}}, text); }
