// The three oldest upgrade steps: version 1 gains absolute levels and the
// record-version bytes, version 2 the frequency offsets, version 3 six
// markers instead of two.
#include <algorithm>

#include "datasets/dsupgold.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsupgshared.h"
#include "link/dataobj.h"
#include "orvgen.h"

namespace {

constexpr uint8_t kRecVersionBit = 0x40;
constexpr uint8_t kKindMarkers = 11;
constexpr uint8_t kKindPowerSensor = 13;
constexpr uint8_t kUnitDbm = 22;

ByteBuf Zeros(int32_t n) { return ByteBuf(size_t(n), 0); }

void NodePut(ByteBuf& nodes, int32_t id, const ByteBuf& value) { DsUpgNodePut(nodes, id, value); }

// ---- 1 to 2 --------------------------------------------------------------------

void V1V2Nodes(ByteBuf& nodes) {
    ByteBuf ref = DsUpgNodeGet(nodes, 21);
    const uint8_t impedance = GnlBufGetByte(DsUpgNodeGet(nodes, 22), 0);
    // The level becomes absolute: dBm without the reference offset.
    const double level = ConvertToUnit(GnlBufGetDbl(ref, 2), GnlBufGetByte(ref, 0), impedance,
                                       GnlBufGetDbl(ref, 10), kUnitDbm, impedance, 0.0);
    if (ref.size() >= 10) {
        DsUpgPut(ref, 2, GnlBufFromDbl(level));
        NodePut(nodes, 21, ref);
    }
    NodePut(nodes, 32, DsUpgJoin({ByteBuf{0, 1, 0, 0}, Zeros(32)}));
    NodePut(nodes, 33, DsUpgJoin({ByteBuf{0, 0}, Zeros(32), GnlBufFromDbl(0.0)}));
    NodePut(nodes, 34, DsUpgJoin({ByteBuf{0}, GnlBufFromDbl(level)}));
    NodePut(nodes, 35, ByteBuf{0, 0});
}

void V1V2Trace(ByteBuf& act) {
    DsUpgOldBlock b;
    if (!DsUpgOldBlockTake(act, b)) return;
    DsUpgInsert(b.data, 0, ByteBuf{2});
    DsUpgInsert(b.data, 38, ByteBuf{0});
    DsUpgInsert(b.data, 39, Zeros(4));
    b.flag |= kRecVersionBit;
    DsUpgOldBlockPut(act, b, "DsUpgradeV1toV2", "ActTraceBuf");
}

void V1V2Misc(const ByteBuf& nodes, ByteBuf& misc) {
    DsUpgOldBlock b;
    if (!DsUpgOldBlockTake(misc, b)) return;
    DsUpgInsert(b.data, 0, ByteBuf{1});
    if (InstrBlockKind(b.flag) == kKindMarkers) {
        if (int32_t(b.data.size()) < kDsUpgMarkerXEnd) return;
        DsUpgMarkerXWrite(nodes, b.data);
    }
    b.flag |= kRecVersionBit;
    DsUpgOldBlockPut(misc, b, "DsUpgradeV1toV2", "MiscBuf");
}

// ---- 2 to 3 --------------------------------------------------------------------

void V2V3Nodes(ByteBuf& nodes) {
    NodePut(nodes, 36, GnlBufFromDbl(0.0));
    NodePut(nodes, 37, DsUpgJoin({GnlBufFromDbl(0.0), GnlBufFromDbl(1.0)}));
    NodePut(nodes, 38, ByteBuf{0, 2, 2});
    NodePut(nodes, 39, ByteBuf{27});  // metres
}

void V2V3Misc(const ByteBuf& nodes, ByteBuf& misc) {
    DsUpgOldBlock b;
    if (!DsUpgOldBlockTake(misc, b)) return;
    const uint8_t kind = InstrBlockKind(b.flag);
    if (kind == kKindPowerSensor) {
        if (b.data.size() < 16) return;
        b.data[0] = 2;
        GnlByteNot(b.data[15]);
    } else if (kind == kKindMarkers) {
        if (int32_t(b.data.size()) < kDsUpgMarkerXEnd) return;
        b.data.insert(b.data.end(), 8, 0);  // the markers' frequency offset
        DsUpgMarkerXWrite(nodes, b.data);
    } else {
        return;
    }
    DsUpgOldBlockPut(misc, b, "DsUpgradeV2toV3", "MiscBuf");
}

// ---- 3 to 4 --------------------------------------------------------------------

constexpr int32_t kEntryLen = 38;       // one marker of node 44
constexpr int32_t kRecLen = 86;         // one marker record of version 4
constexpr int32_t kOldMarkersLen = 87;  // the two-marker buffer of version 3

// Marker kinds of the settings (node 44) and types of the records: third is
// fault location in the settings and the distance flag in the records.
void Kinds(bool f0, bool f1, bool third, bool on2, uint8_t& k1, uint8_t& k2) {
    if (f0) {
        k1 = on2 ? 0 : 1;
        k2 = on2 ? 5 : 0;
    } else if (f1) {
        k1 = 2;
        k2 = on2 ? 4 : 0;
    } else if (third) {
        k1 = 3;
        k2 = on2 ? 6 : 0;
    } else {
        k1 = 0;
        k2 = on2 ? 4 : 0;
    }
}

// A marker entry of node 44: on, kind, number, its x in frequency, time and
// distance, then its tail; kEntryLen bytes.
DsUpgRec& Entry(DsUpgRec& n, uint8_t on, uint8_t kind, uint8_t number) {
    return n.Bytes({on, kind, number});
}

// A marker's x in frequency, time and distance (nodes 17 and 18).
DsUpgRec& Positions(DsUpgRec& n, const ByteBuf& marker) {
    return n.From(marker, 1, 8).From(marker, 9, 8).From(marker, 17, 8);
}

// The tail of every marker entry but the first.
DsUpgRec& OtherTail(DsUpgRec& n) {
    return n.Bytes({0, 2}).Dbl(0.5).Byte(25);
}

void V3V4Nodes(ByteBuf& nodes) {
    NodePut(nodes, 40, DsUpgRec(10).Dbl(3.84e6).Bytes({1, 1}).b);
    NodePut(nodes, 41, ByteBuf{0});
    NodePut(nodes, 42, ByteBuf{1});
    NodePut(nodes, 43, ByteBuf{0});

    const ByteBuf m1 = DsUpgNodeGet(nodes, 17);
    const ByteBuf m2 = DsUpgNodeGet(nodes, 18);
    const ByteBuf fn = DsUpgNodeGet(nodes, 19);
    const ByteBuf m1x = DsUpgNodeGet(nodes, 20);
    const bool on2 = GnlBufGetByte(m2, 0) != 0;
    uint8_t k1 = 0, k2 = 0;
    Kinds(GnlBufGetByte(fn, 0) != 0, GnlBufGetByte(fn, 1) != 0, DsUpgNodeByte(nodes, 25, 0) == 6, on2, k1, k2);
    DsUpgRec n44(3 + 6 * kEntryLen);
    n44.Bytes({0, 0, 1});
    Positions(Entry(n44, GnlBufGetByte(m1, 0), k1, 1), m1);
    n44.From(m1x, 0, 1).From(m1x, 1, 1).From(m1x, 2, 8).Byte(uint8_t(GnlBufGetInt(m1x, 10) & 0xFF));
    OtherTail(Positions(Entry(n44, GnlBufGetByte(m2, 0), k2, 2), m2));
    for (int i = 0; i < 4; ++i) OtherTail(Entry(n44, 0, 0, 0).Dbl(-1.0).Dbl(-1.0).Dbl(-1.0));
    NodePut(nodes, 44, n44.b);

    // The power-sensor settings keep their five fields and gain the model.
    const ByteBuf ps = DsUpgNodeGet(nodes, 29);
    DsUpgRec n45(34);
    n45.From(ps, 0, 8).From(ps, 8, 1).From(ps, 9, 8).From(ps, 17, 1).From(ps, 18, 8).Text("Unknown", 7, 0).Byte(0);
    NodePut(nodes, 45, n45.b);
}

uint8_t XUnit(uint8_t type, bool span) {
    if (type == 3 || type == 6) return 27;
    return span || type == 2 ? 10 : 7;
}

// The head every marker record of version 4 begins with: the record
// version, the time stamp and the byte behind it of the old buffer.
DsUpgRec& RecordHead(DsUpgRec& out, const ByteBuf& d) {
    return out.Byte(2).From(d, 1, 14).From(d, 15, 1);
}

ByteBuf V3V4MarkerData(const ByteBuf& nodes, const ByteBuf& data) {
    const bool on2 = data[35] != 0;
    uint8_t tA = 0, tB = 0;
    Kinds(data[68] != 0, data[54] != 0, data[78] != 0, on2, tA, tB);
    const bool span = GnlBufGetDbl(DsUpgNodeGet(nodes, 10), 0) != GnlBufGetDbl(DsUpgNodeGet(nodes, 11), 0);

    double offset = GnlBufGetDbl(data, 79);
    ByteBuf offsetBytes = DsUpgField(data, 79, 8);
    if (offset < 0.0 || offset > 1e11) {
        offset = std::clamp(offset, 0.0, 1e11);
        offsetBytes = GnlBufFromDbl(offset);
    }
    DsUpgRec out(6 * kRecLen);
    // Marker 1: its readout, no delta, its point, no counter data.
    RecordHead(out, data).Bytes({tA, data[16], 1, 128, 0}).From(data, 25, 8).Cat(offsetBytes);
    out.From(data, 55, 8).Dbl(0.0).From(data, 33, 2).From(data, 21, 4).From(data, 17, 4).Zeros(8);
    out.Byte(XUnit(tA, span)).From(data, 63, 1).From(data, 64, 4).From(data, 69, 4).From(data, 73, 4).From(data, 77, 1);
    // Marker 2: no readout, its delta to marker 1, its point and counter data.
    RecordHead(out, data).Bytes({tB, data[35], 2, 128, 0}).From(data, 44, 8).Cat(offsetBytes);
    out.Dbl(0.0).Dbl(GnlBufGetDbl(data, 44) - GnlBufGetDbl(data, 25)).From(data, 52, 2).From(data, 21, 4);
    out.From(data, 17, 4).From(data, 40, 4).From(data, 36, 4);
    out.Byte(XUnit(tB, span)).From(data, 63, 1).From(data, 64, 4).From(data, 69, 4).From(data, 73, 4).From(data, 77, 1);
    // Markers 3 to 6, unset.
    for (int i = 0; i < 4; ++i) {
        RecordHead(out, data).Bytes({0, 0, 0, 128, 0}).Dbl(0.0).Dbl(0.0).Dbl(0.0).Dbl(0.0).Bytes({0, 0});
        out.Lng(-1).Lng(-1).Lng(-1).Lng(-1).Bytes({10, 0}).Zeros(12).Byte(1);
    }
    return std::move(out.b);
}

void V3V4Misc(const ByteBuf& nodes, ByteBuf& misc) {
    DsUpgOldBlock b;
    if (!DsUpgOldBlockTake(misc, b) || b.data.empty()) return;
    if (InstrBlockKind(b.flag) == kKindMarkers) {
        if (int32_t(b.data.size()) < kOldMarkersLen) return;
        b.data = V3V4MarkerData(nodes, b.data);
    } else {
        b.data[0] = 2;
    }
    DsUpgOldBlockPut(misc, b, "DsUpgradeV3toV4", "MiscBuf");
}

}  // namespace

void DsUpgradeV1toV2(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    if (DsUpgPartWanted(nodes, part, kDsUpgNodes)) V1V2Nodes(nodes);
    if (DsUpgPartWanted(actTrace, part, kDsUpgTraces)) V1V2Trace(actTrace);
    if (DsUpgPartWanted(misc, part, kDsUpgMisc)) V1V2Misc(nodes, misc);
}

void DsUpgradeV2toV3(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    if (DsUpgPartWanted(nodes, part, kDsUpgNodes)) V2V3Nodes(nodes);
    if (DsUpgPartWanted(misc, part, kDsUpgMisc)) V2V3Misc(nodes, misc);
}

void DsUpgradeV3toV4(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    if (DsUpgPartWanted(nodes, part, kDsUpgNodes)) V3V4Nodes(nodes);
    if (DsUpgPartWanted(misc, part, kDsUpgMisc)) V3V4Misc(nodes, misc);
}
