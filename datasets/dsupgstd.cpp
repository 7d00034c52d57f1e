/*
 * Builds settings node 70, a record of the measurement standard in use, and tells whether the
 * middle of the frequency range lies on a channel of the table in node 60. Both functions start
 * from the mode byte in node 25 and read absent nodes or short fields as 0. Only the first one
 * changes the node list: besides node 70 it clears the selection in the mode's settings node and
 * rewrites the mode's name node.
 */
#include "datasets/dsupgstd.h"

#include <cmath>
#include <cstdio>

#include "datasets/dsupgshared.h"
#include "decode/chtable.h"
#include "frame/captions.h"
#include "frame/gnl.h"

namespace {

// One row of the standards the older firmware offered.
struct StdRow {
    int32_t textId;  // 0: the user's own standard
    uint8_t rbwAuto, rbwCode, vbwAuto, vbwCode;
    // In this and the later doubles -1.0 fills a field without a value: the channel power rows
    // have no measTime, the TDMA row no chanBw or span.
    double chanBw;
    uint8_t swtFlag;
    double swt;
    uint8_t detector, spanFlag;
    double span, measTime;
};

constexpr StdRow kChannelPower[] = {
    {15967, 0, 3, 1, 0, 3.84e6, 0, 0.5, 1, 1, 0.0, -1.0},
    {15968, 1, 3, 1, 0, 1.23e6, 0, 0.5, 1, 1, 0.0, -1.0},
    {15969, 1, 3, 1, 0, 1.23e6, 0, 0.5, 1, 1, 0.0, -1.0},
};
constexpr StdRow kOccupiedBw[] = {
    {16044, 0, 3, 1, 0, 5e6, 0, 2.0, 1, 1, 0.0, -1.0},
    {16045, 1, 7, 1, 0, 1.23e6, 0, 0.5, 1, 1, 0.0, -1.0},
    {16046, 1, 7, 1, 0, 1.23e6, 0, 0.5, 1, 1, 0.0, -1.0},
};
constexpr StdRow kTdmaPower[] = {
    {15964, 0, 5, 0, 10, -1.0, 0, 0.001, 3, 0, -1.0, 0.00047},
};
// The starting row. It stays whole for a mode without standards or a selection past the table, and
// supplies the fields the user's own standard does not set.
constexpr StdRow kNoStandard = {0, 0, 0, 0, 0, -1.0, 0, -1.0, 1, 0, -1.0, -1.0};

// Settings node, standard-name node and span-flag node of a mode.
struct ModeNodes {
    int32_t settings, name, spanFlag;
};

// A 16-byte name field up to its first 0 byte.
std::string NameOf(const ByteBuf& node) {
    std::string s;
    for (size_t i = 0; i < node.size() && i < 16 && node[i] != 0; ++i) s.push_back(char(node[i]));
    return s;
}

// The widths in fmt are minimums: 2003, 7, 5 gives "20030705", but a larger number gives a longer
// text, which DsUpgText later cuts.
std::string Digits(const char* fmt, int a, int b, int c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

}  // namespace

void DsUpgradeStdRecs(const DsHeaderRec& hdr, ByteBuf& nodes) {
    const uint8_t mode = DsUpgNodeByte(nodes, 25, 0);
    const ModeNodes* mn = nullptr;
    static constexpr ModeNodes kChp{27, 55, 52}, kObw{40, 56, 53}, kTdma{28, 57, 0};
    const StdRow* table = nullptr;
    int32_t rows = 0;
    if (mode == 4) mn = &kChp, table = kChannelPower, rows = 3;
    else if (mode == 7) mn = &kObw, table = kOccupiedBw, rows = 3;
    else if (mode == 5) mn = &kTdma, table = kTdmaPower, rows = 1;

    StdRow row = kNoStandard;
    std::string name;
    std::string date = "19950101", time = "000000";
    ByteBuf settings;
    if (mn) {
        settings = DsUpgNodeGet(nodes, mn->settings);
        // 0 means the user's own standard, also when the settings node is absent; 1 and up count
        // the table's rows.
        const uint8_t sel = DsUpgByte(settings, 9);
        if (sel == 0) {
            const ByteBuf n13 = DsUpgNodeGet(nodes, 13), n15 = DsUpgNodeGet(nodes, 15),
                          n16 = DsUpgNodeGet(nodes, 16);
            row.rbwAuto = DsUpgByte(n15, 0);
            row.rbwCode = DsUpgByte(n15, 1);
            row.vbwAuto = DsUpgByte(n16, 0);
            row.vbwCode = DsUpgByte(n16, 1);
            row.swtFlag = DsUpgByte(n13, 2);
            row.swt = DsUpgDbl(n13, 3);
            row.detector = DsUpgNodeByte(nodes, 24, 0);
            // The same eight bytes at the start of the settings hold the measuring time in mode 5
            // and the channel bandwidth in modes 4 and 7.
            if (mode == 5) {
                row.measTime = DsUpgDbl(settings, 0);
            } else {
                row.chanBw = DsUpgDbl(settings, 0);
                row.spanFlag = DsUpgNodeByte(nodes, mn->spanFlag, 0);
                row.span = DsUpgNodeDbl(nodes, 11, 0) - DsUpgNodeDbl(nodes, 10, 0);
            }
            name = NameOf(DsUpgNodeGet(nodes, mn->name));
            date = Digits("%04d%02d%02d", hdr.Year, hdr.Month, hdr.Day);
            time = Digits("%02d%02d%02d", hdr.Hour, hdr.Minute, hdr.Second);
        } else if (sel <= rows) {
            // Selection 2 in mode 4 takes the second row, text 15968 with 1.23e6; date and time
            // keep their fixed defaults.
            row = table[sel - 1];
            name = LangStr(row.textId);
        }
    }

    // The order of the appends is the layout: name at 0, 33 zero bytes from 16, date at 49, time
    // at 57, mode at 63, then the row's fields from 64.
    ByteBuf d = DsUpgText(name, 16);
    d.resize(d.size() + 33, 0);
    DsUpgAdd(d, DsUpgText(date, 8));
    DsUpgAdd(d, DsUpgText(time, 6));
    d.push_back(mode);
    d.push_back(row.rbwAuto);
    d.push_back(row.rbwCode);
    d.push_back(row.vbwAuto);
    d.push_back(row.vbwCode);
    DsUpgAdd(d, GnlBufFromDbl(row.chanBw));
    d.push_back(row.swtFlag);
    DsUpgAdd(d, GnlBufFromDbl(row.swt));
    d.push_back(row.detector);
    d.push_back(row.spanFlag);
    DsUpgAdd(d, GnlBufFromDbl(row.span));
    d.push_back(22);
    DsUpgAdd(d, GnlBufFromDbl(row.measTime));
    DsUpgNodePut(nodes, 70, d);

    if (!mn) return;
    // With the selection cleared, a second run would take the user's own branch and build node 70
    // from other nodes, so this must run once per dataset. Settings shorter than ten bytes grow
    // with zeros.
    DsUpgNodePut(nodes, mn->settings, DsUpgFieldPut(settings, 9, GnlBufFromByte(0)));
    DsUpgNodePut(nodes, mn->name, DsUpgText(name, 16));
}

uint8_t DsUpgOnChannel(const ByteBuf& nodes) {
    const uint8_t mode = DsUpgNodeByte(nodes, 25, 0);
    const ByteBuf table = DsUpgNodeGet(nodes, 60);
    const bool channelMode = mode == 1 || mode == 4 || mode == 5 || mode == 7 || mode == 8 || mode == 10;
    if (!channelMode || DsUpgByte(table, 0) != 1) return 0;
    const double start = DsUpgNodeDbl(nodes, 10, 0), stop = DsUpgNodeDbl(nodes, 11, 0);
    // Limits of 935.0e6 and 935.4e6 give 935.2e6, to which the value in node 36 is added.
    const double c = std::fabs(start + stop) / 2 + DsUpgNodeDbl(nodes, 36, 0);
    const int32_t k = DsUpgInt(table, 67);
    constexpr int32_t kRows = 69, kRowLen = 36;
    struct Row {
        int16_t first, count;
        double freq, spacing;
    };
    // Row 0 starts at byte 69 and row 1 at 105; the first 16 bytes of a row are not needed here.
    auto rowAt = [&](int32_t i) {
        const int32_t at = kRows + kRowLen * i;
        return Row{DsUpgInt(table, at + 16), DsUpgInt(table, at + 26), DsUpgDbl(table, at + 18),
                   DsUpgDbl(table, at + 28)};
    };
    // Byte 3 decides what k means: here it is the index of the one row to test, below it is the
    // number of rows to search.
    if (DsUpgByte(table, 3) != 0) {
        const Row r = rowAt(k);
        return StgChannelFromFreq(c, r.first, r.freq, r.count, r.spacing) >= 0 ? 1 : 0;
    }
    // Rows past the node's end read as zeros and hold no channel.
    const int32_t present = (int32_t(table.size()) - kRows) / kRowLen;
    // Since k comes from the data, present bounds the loop: a node of 141 bytes holds (141 - 69) /
    // 36 = 2 rows, whatever k says.
    for (int32_t i = 0; i < k && i < present; ++i) {
        const Row r = rowAt(i);
        const int16_t n = StgChannelFromFreq(c, r.first, r.freq, r.count, r.spacing);
        // A channel number alone is not enough in this search. It is turned back into a frequency,
        // which must match c: number 3 in a row with first 1, freq 935.2e6 and spacing 200e3
        // stands for 935.6e6.
        if (n >= 0 && GnlDblEq((n - r.first) * r.spacing + r.freq, c, 0)) return 1;
    }
    return 0;
}
