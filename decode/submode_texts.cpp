/*
 * Converts the part of a measurement record that goes beyond its mode into display text, and
 * parses such text back into the record. Both directions switch on MeasMode, which the parser
 * reads but does not set, so the mode has to be in the record first. They also share the LangStr
 * captions, so a text is recognised if the captions are the same as when it was written. StdName
 * passes between them: the writer trims it in place and the parser refills it. The remaining
 * functions derive a standard name from selectors or instrument nodes and answer questions on the
 * mode, leaving the record unchanged.
 */
#include "decode/submode_texts.h"

#include <cstring>

#include "decode/stgrec.h"
#include "frame/captions.h"
#include "link/dataobj.h"

namespace {

// Caption numbers for LangStr. kIdVector is used in writing and kIdVectorParen in parsing, so the
// two are not interchangeable.
enum : int32_t {
    kIdTransmission = 15959, kIdReflection = 15960, kIdTgUncal = 15961, kIdVectorParen = 15962,
    kIdTdmaUser = 15963, kIdGsmEdge = 15964, kIdChpUser = 15966, kId3gpp = 15967, kIdCdmaOne = 15968,
    kIdCdma2000 = 15969, kIdDtf = 15986, kIdDtfRefl = 15987, kIdDtfSpectrum = 15988, kIdCal = 15989,
    kIdUncal = 15990, kIdUser = 15914, kIdObwUser = 16043, kIdObw3gpp = 16044, kIdObwCdmaOne = 16045,
    kIdObwCdma2000 = 16046, kIdDtvList = 16074, kIdConstellation = 16075, kIdCso = 16181,
    kIdCsoRef = 16182, kIdCtb = 16183, kIdCtbRef = 16184, kIdAtvList = 16197, kIdVideoScope = 16198,
    kIdScalarParen = 16325, kIdVector = 16349, kIdCn = 17130, kIdCno = 17131,
    kIdMagnitude = 16308, kIdPhase = 16309, kIdCableLoss = 16310, kIdGroupDelay = 16311,
    kIdSmithChart = 16312, kIdVectorVoltmeter = 16343,
};

// Displays a vector transmission / reflection can be shown in, with their
// display codes, in the parser's order.
struct Display {
    int32_t id;
    // The value TgDisplay holds for this display; it is not the row index, so rows are found by
    // comparing codes.
    uint8_t code;
};
// Codes 1 and 3, cable loss and Smith chart, are missing here because they are offered for
// reflection alone.
constexpr Display kTransDisplays[] = {
    {kIdMagnitude, 0}, {kIdPhase, 2}, {kIdGroupDelay, 4}, {kIdVectorVoltmeter, 5}};
constexpr Display kReflDisplays[] = {{kIdMagnitude, 0}, {kIdPhase, 2},       {kIdCableLoss, 1},
                                     {kIdGroupDelay, 4}, {kIdSmithChart, 3}, {kIdVectorVoltmeter, 5}};

// States 0 and 1 both count as calibrated. The parser writes 0 for calibrated and 2 for
// uncalibrated, so a state 1 comes back as 0 after a trip through the text.
bool Calibrated(uint8_t state) { return state == 0 || state == 1; }

// Display sub-mode of a tracking-generator sweep (6 outside mode 2).
int TgSub(const WvSettingsRec& r) { return r.MeasMode == 2 ? r.TgDisplay : 6; }

// Gives null for a code the table does not list; VectorText accepts that null and shows the
// uncalibrated caption instead.
template <size_t N>
const Display* FindDisplay(const Display (&tab)[N], int code) {
    for (const Display& d : tab)
        if (d.code == code) return &d;
    return nullptr;
}

// Builds "display (path)" with an optional vector caption behind it. The form without that caption
// is the one StgMeasSubFromText compares against.
std::string VectorText(const Display* d, int32_t pathId, bool withVector) {
    if (!d) return LangStr(kIdTgUncal);
    std::string t = LangStr(d->id) + " (" + LangStr(pathId) + ")";
    if (withVector) t += " " + LangStr(kIdVector);
    return t;
}

// The record's standard name trimmed, stored back left-aligned.
std::string TrimStd(WvSettingsRec& r) {
    std::string name = StgFixTrim(r.StdName);
    StgFixSet(r.StdName, name);
    return name;
}

// A user standard is stored in the record under the general kIdUser caption and shown under a
// caption of its own mode. UserFromText makes the reverse exchange.
std::string UserOr(WvSettingsRec& r, int32_t userId) {
    std::string name = TrimStd(r);
    return name == LangStr(kIdUser) ? LangStr(userId) : name;
}

// Name a user standard stands for: "USER" when it is blank, starts with a NUL
// or with "USER", else all its characters with NULs made blanks.
std::string UserName(const char (&name)[16]) {
    // The first character decides on blankness, so a name with a leading blank also becomes the
    // kIdUser caption, whatever follows it.
    if (name[0] == ' ' || name[0] == '\0' || std::strncmp(name, "USER", 4) == 0) return LangStr(kIdUser);
    // The explicit length is needed because the array may be filled without a closing NUL. The
    // result keeps 16 characters: "ABC" followed by 13 NULs becomes "ABC" and 13 blanks.
    std::string t(name, 16);
    for (char& c : t)
        if (c == '\0') c = ' ';
    return t;
}

// A text shorter than head compares unequal without throwing, because position 0 is valid even in
// an empty string.
bool StartsWith(const std::string& t, const std::string& head) { return t.compare(0, head.size(), head) == 0; }

// substr throws when the start lies beyond the end, so a text too short to hold a name gives an
// empty one here.
std::string After(const std::string& t, size_t n) { return t.size() > n ? t.substr(n) : std::string(); }

// Selector 0 is the user standard. A text that names a predefined standard also ends up here as
// selector 0, with its name kept in StdName.
void UserFromText(WvSettingsRec& r, uint8_t& selector, int32_t userId, const std::string& text) {
    selector = 0;
    StgFixSet(r.StdName, text == LangStr(userId) ? LangStr(kIdUser) : text);
}

}  // namespace

// Modes without a sub-mode, and display codes without a caption in modes 6, -1 and -2, give an
// empty string.
std::string StgMeasSubText(WvSettingsRec& r, bool withVector) {
    switch (r.MeasMode) {
    case 2:
        // The first calibrated path wins, in the order scalar transmission, scalar reflection,
        // vector transmission, vector reflection. Reordering these tests changes the text of a
        // record with several calibrated paths.
        if (Calibrated(r.TgScalarTransCal)) return LangStr(kIdTransmission) + " " + LangStr(kIdScalarParen);
        if (Calibrated(r.TgScalarReflCal)) return LangStr(kIdReflection) + " " + LangStr(kIdScalarParen);
        // A display that does not exist for the path falls back to the uncalibrated caption:
        // TgDisplay 1 does so here, but gives cable loss for reflection.
        if (Calibrated(r.TgVectorTransCal))
            return VectorText(FindDisplay(kTransDisplays, TgSub(r)), kIdTransmission, withVector);
        if (Calibrated(r.TgVectorReflCal))
            return VectorText(FindDisplay(kReflDisplays, TgSub(r)), kIdReflection, withVector);
        return LangStr(kIdTgUncal);
    case 6: {
        int32_t kind;
        // The spectrum display returns at once because its text carries no calibration suffix.
        if (r.DtfDispKind == 0) kind = kIdDtf;
        else if (r.DtfDispKind == 1) kind = kIdDtfRefl;
        else if (r.DtfDispKind == 2) return LangStr(kIdDtfSpectrum);
        else return "";
        // States 0 and 1 add the calibrated suffix, 2 and 3 the uncalibrated one, and other values
        // leave the bare caption, which the parser does not match.
        if (Calibrated(r.DtfCalState)) return LangStr(kind) + " " + LangStr(kIdCal);
        if (r.DtfCalState == 2 || r.DtfCalState == 3) return LangStr(kind) + " " + LangStr(kIdUncal);
        return LangStr(kind);
    }
    case 4:
    case 11: return UserOr(r, kIdChpUser);
    case 5: return UserOr(r, kIdTdmaUser);
    case 7: return UserOr(r, kIdObwUser);
    // The parser relies on this layout: caption, the three characters " / ", then the name.
    case 10: return LangStr(r.CnUnit == 0 ? kIdCn : kIdCno) + " / " + TrimStd(r);
    case -7: return LangStr(r.CsoMeasOn != 0 ? kIdCso : kIdCsoRef) + " / " + TrimStd(r);
    case -8: return LangStr(r.CtbMeasOn != 0 ? kIdCtb : kIdCtbRef) + " / " + TrimStd(r);
    case -1:
        if (r.DtvDisplay == 0) return LangStr(kIdDtvList);
        return r.DtvDisplay == 1 ? LangStr(kIdConstellation) : "";
    case -2:
        if (r.TvDisplay == 0) return LangStr(kIdAtvList);
        return r.TvDisplay == 1 ? LangStr(kIdVideoScope) : "";
    default: return "";
    }
}

// How an unmatched text is treated depends on the mode: mode 2 resets its fields, modes 6, -1 and
// -2 leave theirs alone, and the modes with a standard name take the text as that name.
void StgMeasSubFromText(WvSettingsRec& r, const std::string& text) {
    switch (r.MeasMode) {
    case 2: {
        // Clearing the four paths first leaves at most one calibrated afterwards. A text that
        // matches nothing below stays uncalibrated, which is also how the kIdTgUncal caption is
        // read.
        r.TgScalarTransCal = r.TgScalarReflCal = r.TgVectorTransCal = r.TgVectorReflCal = 2;
        r.TgDisplay = 0;
        const std::string trans = LangStr(kIdTransmission), refl = LangStr(kIdReflection);
        const std::string scalar = LangStr(kIdScalarParen), vector = LangStr(kIdVectorParen);
        // A path caption without a suffix is read as scalar.
        if (text == trans || text == trans + " " + scalar) {
            r.TgScalarTransCal = 0;
            return;
        }
        if (text == refl || text == refl + " " + scalar) {
            r.TgScalarReflCal = 0;
            return;
        }
        for (const Display& d : kTransDisplays)
            if (text == LangStr(d.id) + " (" + trans + ")") {
                r.TgVectorTransCal = 0;
                r.TgDisplay = d.code;
                return;
            }
        for (const Display& d : kReflDisplays)
            if (text == LangStr(d.id) + " (" + refl + ")") {
                r.TgVectorReflCal = 0;
                r.TgDisplay = d.code;
                return;
            }
        // A vector path without a display name keeps TgDisplay at the 0 set above, which is
        // magnitude.
        if (text == trans + " " + vector) r.TgVectorTransCal = 0;
        else if (text == refl + " " + vector) r.TgVectorReflCal = 0;
        return;
    }
    case 6: {
        const std::string cal = " " + LangStr(kIdCal), uncal = " " + LangStr(kIdUncal);
        const std::string dtf = LangStr(kIdDtf), refl = LangStr(kIdDtfRefl);
        // Calibration comes back as 0 or 2, so states 1 and 3 are not restored. The spectrum text
        // leaves DtfCalState as it was.
        if (text == dtf + cal) r.DtfDispKind = 0, r.DtfCalState = 0;
        else if (text == dtf + uncal) r.DtfDispKind = 0, r.DtfCalState = 2;
        else if (text == refl + cal) r.DtfDispKind = 1, r.DtfCalState = 0;
        else if (text == refl + uncal) r.DtfDispKind = 1, r.DtfCalState = 2;
        else if (text == LangStr(kIdDtfSpectrum)) r.DtfDispKind = 2;
        return;
    }
    case 10:
        // The English lengths of "C/No / " and "C/N / ", as the files were written.
        if (StartsWith(text, LangStr(kIdCno))) {
            r.CnUnit = 1;
            StgFixSet(r.StdName, After(text, 7));
        } else {
            r.CnUnit = 0;
            StgFixSet(r.StdName, After(text, 6));
        }
        // With kind 0, StgStdNameFromNode answers "DIGITAL Tx" for this record.
        r.CnKind = 0;
        return;
    case 4:
    case 11: UserFromText(r, r.ChpStdSel, kIdChpUser, text); return;
    case 5: UserFromText(r, r.TdmaStdSel, kIdTdmaUser, text); return;
    case 7: UserFromText(r, r.ObwStdSel, kIdObwUser, text); return;
    case -1:
        if (text == LangStr(kIdDtvList)) r.DtvDisplay = 0;
        else if (text == LangStr(kIdConstellation)) r.DtvDisplay = 1;
        return;
    case -2:
        if (text == LangStr(kIdAtvList)) r.TvDisplay = 0;
        else if (text == LangStr(kIdVideoScope)) r.TvDisplay = 1;
        return;
    case -7:
    case -8: {
        const bool cso = r.MeasMode == -7;
        const std::string ref = LangStr(cso ? kIdCsoRef : kIdCtbRef), meas = LangStr(cso ? kIdCso : kIdCtb);
        // A reference, so that the assignments below reach the flag of the mode in hand and leave
        // the other mode's flag alone.
        uint8_t& flag = cso ? r.CsoMeasOn : r.CtbMeasOn;
        if (StartsWith(text, ref)) {
            flag = 0;
            StgFixSet(r.StdName, After(text, ref.size() + 3));
        } else {
            // Whatever does not begin with the reference caption is taken as a measured text, and
            // its caption length plus 3 for " / " is cut without comparing.
            flag = 1;
            StgFixSet(r.StdName, After(text, meas.size() + 3));
        }
        return;
    }
    default: return;
    }
}

// Selector 0 leads to the name the user typed, padded to 16 characters, while the other listed
// selectors give captions. Unlisted selectors and modes give an empty string.
std::string StgStdNameFromSel(const WvSettingsRec& r) {
    switch (r.MeasMode) {
    case 4:
        switch (r.ChpStdSel) {
        case 0: return UserName(r.ChpUserStd);
        case 1: return LangStr(kId3gpp);
        case 2: return LangStr(kIdCdmaOne);
        case 3: return LangStr(kIdCdma2000);
        default: return "";
        }
    case 5:
        if (r.TdmaStdSel == 0) return UserName(r.TdmaUserStd);
        return r.TdmaStdSel == 1 ? LangStr(kIdGsmEdge) : "";
    case 7:
        switch (r.ObwStdSel) {
        case 0: return UserName(r.ObwUserStd);
        case 1: return LangStr(kIdObw3gpp);
        case 2: return LangStr(kIdObwCdmaOne);
        case 3: return LangStr(kIdObwCdma2000);
        default: return "";
        }
    default: return "";
    }
}

std::string StgStdNameFromNode(const WvSettingsRec& r, const ByteBuf& nodes) {
    switch (r.MeasMode) {
    case 10:
        switch (r.CnKind) {
        // These names are fixed strings rather than captions, so they do not follow the language.
        case 0: return "DIGITAL Tx";
        case 1: return "ANALOG TV";
        case 2: return "CW Tx";
        default: return LangStr(kIdUser);
        }
    case -7:
    case -8: return LangStr(kIdUser);
    default: {
        ByteBuf data = InstrNodeGet(nodes, 70);
        std::string name;
        // Stops at the first NUL, at 16 characters or at the end of the data, so an empty node
        // gives an empty name.
        for (size_t i = 0; i < data.size() && i < 16 && data[i] != 0; ++i) name += static_cast<char>(data[i]);
        return name;
    }
    }
}

bool StgResultsOn(const WvSettingsRec& r) {
    switch (r.MeasMode) {
    case 1: return r.NdbDownOn != 0;
    case 2:
        // Magnitude shares its switch with mode 1, while cable loss and phase have their own. The
        // remaining displays, 3 to 5, have no results to show.
        switch (r.TgDisplay) {
        case 0: return r.NdbDownOn != 0;
        case 1: return r.TgCableLossResultsOn != 0;
        case 2: return r.PhaseResultsOn != 0;
        default: return false;
        }
    case 4:
    case 11: return r.ChpResultsOn != 0;
    case 5: return r.TdmaResultsOn != 0;
    case 7: return r.ObwResultsOn != 0;
    case 10: return r.CnResultsOn != 0;
    case -5: return r.ShResultsOn != 0;
    case -6: return r.VmResultsOn != 0;
    case -7: return r.CsoResultsOn != 0;
    case -8: return r.CtbResultsOn != 0;
    case -9: return r.HumResultsOn != 0;
    default: return false;
    }
}

// Mode 6 alone is not enough: display kinds 1 and 2 answer false.
bool StgIsDtfDistance(const WvSettingsRec& r) { return r.MeasMode == 6 && r.DtfDispKind == 0; }
