/*
 * Finds the channel number and band name for a sweep, either from its centre frequency or from a
 * stored channel number, and writes them to the Chan fields of the settings record.
 * StgDecodeChanTable picks the way by measuring mode for the newer node; StgDecodeChanTableOld
 * serves the older one, by frequency only. Both frequency paths share ByFreqRows, which is told
 * the offsets by a TableLayout. The channel fields are cleared before a search, so an unsuccessful
 * one leaves no stale channel.
 */
#include "decode/chtable.h"

#include <cmath>
#include <string>

#include "decode/stgnode.h"
#include "decode/stgrec.h"
#include "frame/gnl.h"

namespace {

// One row is 16 name bytes, an int16, a double, an int16 and a double: 16 + 2 + 8 + 2 + 8 = 36.
constexpr int32_t kRowSize = 36;

// Where the items of a table node lie.
struct TableLayout {
    int32_t node;
    int32_t bandFixedAt;
    int32_t nameAt;
    int32_t countAt;  // row count, or index of the fixed row
    int32_t firstRowAt;
};
constexpr TableLayout kOld = {60, 3, 4, 67, 69};
constexpr TableLayout kNew = {78, 4, 5, 68, 70};

struct Row {
    std::string band;
    int16_t firstChannel = 0;
    double firstFreq = 0;
    int16_t count = 0;
    double spacing = 0;
};

bool ReadRow(const StgNodeRd& n, const TableLayout& l, int32_t r, Row& row) {
    // The offset is computed in 64 bits and checked before it is narrowed. In the new layout row 2
    // starts at 70 + 2 * 36 = 142.
    int64_t at64 = l.firstRowAt + static_cast<int64_t>(kRowSize) * r;
    if (at64 < 0 || at64 > n.Len()) return false;
    int32_t at = static_cast<int32_t>(at64);
    row.band = n.Text(at, 16);
    return n.I16(at + 16, row.firstChannel) && n.F64(at + 18, row.firstFreq) && n.I16(at + 26, row.count) &&
           n.F64(at + 28, row.spacing);
}

void ClearChannel(WvSettingsRec& r) {
    r.ChanNumber = 0;
    StgFixSet(r.ChanBandName, "");
    r.ChanFound = 0;
}

void SetFound(WvSettingsRec& r, int16_t ch, const Row& row) {
    r.ChanNumber = ch;
    StgFixSet(r.ChanBandName, row.band);
    r.ChanFound = 1;
}

// Turns the channel display off but keeps the table name. The channel number and band name were
// already emptied by ClearChannel.
void SetNotFound(WvSettingsRec& r) {
    r.ChanMode = 0;
    r.ChanBandFixed = 0;
}

// Steps 5 to 8 of the lookup by frequency, after the table name.
bool ByFreqRows(WvSettingsRec& r, const StgNodeRd& n, const TableLayout& l, double centre) {
    if (r.ChanMode != 1) return true;
    int16_t count;
    if (!n.I16(l.countAt, count)) return false;
    Row row;
    if (r.ChanBandFixed != 0) {
        if (!ReadRow(n, l, count, row)) return false;
        // With a fixed band the nearest channel is accepted even if the centre lies off the
        // raster. For first channel 21 at 474 MHz and 8 MHz spacing, 475 MHz still gives 21.
        int16_t ch = StgChannelFromFreq(centre, row.firstChannel, row.firstFreq, row.count, row.spacing);
        if (ch < 0) SetNotFound(r);
        else SetFound(r, ch, row);
        return true;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (!ReadRow(n, l, i, row)) return false;
        int16_t ch = StgChannelFromFreq(centre, row.firstChannel, row.firstFreq, row.count, row.spacing);
        if (ch < 0) continue;
        double chFreq = row.firstFreq + (static_cast<double>(ch) - row.firstChannel) * row.spacing;
        // Without a fixed band the centre must equal the channel's own frequency. In the same
        // example 490 MHz gives 23, but 475 MHz is refused and the search goes on to the next
        // band.
        if (GnlDblEq(chFreq, centre, 0)) {
            SetFound(r, ch, row);
            return true;
        }
    }
    SetNotFound(r);
    return true;
}

bool Contains(const Row& row, int32_t c) { return row.firstChannel <= c && c <= row.firstChannel + row.count - 1; }

}  // namespace

int16_t StgChannelFromFreq(double freq, int16_t firstChannel, double firstFreq, int16_t count, double spacing) {
    // Ties go to the even neighbour (the default rounding mode).
    double k = spacing == 0 ? 0 : std::nearbyint((freq - firstFreq) / spacing);
    // Written as a negated range test so that NaN is refused too, and placed before the cast so
    // that only a k below count is converted. With zero spacing k is 0, so any frequency gives the
    // first channel if count is positive.
    if (!(k >= 0 && k < count)) return -1;
    return static_cast<int16_t>(firstChannel + static_cast<int32_t>(k));
}

bool StgDecodeChanTableOld(WvSettingsRec& r, const ByteBuf& nodes, double centre) {
    StgNodeRd n = StgNode(nodes, kOld.node);
    ClearChannel(r);
    StgFixSet(r.ChanTableName, "");
    r.ChanMode = n.Byte(0);
    r.ChanBandFixed = n.Byte(kOld.bandFixedAt);
    int mode = r.MeasMode;
    // These modes keep the mode and band bytes just read but get no table name or channel.
    if (mode == 0 || mode == 2 || mode == 3 || mode == 6 || mode >= 11 || mode < 0) return true;
    StgFixSet(r.ChanTableName, n.Text(kOld.nameAt, 16));
    if (mode == 9) return true;
    return ByFreqRows(r, n, kOld, centre);
}

bool StgDecodeChanByFreq(WvSettingsRec& r, const ByteBuf& nodes, double centre) {
    StgNodeRd n = StgNode(nodes, kNew.node);
    ClearChannel(r);
    r.ChanMode = n.Byte(0);
    r.ChanBandFixed = n.Byte(kNew.bandFixedAt);
    StgFixSet(r.ChanTableName, n.Text(kNew.nameAt, 16));
    return ByFreqRows(r, n, kNew, centre);
}

bool StgDecodeChanByNumber(WvSettingsRec& r, const ByteBuf& nodes) {
    StgNodeRd n = StgNode(nodes, kNew.node);
    ClearChannel(r);
    StgFixSet(r.ChanTableName, "");
    r.ChanMode = n.Byte(0);
    if (r.ChanMode != 1 && n.Byte(1) == 0) return true;
    int16_t c;
    // In modes -7 to -9 the channel comes from the settings record, so those fields must be filled
    // before this call. Other modes read it from the node.
    switch (r.MeasMode) {
    case -8: c = r.CtbMeasOn != 0 ? r.CtbMeasChan : r.CtbRefChan; break;
    case -7: c = r.CsoMeasOn != 0 ? r.CsoMeasChan : r.CsoRefChan; break;
    case -9: c = r.HumChan; break;
    default:
        if (!n.I16(2, c)) return false;
        break;
    }
    r.ChanBandFixed = n.Byte(kNew.bandFixedAt);
    StgFixSet(r.ChanTableName, n.Text(kNew.nameAt, 16));
    int16_t count;
    if (!n.I16(kNew.countAt, count)) return false;
    Row row;
    if (r.ChanBandFixed != 0) {
        if (!ReadRow(n, kNew, count, row)) return false;
        if (Contains(row, c)) {
            SetFound(r, c, row);
            return true;
        }
    } else {
        for (int32_t i = 0; i < count; ++i) {
            if (!ReadRow(n, kNew, i, row)) return false;
            if (Contains(row, c)) {
                SetFound(r, c, row);
                return true;
            }
        }
    }
    SetNotFound(r);
    return true;
}

bool StgDecodeChanTable(WvSettingsRec& r, const ByteBuf& nodes, double centre) {
    int mode = r.MeasMode;
    // For these modes the record is left wholly untouched, whereas modes 2, 3 and 6 below have
    // their channel fields emptied.
    if (mode == 0 || mode == -3 || mode >= 13 || mode <= -10) return true;
    if (mode == 2 || mode == 3 || mode == 6) {
        r.ChanMode = r.ChanBandFixed = 0;
        ClearChannel(r);
        StgFixSet(r.ChanTableName, "");
        return true;
    }
    if (mode == 9) {
        StgNodeRd n = StgNode(nodes, kNew.node);
        r.ChanMode = n.Byte(0);
        r.ChanBandFixed = n.Byte(3);
        StgFixSet(r.ChanTableName, n.Text(kNew.nameAt, 16));
        ClearChannel(r);
        return true;
    }
    if (mode <= -1 && mode != -3) return StgDecodeChanByNumber(r, nodes);
    return StgDecodeChanByFreq(r, nodes, centre);
}
