// One level for one point: a sweep received from hand-written trace blocks,
// and every place that names the level of one of its points — the curve's y
// value, the marker table (level and delta), the header's display line, the
// threshold texts, the sample rows of the CSV and TXT files, Copy Data and
// the drag text, the Touchstone line, the dataset viewer's marker table —
// names the same level, to the digits it shows.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>
#include <cstring>
#include <tuple>

#include "datasets/dsviewer.h"
#include "datasets/dsvwmrk.h"
#include "decode/stgdecode.h"
#include "decode/units.h"
#include "export/csvclip.h"
#include "export/csvtab.h"
#include "export/tsexport.h"
#include "frame/bytebuf.h"
#include "link/transfer.h"
#include "orvwav.h"
#include "platform/eventloop.h"
#include "platform/locale.h"
#include "windows/markers/wvmrkr.h"
#include "windows/markers/wvmrkrread.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvhdcols.h"
#include "windows/tables/wvhdft.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "csv_fixture.h"

namespace {

using Strings = std::vector<std::string>;

constexpr double kCountsPerDb = 58054.90123374351;
constexpr int kPoints = 301, kPeak = 150, kLow = 180;
constexpr double kStart = 1e9, kStep = 1e6;

// A level relative to the block's reference at point i: a carrier of
// 26.73 dB over a -45 dB floor, its peak at kPeak.
int32_t Counts(int i) {
    const double db = -45.0 + 26.73 * std::exp(-std::pow((i - kPeak) / 10.0, 2));
    return int32_t(db * kCountsPerDb);
}
// Phase of point i in counts of 2^23 per 360 degrees: -135 to +165 degrees.
int32_t PhaseCounts(int i) { return int32_t((-135.0 + i) * 8388608.0 / 360.0); }

void Be(ByteBuf& b, uint64_t v, int bytes) {
    for (int k = bytes - 1; k >= 0; --k) b.push_back(uint8_t(v >> (8 * k)));
}
void BeDouble(ByteBuf& b, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    Be(b, u, 8);
}

struct Block {
    uint8_t version = 8;
    bool magPhase = false;   // layout 0x10: phase and magnitude per point
    double refDbm = 0.0;     // version 4 and later
    uint8_t scale = 0;       // ScaleCode
    uint8_t impedance = 0;
    uint8_t dataUnit = 22;   // version 6 and later
    uint8_t refUnit = 22;    // the unit of the instrument's reference level
};

// The trace block as the instrument sends it after "#0" and the flag byte:
// length, version byte, header, samples and the trailer of its version.
ByteBuf TraceBlock(const Block& k) {
    ByteBuf d;
    d.push_back(k.version);
    for (char ch : std::string("20230517140309")) d.push_back(uint8_t(ch));
    d.push_back(0);       // Aux5
    Be(d, 0, 4);          // DispRef
    Be(d, 0, 4);          // DispScale
    d.push_back(k.refUnit);
    Be(d, 0, 4);          // LevelOffset
    d.push_back(1);       // Detector
    d.push_back(0);       // Aux1
    Be(d, 0, 2);          // Aux2
    d.push_back(0);       // Aux3
    Be(d, 0, 4);          // Aux4
    d.push_back(0);       // Aux6: no display line of the instrument
    Be(d, 0, 4);          // Aux7
    d.push_back(0);       // DispKind
    Be(d, kPoints, 2);    // SweepPos: a finished sweep
    d.push_back(k.magPhase ? 0x14 : 0x04);
    Be(d, 0x80000001u, 4);  // no-value code
    Be(d, kPoints, 2);
    // Before version 4 the samples lie on the instrument's old scale, the
    // level offset of the old blocks below the reference.
    const int32_t old = k.version < 4 ? 8156388 : 0;
    for (int i = 0; i < kPoints; ++i) {
        if (k.magPhase) Be(d, uint32_t(PhaseCounts(i)), 4);
        Be(d, uint32_t(Counts(i) + old), 4);
    }
    d.push_back(0);  // Aux8
    if (k.version >= 4) {
        BeDouble(d, 0.0);  // reference level, dB over RefDbm
        BeDouble(d, k.refDbm);
        d.push_back(k.scale);
        d.push_back(k.impedance);
        d.push_back(0);
        BeDouble(d, 2.0);
    }
    if (k.version >= 5) {
        Be(d, 0, 2);
        Be(d, 0, 2);
    }
    if (k.version >= 6) {
        d.push_back(10);
        d.push_back(10);
        d.push_back(k.dataUnit);
        d.push_back(0);
        d.push_back(2);
        Be(d, 80, 2);
        Be(d, 54, 2);
    }
    if (k.version >= 7) d.push_back(0);
    if (k.version >= 8) {
        d.push_back(0);  // no phase wrap
        BeDouble(d, 45.0);
    }
    ByteBuf out;
    Be(out, d.size(), 2);
    out.insert(out.end(), d.begin(), d.end());
    return out;
}

void PutBe(ByteBuf& b, size_t at, uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) b[at + size_t(k)] = uint8_t(v >> (8 * (bytes - 1 - k)));
}
void PutBeDouble(ByteBuf& b, size_t at, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    PutBe(b, at, u, 8);
}

// A version-6 marker record of a dataset's marker buffer: on, of the type
// (0xFF: a record switched off), its levels in counts over the level offset,
// in the unit.
ByteBuf MarkerRecord(uint8_t type, int32_t level1, int32_t level3, double levelOffset, uint8_t unit,
                     uint8_t dataUnit, uint8_t impedance) {
    ByteBuf r(147, 0);
    r[0] = 6;
    std::memcpy(&r[1], "20230517140309", 14);
    r[16] = type == 0xFF ? 0 : type;
    r[17] = type == 0xFF ? 0 : 1;
    r[19] = 128;
    PutBeDouble(r, 21, kStart + kPeak * kStep);
    PutBeDouble(r, 45, kStart + kLow * kStep);
    PutBe(r, 53, kPeak, 2);
    PutBe(r, 55, uint32_t(level1), 4);
    PutBe(r, 63, uint32_t(level3), 4);
    r[71] = 10;  // Hz
    r[72] = unit;
    r[85] = 255;
    PutBeDouble(r, 94, -20.0);
    PutBeDouble(r, 102, levelOffset);
    r[110] = 0;  // 10 dB/div
    r[111] = impedance;
    r[112] = dataUnit;
    PutBe(r, 113, 0xFFFF, 2);
    PutBe(r, 134, 80, 2);
    PutBe(r, 136, 54, 2);
    return r;
}

// The marker buffer: flag, length, six records, the sum of the record bytes.
ByteBuf MarkerBlock(const std::vector<ByteBuf>& recs) {
    ByteBuf data;
    for (const ByteBuf& r : recs) data.insert(data.end(), r.begin(), r.end());
    ByteBuf b{0xCB, uint8_t(data.size() >> 8), uint8_t(data.size())};
    b.insert(b.end(), data.begin(), data.end());
    uint8_t sum = 0;
    for (uint8_t v : data) sum = uint8_t(sum + v);
    b.push_back(sum);
    return b;
}

// The unit offset of a level in dBm: the value in the unit's log form.
double Offset(uint8_t unit, uint8_t impedance) {
    const bool ohm75 = impedance != 0;
    switch (unit) {
    case 1: return ohm75 ? -11.249387366083 : -13.010299956639813;  // dBV
    case 4: return -30.0;                                           // dBW
    case 24: return ohm75 ? 108.750612633917 : 106.98970004336019;
    default: return 0.0;
    }
}

// A level of dbm dBm (or a ratio of dbm dB for unit 25) in the unit.
double InUnit(double dbm, uint8_t unit, uint8_t impedance) {
    const double l = dbm + Offset(unit, impedance);
    switch (unit) {
    case 1: return std::pow(10.0, l / 20.0);
    case 4: return std::pow(10.0, l / 10.0);
    default: return l;
    }
}

// The number a readout text shows, with the factor of its unit's metric
// prefix, and the half of its last digit.
struct Digits {
    double value = NAN, half = NAN;
};
Digits Read(const std::string& text, const std::string& unit, const std::string& base) {
    Digits s;
    std::string t;
    for (char ch : text) t += ch == ',' ? '.' : ch;
    if (t.empty() || (t.find_first_of("0123456789") == std::string::npos)) return s;
    const size_t dot = t.find('.');
    const int decimals = dot == std::string::npos ? 0 : int(t.size() - dot - 1);
    double factor = 1.0;
    const std::string prefix = unit.size() > base.size() ? unit.substr(0, unit.size() - base.size()) : "";
    if (prefix == "m") factor = 1e-3;
    else if (prefix == "\xB5" || prefix == "\xC2\xB5" || prefix == "u") factor = 1e-6;
    else if (prefix == "n") factor = 1e-9;
    else if (prefix == "p") factor = 1e-12;
    else if (prefix == "k") factor = 1e3;
    s.value = std::stod(t) * factor;
    s.half = 0.5 * std::pow(10.0, -decimals) * factor * 1.0001;
    return s;
}

struct Case {
    const char* name;
    Block block;
    uint8_t unit;            // the settings' reference unit
    double refOffset, transducer;
    const char* state = "analyzer";  // the simulator's settings it starts from
    uint8_t tg = 0;                  // tracking-generator display (tracking states)
};

// A number with the digits of a readout: within half its last digit.
#define EXPECT_SHOWS(shown, expected, what)                                     \
    do {                                                                        \
        const Digits s_ = (shown);                                              \
        EXPECT_NEAR(s_.value, (expected), s_.half) << k.name << ": " << (what); \
    } while (0)

class OneLevel : public CsvTest {
protected:
    // A trace window holding the sweep of the block, received with the
    // simulator's settings of the case's state, changed as the case says.
    int16_t Receive(const Case& k) {
        const rt::SimSweep& sim = rt::Sim("13", k.state);
        WvSettingsRec s{};
        if (StgDecode(sim.settings, s, sim.firmware, sim.model) != 0) return 0;
        s.RefUnit = k.unit;
        s.Impedance = k.block.impedance;
        s.RefOffset = k.refOffset;
        s.TransducerOffset = k.transducer;
        if (k.block.scale != 10) s.ScaleCode = k.block.scale;
        if (s.MeasMode == 2) s.TgDisplay = k.tg;
        s.StartFreq = kStart;
        s.StopFreq = kStart + (kPoints - 1) * kStep;
        s.UpperThrOn = s.LowerThrOn = 0;
        s.LowerLimitOn = s.UpperLimitOn = 0;
        s.TraceMath = 1;
        WinPlaceRec place;
        bool reuse = false;
        const int16_t win = WvWinGet(0, int8_t(s.MeasMode), WvGetMeasSub(s), place, reuse, 0, 1);
        if (win <= 0) return 0;
        InstrTraceBlk blks[2];
        Block block = k.block;
        block.refUnit = k.unit;  // the instrument's reference is in its unit
        const ByteBuf bytes = TraceBlock(block);
        if (!InstrBufToGlobal(blks[0].Mem, bytes)) return 0;
        blks[0].Loaded = -1;
        InstrTraceHdrRec hdr, none;
        hdr.Kind = k.block.version;
        const ByteBuf results;
        WvIngestArgs a;
        a.blks = blks;
        a.hdrA = &hdr;
        a.hdrR = &none;
        a.settings = &s;
        a.results = &results;
        a.first = true;
        int16_t wvNoState = 0;
        const int16_t rc = WvIngest(win, wvNoState, a);
        GenElemsFree(&blks[0].Mem);
        if (rc != 0) return 0;
        WinSetDrawn(true, win);
        WvWinShow(win);
        DoEvents();
        WvDraw(win, true);
        Listen();
        return win;
    }
};

TEST_F(OneLevel, EveryReadoutOfAPointNamesTheLevelOfTheCurve) {
    const Case cases[] = {
        {"dBm on 0 dBm", {8, false, 0.0}, 22, 0, 0},
        {"dBm on -20 dBm", {8, false, -20.0}, 22, 0, 0},
        {"reference offset", {8, false, -20.0}, 22, 7.5, 0},
        {"transducer offset", {8, false, -20.0}, 22, 0, -4.25},
        {"both offsets, version 3", {3}, 22, 6.0, 2.0},
        {"dBuV at 50 ohm", {8, false, -20.0, 0, 0}, 24, 0, 0},
        {"dBuV at 75 ohm", {8, false, -20.0, 0, 1}, 24, 0, 0},
        {"dB relative", {8, false, -20.0, 0, 0, 25}, 25, 0, 0},
        {"W at 50 ohm", {8, false, -20.0, 0, 0}, 4, 0, 0},
        {"V at 50 ohm", {8, false, -20.0, 0, 0}, 1, 0, 0},
        {"V at 75 ohm", {8, false, -20.0, 0, 1}, 1, 0, 0},
    };
    for (const Case& k : cases) {
        const int16_t win = Receive(k);
        ASSERT_GT(win, 0) << k.name;
        WvWindowRec& w = Win(win);
        const int16_t wv = w.ActWv;
        const int16_t idx = WvGetCvIdx(wv);
        WvCurveRec& c = gWvCurveRecs[idx];
        WvSettingsRec& st = gWvSettingsRecs[idx];
        WvSweepRec& sw = gWvSweepRecs[wv];

        // The level of the point as the block's layout defines it: counts
        // over RefDbm; a block before version 4 counts from the settings'
        // offsets.
        auto dbm = [&](int i) {
            if (k.block.version < 4) return k.refOffset + k.transducer + Counts(i) / kCountsPerDb;
            if (k.unit == 25) return Counts(i) / kCountsPerDb;
            return k.block.refDbm + Counts(i) / kCountsPerDb;
        };
        const double peak = InUnit(dbm(kPeak), k.unit, k.block.impedance);
        const double low = InUnit(dbm(kLow), k.unit, k.block.impedance);
        const bool linear = k.unit == 1 || k.unit == 4;
        const std::string base = StgUnitText(k.unit);

        // The curve: its y value at the point, in dBm for the linear units.
        WvCurveImg img;
        WvRegCvToImg(c, img);
        const int32_t sample = WvPntLvl(kPeak, 0, &img, 0);
        EXPECT_NEAR(WvLvlYval(sample, &img, 0, 0), linear ? dbm(kPeak) : peak, 1e-6) << k.name;

        // The marker table: marker 1 on the point, a delta on the floor.
        w.Markers[1].Type = 1;
        w.Markers[2].Type = 2;
        double x1 = kStart + kPeak * kStep, x2 = kStart + kLow * kStep;
        WvMrkrSetX(win, 1, x1);
        WvMrkrSetX(win, 2, x2);
        std::string xt, xu, v, u, n, nu;
        ASSERT_TRUE(WvMrkrReadoutTexts(w, wv, 1, xt, xu, v, u, n, nu)) << k.name;
        EXPECT_SHOWS(Read(v, u, base), peak, "marker 1 " + v + " " + u);
        ASSERT_TRUE(WvMrkrReadoutTexts(w, wv, 2, xt, xu, v, u, n, nu)) << k.name;
        const std::string deltaBase = linear ? base : StgUnitText(25);
        EXPECT_SHOWS(Read(v, u, deltaBase), low - peak, "delta " + v + " " + u);
        EXPECT_EQ(u.substr(u.size() - deltaBase.size()), deltaBase) << k.name;

        // The header's display line at the point's y value.
        gWinReg[win].ViewDisplay = -1;
        sw.DispLevel = WvLvlYval(sample, &img, 0, 0);
        WvHdFtHeaderBuild(w);
        EXPECT_SHOWS(Read(gWvHdrCols[1].CellValue[1], gWvHdrCols[1].CellUnit[1], base), peak,
                     "display line " + gWvHdrCols[1].CellValue[1] + " " + gWvHdrCols[1].CellUnit[1]);

        // A threshold at the point's level.
        sw.UppThrCheck = 2;
        sw.UppThrLvl = sample;
        sw.UppThrY = sw.DispLevel;
        std::string lead, value, unit;
        WvTscCheckText(c, st, wv, 17094, lead, value, unit);
        EXPECT_SHOWS(Read(value, unit, base), peak, "upper threshold " + value + " " + unit);

        // The dataset viewer's marker table: the instrument's markers on
        // the same two points, their levels counted over its level offset.
        {
            const double offset = k.refOffset + k.transducer;
            const bool ratio = k.unit == 25;
            auto over = [&](int i) { return int32_t(std::lround((dbm(i) - (ratio ? 0 : offset)) * kCountsPerDb)); };
            std::vector<ByteBuf> recs(6, MarkerRecord(0xFF, 0, 0, 0, 22, 22, 0));
            const uint8_t dataUnit = ratio ? 25 : 22;
            recs[0] = MarkerRecord(0, over(kPeak), 0, offset, k.unit, dataUnit, k.block.impedance);
            recs[1] = MarkerRecord(4, over(kPeak), over(kLow), offset, k.unit, dataUnit, k.block.impedance);
            const int16_t viewer = gDsVwWinNo;
            gDsVwWinNo = 0;
            DsVwMarkersDecode(MarkerBlock(recs));
            gDsVwWinNo = viewer;
            std::string text, tu, lc, lcu;
            DsVwMarkerYTexts(w, 1, false, text, tu, lc, lcu);
            EXPECT_SHOWS(Read(text, tu, base), peak, "viewer marker " + text + " " + tu);
            DsVwMarkerYTexts(w, 2, false, text, tu, lc, lcu);
            EXPECT_SHOWS(Read(text, tu, linear ? base : StgUnitText(25)), low - peak, "viewer delta " + text + " " + tu);
        }

        // The sample rows: the drag text, the TXT file and Copy Data.
        const std::string txt = dir + "/sweep.txt";
        ASSERT_TRUE(CsvExportTab(txt, win, 1)) << k.name;
        QGuiApplication::clipboard()->setText("before");
        WinSetActive(win);
        ClipMnCopyData();
        const std::string csv = dir + "/sweep.csv";
        ASSERT_TRUE(CsvSave(csv, win)) << k.name;
        const char list = LocCurrent().listSep.empty() ? ',' : LocCurrent().listSep[0];
        const std::vector<std::tuple<std::string, Strings, char>> texts = {
            {"drag text", DragLines(win), '\t'},
            {"TXT file", Lines(Slurp(txt)), '\t'},
            {"CSV file", Lines(Slurp(csv)), list},
            {"Copy Data", Lines(QGuiApplication::clipboard()->text().toStdString()), '\t'},
        };
        for (const auto& [what, lines, sep] : texts) {
            ASSERT_GE(lines.size(), size_t(kPoints)) << k.name << ": " << what;
            const Strings row = Fields(lines[lines.size() - kPoints + kPeak], sep);
            ASSERT_GE(row.size(), 2u) << k.name << ": " << what;
            EXPECT_NEAR(std::stod(row[0]), x1, 1e-3) << k.name << ": " << what;
            EXPECT_NEAR(std::stod(row[1]), peak, std::fabs(peak) * 1e-12 + 1e-12) << k.name << ": " << what;
        }
        WinSetModified(false, win);
        WinClose(win);
    }
}

// A reflection sweep with magnitude and phase per point: shown as phase, the
// curve, the markers and the rows name the phase of the point; shown as a
// Smith chart, the marker and the Touchstone line name its magnitude and
// phase, as the rows do.
TEST_F(OneLevel, AReflectionPointReadsAlikeAsPhaseAndInTheSmithChart) {
    const double mag = Counts(kPeak) / kCountsPerDb, lowMag = Counts(kLow) / kCountsPerDb;
    const double deg = PhaseCounts(kPeak) * 360.0 / 8388608.0, lowDeg = PhaseCounts(kLow) * 360.0 / 8388608.0;
    const double x1 = kStart + kPeak * kStep, x2 = kStart + kLow * kStep;
    {
        const Case k{"phase display", {8, true, -20.0, 25, 0, 25}, 25, 0, 0, "reflection", 2};
        const int16_t win = Receive(k);
        ASSERT_GT(win, 0);
        WvWindowRec& w = Win(win);
        const int16_t wv = w.ActWv;
        WvCurveImg img;
        WvRegCvToImg(gWvCurveRecs[WvGetCvIdx(wv)], img);
        EXPECT_NEAR(WvLvlYval(WvPntLvl(kPeak, 1, &img, 0), &img, 0, 0), deg, 1e-6) << "the phase curve";
        w.Markers[1].Type = 1;
        w.Markers[2].Type = 2;
        double a = x1, b = x2;
        WvMrkrSetX(win, 1, a);
        WvMrkrSetX(win, 2, b);
        std::string xt, xu, v, u, n, nu;
        const std::string degree = StgUnitText(11);
        ASSERT_TRUE(WvMrkrReadoutTexts(w, wv, 1, xt, xu, v, u, n, nu));
        EXPECT_SHOWS(Read(v, u, degree), deg, "marker 1 " + v + " " + u);
        ASSERT_TRUE(WvMrkrReadoutTexts(w, wv, 2, xt, xu, v, u, n, nu));
        EXPECT_SHOWS(Read(v, u, degree), lowDeg - deg, "delta " + v + " " + u);
        gWinReg[win].ViewDisplay = -1;
        gWvSweepRecs[wv].DispLevel = deg;
        WvHdFtHeaderBuild(w);
        EXPECT_SHOWS(Read(gWvHdrCols[1].CellValue[1], gWvHdrCols[1].CellUnit[1], degree), deg,
                     "display line " + gWvHdrCols[1].CellValue[1] + " " + gWvHdrCols[1].CellUnit[1]);
        const Strings lines = DragLines(win);
        ASSERT_GE(lines.size(), size_t(kPoints));
        const Strings row = Fields(lines[lines.size() - kPoints + kPeak]);
        ASSERT_EQ(row.size(), 3u);
        EXPECT_NEAR(std::stod(row[1]), mag, 1e-9) << "magnitude column";
        EXPECT_NEAR(std::stod(row[2]), deg, 1e-9) << "phase column";
        WinSetModified(false, win);
        WinClose(win);
    }
    {
        const Case k{"Smith chart", {8, true, -20.0, 10, 0, 25}, 25, 0, 0, "tracking", 3};
        const int16_t win = Receive(k);
        ASSERT_GT(win, 0);
        WvWindowRec& w = Win(win);
        const int16_t wv = w.ActWv;
        w.MrkFormat = 0;  // dB magnitude and phase
        w.Markers[1].Type = 1;
        w.Markers[2].Type = 2;
        double a = x1, b = x2;
        WvMrkrSetX(win, 1, a);
        WvMrkrSetX(win, 2, b);
        std::string xt, xu, v, u, n, nu;
        // "<magnitude> dB  <phase>" with one decimal each.
        auto pair = [](const std::string& text, double& m, double& p) {
            const size_t db = text.find(" dB");
            if (db == std::string::npos) return false;
            m = std::stod(text.substr(0, db));
            p = std::stod(text.substr(db + 3));
            return true;
        };
        double m = 0, p = 0;
        ASSERT_TRUE(WvMrkrReadoutTexts(w, wv, 1, xt, xu, v, u, n, nu));
        ASSERT_TRUE(pair(v, m, p)) << v;
        EXPECT_NEAR(m, mag, 0.05) << v;
        EXPECT_NEAR(p, deg, 0.05) << v;
        ASSERT_TRUE(WvMrkrReadoutTexts(w, wv, 2, xt, xu, v, u, n, nu));
        ASSERT_TRUE(pair(v, m, p)) << v;
        EXPECT_NEAR(m, lowMag - mag, 0.05) << v;
        EXPECT_NEAR(p, lowDeg - deg, 0.05) << v;
        const std::string path = dir + "/point.s1p";
        ASSERT_TRUE(TsSave(path, win));
        const Strings lines = Lines(Slurp(path));
        ASSERT_EQ(lines.size(), 307u);
        // Frequency, magnitude and phase, five decimals of mantissa each.
        const std::string& line = lines[5 + kPeak];
        EXPECT_NEAR(std::stod(line.substr(0, 12)), x1, 5e3) << line;
        EXPECT_NEAR(std::stod(line.substr(12, 14)), mag, 5e-4) << line;
        EXPECT_NEAR(std::stod(line.substr(26)), deg, 5e-4) << line;
        const Strings rows = DragLines(win);
        ASSERT_GE(rows.size(), size_t(kPoints));
        const Strings row = Fields(rows[rows.size() - kPoints + kPeak]);
        ASSERT_EQ(row.size(), 3u);
        EXPECT_NEAR(std::stod(row[1]), mag, 1e-9) << "magnitude column";
        EXPECT_NEAR(std::stod(row[2]), deg, 1e-9) << "phase column";
        WinSetModified(false, win);
        WinClose(win);
    }
}

}  // namespace
