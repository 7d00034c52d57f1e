/*
 * Turns a settings record into text, one line per setting with label, tab, colon, value and unit.
 * StgSettingsText picks lists of label ids by MeasMode; Builder walks them, expands the two
 * markers and hands each id to StgItemLine, which asks StgItemText for the texts and appends a
 * line. The order of ids in a list is the order of lines in the text.
 */
#include "decode/stgtext.h"

#include <initializer_list>

#include "decode/stgitems.h"
#include "decode/stgrec.h"
#include "link/identity.h"

namespace {

// Markers inside the id lists: CH the channel table and channel lines (only
// when a channel was found), P the preamplifier (not on models without one).
constexpr int32_t CH = -1, P = -2;
constexpr int32_t kIdChanTable = 16091, kIdChannel = 16052, kIdPreamp = 16011;

struct Builder {
    std::string& text;
    WvSettingsRec& r;

    // Label ids are positive, so the negative markers cannot be mistaken for one. A list {CH,
    // 15901, P} gives four lines when a channel was found and the model has a preamplifier, and
    // one line when neither holds.
    void Add(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) {
            if (id == CH) {
                if (r.ChanFound != 0) {
                    StgItemLine(text, r, kIdChanTable);
                    StgItemLine(text, r, kIdChannel);
                }
            } else if (id == P) {
                if (HasPreamp()) StgItemLine(text, r, kIdPreamp);
            } else {
                StgItemLine(text, r, id);
            }
        }
    }
    void AddIf(bool cond, std::initializer_list<int32_t> ids) {
        if (cond) Add(ids);
    }
    // Decided by exclusion: a code other than these two, an empty one included, counts as having a
    // preamplifier.
    static bool HasPreamp() { return gInstrModelCode != "18" && gInstrModelCode != "28"; }

    // Closing lines shared by modes -7, -8 and -9; a change here shows in all three.
    void CableTail() {
        Add({17033, 15918, 15991, P, 16048, 15919, 15910, 15920, 15921, 15922, 15935, 15940, 15923, 15933, 15934,
             17059, 17060, 16186, 17074, 15996, 15997});
    }
};

}  // namespace

std::string StgTextAddLine(const std::string& text, const std::string& label, const std::string& value) {
    return text + label + "\t: " + value + "\r\n";
}

// An id StgItemText does not know leaves value empty, and the line still appears with its label.
// Value and unit are joined by a blank even when unit is empty. rec is not const because one item
// writes to it.
void StgItemLine(std::string& text, WvSettingsRec& rec, int32_t labelId) {
    std::string label, value, unit;
    StgItemText(rec, label, value, unit, labelId);
    text = StgTextAddLine(text, label, value + " " + unit);
}

std::string StgSettingsText(WvSettingsRec& r) {
    std::string text;
    Builder b{text, r};
    // These two lines head the text in any mode; a MeasMode with no case below yields nothing
    // else.
    b.Add({16066, 16353});
    switch (r.MeasMode) {
    case 1:
        b.Add({CH, 15901, 16003, 15916, 15917, 15918, 15991, P, 16048, 15919});
        b.AddIf(InstrModelSupport(gInstrModelCode) == 2, {15910});
        b.Add({16344, 15920, 15921, 15922, 15935, 15940, 15923, 15933, 15934, 17059, 17060, 16010, 15996, 15997});
        break;
    case 2:
        b.Add({15982, 16344, 15901, 15916, 15917, 15918, 16056, 15991, P, 16048, 15919, 16338, 16339});
        // 4 is the group delay display.
        b.AddIf(r.TgDisplay == 4, {16313});
        b.Add({15920, 15921, 15922, 15935, 15940, 15923, 15933, 15934, 17059, 17060, 16010});
        break;
    case 3: {
        b.Add({15954, 16040, 15974, 15975, 15980});
        // Measurement time is a setting of the average sensors only.
        const std::string model = StgFixTrim(r.PsModel);
        // The comparison is exact, so the blank padding has to be trimmed first. A model not named
        // here, an unknown one included, gets 15976.
        bool directional = model == "PVX-PD2" || model == "KMR-PD3" || model == "PVX-PD1";
        b.Add({directional ? 16023 : 15976});
        break;
    }
    case 4:
        b.Add({15982, CH, 15901, 16003, 15953, 15916, 15917, 15918, 15991, P, 16048, 15919, 15910, 16344, 15920,
               15921, 15922, 15935, 15940, 15923, 15934, 17059, 17060, 16010, 15996, 15997});
        break;
    case 5:
        b.Add({15982, CH, 15901, 16003, 15952, 15917, 15918, 15991, P, 16048, 15919, 15910, 16344, 15920, 15921,
               15922, 15935, 15940, 15923, 15933, 15934, 17059, 17060, 16010, 15996, 15997});
        break;
    case 6:
        b.Add({15982, 16344, 15984, 16020});
        b.AddIf(r.DtfAttenByFreq != 0, {16019, 16021});
        b.Add({15985, 15901, 15916, 15917, 15918, 15991, P, 16048, 15919, 15920, 15921, 15922, 15935, 15940, 17059,
               17060, 16010});
        break;
    case 7:
        b.Add({15982, CH, 15901, 16003, 16004, 16307, 15916, 15917, 15918, 15991, P, 16048, 15919, 15910, 16344,
               15920, 15921, 15922, 15935, 15940, 15923, 15934, 17059, 17060, 16010, 15996, 15997});
        break;
    case 8:
        b.Add({CH, 16055, 15917, 15918, 15991, P, 16048, 15919, 15910, 16344, 15920, 15921, 16054, 15935, 15940,
               15923, 15933, 15934, 16010, 15996, 15997});
        break;
    case 9:
        // The channel table alone, tied to ChanMode; CH would test ChanFound and add the channel
        // line.
        b.AddIf(r.ChanMode == 1, {16091});
        b.Add({15902, 15903, 15917, 15918, 15991, P, 16048, 15919, 15910, 16344, 15920, 15921, 16054, 15935, 15940,
               15923, 15933, 15934, 17059, 17060, 16010, 15996, 15997});
        break;
    case 10:
        b.Add({15982, CH, 15901, 16003, 16350, 16351, 16352, 15916, 15917, 15918});
        b.AddIf(r.CnRefOn != 0, {16090});
        b.Add({15991, P, 16048, 15919, 15910, 16344, 15920, 15921, 15922, 15935, 15940, 15923, 15934, 17059, 17060,
               16010, 15996, 15997});
        break;
    case 11:
        b.AddIf(r.IsoChanMeas != 0, {15982});
        b.Add({CH, 15901, 16003});
        // Tested a second time because CH and two more ids stand between the two items.
        b.AddIf(r.IsoChanMeas != 0, {15953});
        b.Add({15916, 15917, 15918, 15991, P, 16048, 15919, 15920, 15921, 15922, 15935, 15940, 15923, 15933, 15934,
               17059, 17060, 16010, 16201, 16202, 16203, 15997});
        break;
    case 12:
        b.AddIf(r.ChanFound != 0, {16052});
        b.Add({17043, 15917, 15918, 17056, 17046, 17087, 17045, 16291, 16286, 17074, 15996, 15997});
        break;
    case -1:
        b.Add({15954, 17104, CH, 17043});
        b.AddIf(r.DtvStd == 0, {17129});
        b.Add({16079, 17128, 17147, 15917, 15918, 17056});
        // P would add 16011; this mode lists 17046 instead under the same model test, hence the
        // direct call.
        b.AddIf(Builder::HasPreamp(), {17046});
        b.Add({16048, 15919, 15910, 16186, 17074});
        break;
    case -2:
        b.Add({15954, 16092, 16093, 16292, 17198, 16080, 15915, CH, 17196, 15917, 17056, 17046, 17087, 15919,
               15910});
        b.AddIf(r.TvDisplay == 1, {17050, 17051});
        b.Add({16186, 17074});
        if (r.TvDisplay == 1) b.Add({16136});
        else b.Add({16138, 16144, 16145});
        b.Add({15996, 15997});
        break;
    case -4:
        b.Add({15954, 16092, 16093, CH, 16080, 15917, 15918, 15991, P, 15919, 15910, 16186, 17074, 16048, 15996,
               15997});
        break;
    case -5:
        b.Add({15954, 17104, 15901});
        b.AddIf(r.DtvStd == 0, {17129});
        b.Add({CH, 15916, 17197, 16079, 17148, 17128, 15917, 15918, 15991, P, 16048, 15919, 15910, 15920, 15921,
               15922, 15935, 15940, 15923, 15934, 17059, 17060, 16186, 16010, 15996, 15997});
        break;
    case -6:
        b.Add({15954, 16092, 16093, 16080, 15915, CH, 15917, 15918, 15991, P, 16048, 15919, 15910, 15920, 15921,
               15922, 15935, 15940, 15923, 17200, 15933, 15934, 16137, 16186, 17074, 15996, 15997});
        break;
    case -7:
        // CsoMeasOn switches the items here and below on the same condition by which WvGetMeasSub
        // picks the reference or the measurement span.
        b.Add({15954, 16092, 16093, r.CsoMeasOn == 0 ? 16036 : 16037, 17180, 17182});
        b.AddIf(r.ChanFound != 0, {16091, 17178});
        if (r.CsoMeasOn == 0) b.Add({17188, 17194});
        else b.Add({17212, 17190});
        b.CableTail();
        break;
    case -8:
        b.Add({15954, 16092, 16093, r.CtbMeasOn == 0 ? 16038 : 16039, 17181, 17183});
        b.AddIf(r.ChanFound != 0, {16091, 17179});
        if (r.CtbMeasOn == 0) b.Add({17189, 17195});
        else b.Add({17191});
        b.CableTail();
        break;
    case -9:
        b.Add({15954, 16092, 16093, 17214, 17209, 17211});
        b.AddIf(r.ChanFound != 0, {17136, 17210});
        b.CableTail();
        break;
    default: break;
    }
    // Drops the last line's CR LF so the text ends without a line break; the size test keeps the
    // unsigned subtraction from wrapping.
    if (text.size() > 2) text.erase(text.size() - 2);
    return text;
}
