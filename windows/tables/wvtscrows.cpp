// The row lists of the trace and status tables: which rows a window shows
// for its measurement mode, its sub-kind and a few settings of its first and
// active sweeps.
#include <initializer_list>

#include "decode/units.h"
#include "frame/captions.h"
#include "link/identity.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

// Builds the row lists of a window's two tables in the window's first slot and leaves the row
// counts in ResLines and StatLines. Both public builders go the same way: find the slot, empty the
// old lists, gather the row conditions with Context, and let one switch on the window's mode
// append the rows. An id's place in the list is its row number, counted from 1, so the order of
// the calls is the order of the rows. The kind stored beside each id tells the later text pass
// which formatter to use.
WvTscSlotRec gWvTscSlots[kWvSweepMax + 1];

namespace {

using Ids = std::initializer_list<int32_t>;

// What the row conditions ask of the window.
struct RowCtx {
    const WvSettingsRec* first = nullptr;  // settings of the first sweep, if it has a record
    const WvCurveRec* firstCurve = nullptr;
    uint8_t tg = 6;                        // tracking-generator display of the active sweep
    bool p = false, q = false;
};

// Without a first sweep, or with one that has no record, both pointers stay null and p and q stay
// false. The row code therefore tests first before reading it, and the rows that hang on p and q
// drop out.
RowCtx Context(const WvWindowRec& w) {
    RowCtx c;
    const int16_t idx = w.FirstWv > 0 ? WvGetCvIdx(w.FirstWv) : -1;
    if (idx >= 0) {
        c.first = &gWvSettingsRecs[idx];
        c.firstCurve = &gWvCurveRecs[idx];
        const std::string& model = c.firstCurve->Model;
        c.p = model != "18" && model != "28";
        c.q = InstrModelSupport(model) == 2;
    }
    c.tg = w.ActWv > 0 ? WvWvGetTgSub(w.ActWv) : 6;
    return c;
}

// Index r must mean the same row in Ids, Labels and Kinds, so a row goes in through Add, which
// extends the three together.
struct Builder {
    WvTscRowList& list;
    void Add(int32_t id, int16_t kind) {
        list.Ids.push_back(id);
        list.Labels.push_back(LangStr(id));
        list.Kinds.push_back(kind);
    }
    void Add(Ids ids, int16_t kind) {
        for (int32_t id : ids) Add(id, kind);
    }
    // Element 0 is not a row: Ids of {0, 17242, 17004} count as 2.
    int16_t Count() const { return int16_t(list.Ids.size() - 1); }
};

// Assigning a fresh list puts the unused element 0 back. Emptying the vectors instead would move
// the first row to index 0 and make Count one too small.
void Clear(WvTscRowList& l) { l = WvTscRowList{}; }

// ---- trace table ------------------------------------------------------------------

struct TraceBuilder : Builder {
    WvTscSlotRec& slot;
    TraceBuilder(WvTscSlotRec& s) : Builder{s.Trace}, slot(s) {}
    // ClockFlags and SecondaryIds have to grow with Ids, because WvTscTraceValues reads them at
    // the same row index. Trace rows therefore go through Row or Rows; a direct Add would leave
    // these two lists behind.
    void Row(int32_t id, int16_t kind, int32_t secondary = 0, int32_t clock = 0) {
        Add(id, kind);
        slot.ClockFlags.push_back(clock);
        slot.SecondaryIds.push_back(secondary);
    }
    void Rows(Ids ids, int16_t kind) {
        for (int32_t id : ids) Row(id, kind);
    }
    void Head() { Rows({17242, 17004}, kTscInfo); }
    void Tail() { Rows({17061, 17137}, kTscInfo); }
};

// Mode -2 takes the first list of a case, and mode -4, the other caller, takes the second. Code 3,
// for example, gives 17223, 17224 and 16108 in mode -2, but six rows starting with 17116 in mode
// -4. A code outside 0 to 14 adds nothing.
void SoundRows(TraceBuilder& b, int8_t mode, int code) {
    const bool analog = mode == -2;
    switch (code) {
    case 0: case 3: case 4: case 9:
        if (analog) b.Rows({17223, 17224, 16108}, kTscResult);
        else b.Rows({17116, 17121, 17220, 17117, 17122, 17221}, kTscResult);
        break;
    case 1: case 5: case 11:
        if (analog) b.Rows({17222, 16109, 16110, 16111}, kTscResult);
        else b.Rows({17115, 17120, 17219, 17118}, kTscResult);
        break;
    case 2: case 6: case 10: case 12:
        if (analog) b.Rows({17222}, kTscResult);
        else b.Rows({17115, 17120, 17219}, kTscResult);
        break;
    case 7: case 8:
        if (analog) b.Rows({17222, 16112}, kTscResult);
        else b.Rows({17115, 17120, 17219}, kTscResult);
        break;
    case 13:
        if (analog) b.Rows({16104, 16109, 16110, 16111}, kTscResult);
        else b.Rows({17119, 17124, 17118}, kTscResult);
        break;
    case 14:
        if (analog) b.Rows({16104}, kTscResult);
        else b.Rows({17119, 17124}, kTscResult);
        break;
    default:
        break;
    }
}

void TraceRows(TraceBuilder& b, const WvWindowRec& w, const RowCtx& c) {
    const auto levelRows = [&] {
        b.Head();
        b.Rows({17033, 17042}, kTscSetting);
    };
    switch (w.Mode) {
    // Not even the head rows are added, so ResLines becomes 0 and WvTscSweepBuild skips the trace
    // texts.
    case 0:
        return;
    case 1: case 6: case 9:
        levelRows();
        b.Tail();
        return;
    case 2:
        b.Head();
        b.Row(17033, kTscSetting);
        // Row 17042 is left out for 5 and for values above 6. At most one result row follows: a
        // value of 3 gives 17229, a value of 4 gives none.
        if (c.tg <= 4 || c.tg == 6) b.Row(17042, kTscSetting);
        if (c.tg == 0) b.Row(17234, kTscResult);
        else if (c.tg == 1) b.Row(17088, kTscResult);
        else if (c.tg == 2 || c.tg == 3) b.Row(17229, kTscResult);
        b.Tail();
        return;
    case 3:
        b.Head();
        b.Row(17053, kTscResult);
        // This row has the info kind although it shows a number, because WvTscInfoText is what
        // fills it from the sweep's result record.
        if (StgSensorIsDirectional()) b.Row(17079, kTscInfo);
        b.Row(17137, kTscInfo);
        return;
    case 4: case 11: case 5: case 7: case 10: {
        levelRows();
        // Modes 4 and 11 share the last value, 17067. The five modes differ in this one row only.
        const int32_t main = w.Mode == 5 ? 17053 : w.Mode == 7 ? 17069 : w.Mode == 10 ? 17139 : 17067;
        b.Row(main, kTscResult);
        b.Tail();
        return;
    }
    case 8:
        b.Head();
        b.Row(17033, kTscSetting);
        b.Row(17066, kTscResult);
        b.Row(17137, kTscInfo);
        return;
    case 12:
        b.Head();
        b.Row(16260, kTscResult);
        b.Row(17033, kTscSetting);
        b.Rows({16263, 16264, 16267, 16326, 16269, 16272, 16327, 16274, 16275, 16276}, kTscResult);
        return;
    case -1:
        b.Head();
        b.Rows({17213, 16251, 17152, 17153, 17154}, kTscResult);
        // The last two arguments name a second result, 17171, and mark the row as still to be
        // decided. WvTscTraceValues looks whether that result has a text and then settles the
        // row's label and flag.
        b.Row(17157, kTscResult, 17171, 1);
        b.Row(17158, kTscResult, 17172, 1);
        b.Rows({17159, 17160, 17162}, kTscResult);
        return;
    case -2: {
        // When this is true the table has six rows: the two head rows, 17213, 16098, 16099 and
        // 17137. Otherwise five results go in after 17213 and the sound rows follow at the end.
        const bool curves = WvIsTraceMode(w.Mode, w.Sub, c.tg);
        b.Head();
        b.Row(17213, kTscResult);
        if (!curves) b.Rows({16252, 16097, 16100, 16101, 16102}, kTscResult);
        b.Rows({16098, 16099}, kTscResult);
        b.Row(17137, kTscInfo);
        // Without a record the code is 11, which gives 17222, 16109, 16110 and 16111 here. Mode -4
        // falls back to 0 instead and so gets its six-row list.
        if (!curves) SoundRows(b, w.Mode, c.first ? c.first->SoundStd : 11);
        return;
    }
    case -4:
        b.Head();
        b.Rows({17213, 16252, 17114}, kTscResult);
        SoundRows(b, w.Mode, c.first ? c.first->SoundStd : 0);
        return;
    case -5:
        levelRows();
        b.Rows({17053, 17100, 17101}, kTscResult);
        b.Tail();
        return;
    case -6:
        b.Head();
        b.Row(17033, kTscSetting);
        b.Rows({16205, 16206, 16207, 16099}, kTscResult);
        b.Row(17137, kTscInfo);
        return;
    case -7: case -8: {
        const bool cso = w.Mode == -7;
        b.Head();
        b.Row(17033, kTscSetting);
        // This row depends on the active sweep's own settings, while the other record settings in
        // this switch come from the first sweep. With no active sweep or no record only the
        // reference row remains.
        const int16_t act = w.ActWv > 0 ? WvGetCvIdx(w.ActWv) : -1;
        if (act >= 0 && (cso ? gWvSettingsRecs[act].CsoMeasOn : gWvSettingsRecs[act].CtbMeasOn) == 1)
            b.Row(cso ? 17173 : 17175, kTscResult);
        b.Row(cso ? 17192 : 17193, kTscReference);
        b.Tail();
        return;
    }
    case -9:
        b.Head();
        b.Row(17033, kTscSetting);
        b.Rows({17177, 16099}, kTscResult);
        b.Tail();
        return;
    default:
        b.Head();
        return;
    }
}

// ---- status table -------------------------------------------------------------------

int16_t StatusKind(int8_t mode, int32_t id) {
    // Row 17148 is the one id whose kind depends on the mode: a result in mode -1, a setting in
    // mode -5. An id without a case counts as a setting, so a new row that needs another formatter
    // needs a case here too.
    switch (id) {
    case 16262: case 17212: return kTscResult;
    case 17148: return mode == -1 ? kTscResult : kTscSetting;
    case 17085: case 17094: case 17095: case 17215: return kTscCheck;
    case 17005: case 17006: case 17093: case 16353: return kTscInfo;
    default: return kTscSetting;
    }
}

struct StatusBuilder : Builder {
    int8_t mode;
    // Held by reference, so the context must live as long as the builder; WvTscStatusRowsBuild
    // keeps it in a local for that reason.
    const RowCtx& c;
    StatusBuilder(WvTscRowList& l, int8_t m, const RowCtx& ctx) : Builder{l}, mode(m), c(ctx) {}
    void R(Ids ids) {
        for (int32_t id : ids) Add(id, StatusKind(mode, id));
    }
    // P and Q add their row or nothing at all. A false condition closes the list up and leaves no
    // blank row, so row numbers after it differ between instrument models.
    void P() { if (c.p) R({17046}); }
    void Q() { if (c.q) R({15910}); }
    void Z() { R({17005, 17006, 17093, 16353}); }
    void Tail() {
        R({17034, 17056});
        P();
        R({17087, 17045});
        Q();
        R({17038, 17039, 17040, 17050, 17051, 17047, 17048, 17049, 17059, 17060, 16186, 17074, 17057, 17058});
        Z();
    }
    // 17034, 17056, 17046 p, 17087, 17045, 15910 q: the front of most lists.
    void Front() {
        // Lists that need another order write these rows out themselves. Mode -4, for example, has
        // 17045 and the q row before 17087.
        R({17034, 17056});
        P();
        R({17087, 17045});
        Q();
    }
};

// Modes 4, 10: the same list with the channel-bandwidth rows in between.
void Mode4(StatusBuilder& b, Ids bandwidth) {
    b.R({17136, 16052, 17043, 17065});
    b.R(bandwidth);
    b.R({17044});
    b.Front();
    b.R({17238, 17038, 17039, 17040, 17050, 17051, 17047, 17049, 17059, 17060, 17074, 17057, 17058});
    b.Z();
}

void StatusRows(StatusBuilder& b, const WvWindowRec& w, const RowCtx& c) {
    switch (w.Mode) {
    case 1:
        b.R({17136, 16052, 17043, 17065, 17044});
        b.Front();
        b.R({17238, 17038, 17039, 17040, 17050, 17215, 17051, 17047, 17048, 17049, 17059, 17060, 17074, 17057,
             17058});
        b.Z();
        return;
    case 2:
        b.R({17238, 17043, 17044});
        // A value of 4 adds two rows in different places, 17227 here and 17226 after 17045.
        if (c.tg == 4) b.R({17227});
        else if (c.tg == 2) b.R({17228});
        b.R({17034, 16056, 17056});
        b.P();
        b.R({17087, 17045});
        if (c.tg == 4) b.R({17226});
        b.R({17038, 17039, 17040, 17050, 17051, 17047, 17048, 17049, 17232, 17233});
        // The Smith display swaps the two setting rows for one check row, which WvTscCheckText
        // fills from the sweep's VSWR limit.
        if (c.tg == kWvTgSmith) b.R({17085});
        else b.R({17059, 17060});
        b.R({17074});
        b.Z();
        return;
    case 3:
        b.R({15974, 15975, 15980});
        b.R({StgSensorIsDirectional() ? 16023 : 15976});
        b.Z();
        return;
    case 4:
        Mode4(b, {17054});
        return;
    case 10:
        Mode4(b, {17239, 17240, 17241});
        return;
    case 5:
        b.R({17136, 16052, 17043, 17065, 17064});
        b.Front();
        b.R({17238, 17038, 17039, 17040, 17050, 17051, 17047, 17048, 17049, 17059, 17060, 17074, 17057, 17058});
        b.Z();
        return;
    case 6:
        b.R({15984, 17238});
        // Row 16020 needs only a record, while 16019 and 16021 also need DtfAttenByFreq to be 1.
        if (c.first) {
            b.R({16020});
            if (c.first->DtfAttenByFreq == 1) b.R({16019, 16021});
        }
        b.R({15985, 17043, 17044, 17034, 17056});
        b.P();
        b.R({17087, 17045, 17038, 17039, 17040, 17050, 17051, 17059, 17060, 17074});
        b.Z();
        return;
    case 7:
        b.R({17136, 16052, 17043, 17065, 17068, 17225, 17044});
        b.Front();
        b.R({17238, 17038, 17039, 17040, 17050, 17051, 17047, 17049, 17059, 17060, 17074, 17057, 17058});
        b.Z();
        return;
    case 8:
        b.R({17136, 16052, 16055});
        b.Front();
        b.R({17238, 17038, 17039, 16054, 17050, 17051, 17047, 17048, 17049, 17074, 17057, 17058});
        b.Z();
        return;
    case 9:
        if (c.first && c.first->ChanMode == 1) b.R({17136});
        b.R({17091, 17092});
        b.Front();
        b.R({17238, 17038, 17039, 16054, 17050, 17051, 17047, 17048, 17049, 17059, 17060, 17094, 17095, 17074,
             17057, 17058});
        b.Z();
        return;
    case 11:
        b.R({17136, 16052, 17043, 17065, 17054, 17044, 17034, 17056});
        b.P();
        b.R({17087, 17045, 17038, 17039, 17040, 17050, 17051, 17047, 17048, 17049, 17059, 17060, 17074, 17201,
             17202, 17203, 17058});
        b.Z();
        return;
    case 12:
        b.R({16052, 17043, 16262, 17034, 17056, 17045});
        b.P();
        b.R({17087, 16261, 16286, 17074, 17057, 17058});
        b.Z();
        return;
    case -1:
        b.R({17104, 17043});
        // Without a record the standard is unknown and 17129 is left out, just as for a standard
        // other than 0.
        if (c.first && c.first->DtvStd == 0) b.R({17129});
        b.R({17136, 16052, 16079, 17148, 17128, 17147});
        b.Front();
        b.R({16186, 17074});
        b.Z();
        return;
    case -2:
        b.R({16092, 16093, 16292, 17198, 16080, 15915, 17136, 16052, 17196, 17056});
        b.P();
        b.R({17087, 17045});
        b.Q();
        if (w.Sub == 1) b.R({17050, 17051});
        b.R({16186, 17074});
        if (w.Sub == 1) b.R({16136});
        else b.R({16138, 16144, 16145});
        b.R({15996, 15997});
        b.Z();
        return;
    case -4:
        b.R({16092, 16093, 17136, 16052, 17196, 16080, 15915, 17198, 17034, 17056});
        b.P();
        b.R({17045});
        b.Q();
        b.R({17087, 16186, 17074, 17057, 17058});
        b.Z();
        return;
    case -5:
        b.R({17104, 17043});
        if (c.first && c.first->DtvStd == 0) b.R({17129});
        b.R({17136, 16052, 17044, 17197, 16079, 17148, 17128});
        b.Front();
        b.R({17038, 17039, 17040, 17050, 17051, 17047, 17049, 17059, 17060, 16186, 17074, 17057, 17058});
        b.Z();
        return;
    case -6:
        b.R({16092, 16093, 17198, 16080, 15915, 17136, 16052});
        b.Front();
        b.R({17038, 17039, 17040, 17050, 17051, 17047, 17200, 17048, 17049, 16137, 16186, 17074, 17057, 17058});
        b.Z();
        return;
    case -7: case -8: case -9:
        b.R({16092, 16093});
        // Without a record only the two rows above and Tail remain. As p and q are then false too,
        // that makes 2 + 22 = 24 rows.
        if (c.first) {
            if (w.Mode == -7) {
                // One flag picks both ids of a pair, so they cannot disagree: 16037 goes with
                // 17190, and 16036 with 17188.
                const bool meas = c.first->CsoMeasOn != 0;
                b.R({meas ? 16037 : 16036, 17180, 17182, 17136, 17178, 17212, meas ? 17190 : 17188, 17194});
            } else if (w.Mode == -8) {
                const bool meas = c.first->CtbMeasOn != 0;
                b.R({meas ? 16039 : 16038, 17181, 17183, 17136, 17179, meas ? 17191 : 17189, 17195});
            } else {
                b.R({17214, 17209, 17211, 17136, 17210});
            }
        }
        b.Tail();
        return;
    default:
        // Mode 0 ends here as well, so such a window has two status rows although its trace table
        // has none.
        b.R({17005, 16353});
        return;
    }
}

}  // namespace

// First slots lie four apart: pool index 1 gives slot 1 and index 2 gives slot 5. Index 0 gives
// -3, which the builders turn away.
int16_t WvTscFirstSlot(const WvWindowRec& w) { return int16_t(4 * w.PoolIdx - 3); }

void WvTscTraceRowsBuild(WvWindowRec& w) {
    const int16_t first = WvTscFirstSlot(w);
    // On this return the lists and ResLines keep what they held before.
    if (first < 1 || first > kWvSweepMax) return;
    WvTscSlotRec& slot = gWvTscSlots[first];
    Clear(slot.Trace);
    // Clear resets only the lists inside slot.Trace. These two lie beside it and must start again
    // with it, or their entries would belong to rows of the previous list.
    slot.ClockFlags.assign(1, 0);
    slot.SecondaryIds.assign(1, 0);
    TraceBuilder b(slot);
    TraceRows(b, w, Context(w));
    w.ResLines = b.Count();
}

void WvTscStatusRowsBuild(WvWindowRec& w) {
    const int16_t first = WvTscFirstSlot(w);
    if (first < 1 || first > kWvSweepMax) return;
    WvTscSlotRec& slot = gWvTscSlots[first];
    Clear(slot.Status);
    const RowCtx c = Context(w);
    StatusBuilder b(slot.Status, w.Mode, c);
    StatusRows(b, w, c);
    w.StatLines = b.Count();
    // One flag per row plus the unused element 0, all set to shown, so a rebuild drops earlier row
    // choices. WvTscStatusValues takes its row count from the size of this list.
    slot.RowShown.assign(w.StatLines > 0 ? size_t(w.StatLines) + 1 : 0, true);
}
