// The measurement transfers against the simulated instrument: settings,
// screen pictures of both forms, traces and results, byte by byte on the
// line and through their faults; the size figures and the remote time.
#include <gtest/gtest.h>

#include <cstring>

#include "link/comport.h"
#include "link/connect.h"
#include "link/dataobj.h"
#include "link/framing.h"
#include "link/identity.h"
#include "link/screenrec.h"
#include "link/sim_fixture.h"
#include "link/transfer.h"
#include "orvimg.h"
#include "orvwav.h"

namespace {

class TransferTest : public LinkSimTest {
protected:
    // Lets the line settle after a fault and shows the link usable again.
    void Recovered() {
        // The order matters: the rest of a broken reply has to run out before the faults are
        // reset, and the clean settings transfer then shows that nothing stale is taken for its
        // answer.
        ComDrainWait();
        sim.Ctl("reset-faults");
        ByteBuf nodes;
        EXPECT_EQ(InstrSetupGet(nodes), 0);
    }
};

// The pixels of a converted picture (header and pixels).
std::vector<uint32_t> Pixels(GenElems& h, ImgPictureHdr& hdr) {
    // The block holds an ImgPictureHdr followed directly by Width x Height pixels of four bytes.
    // The bytes are copied out, so the result stays valid after the unlock and the caller still
    // owns the block. If the lock fails, the result is empty and hdr is untouched.
    std::vector<uint32_t> px;
    auto* p = static_cast<const uint8_t*>(GenElemsLock(&h));
    if (!p) return px;
    std::memcpy(&hdr, p, sizeof hdr);
    px.resize(size_t(hdr.Width) * size_t(hdr.Height));
    std::memcpy(px.data(), p + sizeof hdr, px.size() * 4);
    GenElemsUnlock(&h);
    return px;
}

// A converted record owns two blocks, the picture and the palette; a handle of 0 means there is
// none to free.
void FreeScreen(ScScreenRec& rec) {
    if (rec.Img[0].Data) GenElemsFree(&rec.Img[0].Data);
    if (rec.Aux1) GenElemsFree(&rec.Aux1);
}

}  // namespace

TEST_F(TransferTest, SettingsObjectEndsWithCrAndNothingMore) {
    Connect({"--object-size", "1500"});
    ByteBuf nodes;
    ASSERT_EQ(InstrSetupGet(nodes), 0);
    EXPECT_EQ(CtlValue(sim.Ctl("rx")), "\"QS\\r\"");
    std::vector<InstrNode> split;
    ASSERT_TRUE(InstrNodeSplit(nodes, split));
    // The 1500 bytes do not fit one node, so the list has two, and the last flag sits on the
    // second.
    ASSERT_EQ(split.size(), 2u);
    EXPECT_TRUE(split[1].last);
    EXPECT_FALSE(gComBusy);

    struct Case {
        const char* control;
        CmdErrorCode want;
    } cases[] = {
        {"setup-extra", kCmdBadData},   // a byte after the closing CR
        {"refuse QS 4", 4},             // the instrument's digit
        {"bad-node 2", kCmdChecksum},
        {"truncate 700", kCmdTimeout},  // short data: the time-out stays
        {"silent 1", kCmdTimeout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        sim.Ctl(c.control);
        // The buffer starts with known bytes because InstrSetupGet leaves its output alone on
        // failure. The screen and result transfers differ: they empty theirs.
        ByteBuf out = {1, 2, 3};
        EXPECT_EQ(InstrSetupGet(out), c.want);
        EXPECT_EQ(out, (ByteBuf{1, 2, 3}));  // nothing handed out
        EXPECT_FALSE(gComBusy);
        Recovered();
    }
}

TEST_F(TransferTest, CommandsRefusedOutsideTheirBracket) {
    Connect();
    ByteBuf b, s;
    // Setting the flag by hand stands for a command that is still running. InstrSetupGet returns
    // the error itself, while InstrScreenGet returns a length, so there 0 means failure and the
    // reason is in gComError.
    gComBusy = true;
    EXPECT_EQ(InstrSetupGet(b), kCmdBusy);
    EXPECT_EQ(InstrScreenGet(s, b), 0);
    EXPECT_EQ(gComError, kCmdBusy);
    gComBusy = false;
    // An empty transcript proves that the refused calls put no byte on the line.
    EXPECT_EQ(CtlValue(sim.Ctl("rx")), "\"\"");
    gInstrConnected = false;
    EXPECT_EQ(InstrMeasGet(b), kCmdNotConnected);
    GenElems h = 0;
    InstrTraceHdrRec hdr;
    EXPECT_EQ(InstrTraceGet(false, h, hdr), 0);
    EXPECT_EQ(gComError, kCmdNotConnected);
}

// The same screen is fetched as PNG and in the run-length form. Each image is converted to a
// record, and the pixels of both must be equal, so a fault in either decoder shows up as a
// difference.
TEST_F(TransferTest, ScreenPicturesOfBothFormsGiveTheSamePicture) {
    Connect();
    std::vector<uint32_t> pictures[2];
    const char* forms[2] = {"png", "rle"};
    const uint8_t magic[2][4] = {{137, 'P', 'N', 'G'}, {'Z', 'Q', 'X', 'R'}};
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(forms[f]);
        sim.Ctl(std::string("screen ") + forms[f]);
        sim.Ctl("transcript-clear");
        ByteBuf settings, image;
        const int32_t len = InstrScreenGet(settings, image);
        ASSERT_EQ(gComError, 0);
        ASSERT_GT(len, 0);
        EXPECT_EQ(len, int32_t(image.size()));
        EXPECT_EQ(std::memcmp(image.data(), magic[f], 4), 0);
        // The settings object and the one byte behind it.
        ASSERT_FALSE(settings.empty());
        // The CR that closes the settings object stays in the buffer as its last byte.
        EXPECT_EQ(settings.back(), 13);
        // The packet handshake: "0" for every next packet, nothing else.
        const std::string rx = CtlValue(sim.Ctl("rx"));
        EXPECT_EQ(rx.rfind("\"QP\\r0\\r", 0), 0u) << rx;
        // A "1" would ask for a packet again, so its absence shows that each packet was accepted
        // at the first try.
        EXPECT_EQ(rx.find('1'), std::string::npos) << rx;

        ScScreenRec rec{};
        ASSERT_TRUE(InstrScreenImageRec(rec, 0, image));
        EXPECT_EQ(rec.Img[0].Width, 320);
        EXPECT_EQ(rec.Img[0].Height, 240);
        EXPECT_EQ(rec.Img[0].Format, 6);
        EXPECT_EQ(rec.InstrImage, 1);
        // The date counts days, with the time as the fraction: .5 is noon. The tolerance of 1e-6
        // day is about 0.09 seconds.
        EXPECT_NEAR(rec.Img[0].Date, 46377.5, 1e-6);  // 2026-12-21 12:00
        ImgPictureHdr hdr{};
        pictures[f] = Pixels(rec.Img[0].Data, hdr);
        EXPECT_EQ(hdr.Width, 320);
        EXPECT_EQ(hdr.Height, 240);
        // The palette of 16 colours travels in the second block.
        EXPECT_EQ(GenElemsLongGet(&rec.Aux1, 0), 16);
        FreeScreen(rec);
    }
    // This has to stop the test on a wrong size, because the pixel checks below index up to 230 x
    // 320 + 300 = 73900 of the 76800 entries.
    ASSERT_EQ(pictures[0].size(), 320u * 240u);
    EXPECT_EQ(pictures[0], pictures[1]);
    // Title bar grey, graph background navy, softkeys light grey.
    EXPECT_EQ(pictures[0][5 * 320 + 150], 0xFF808080u);
    // The index is row x 320 + column, so row 100, column 100 is entry 32100. The top byte FF is
    // the alpha, followed by red, green and blue.
    EXPECT_EQ(pictures[0][100 * 320 + 100], 0xFF000080u);
    EXPECT_EQ(pictures[0][230 * 320 + 300], 0xFFC0C0C0u);
}

TEST_F(TransferTest, ScreenLengthMustMatchThePackets) {
    Connect();
    sim.Ctl("screen rle");
    sim.Ctl("packet-size 300");
    struct Case {
        const char* control;
        CmdErrorCode want;
    } cases[] = {
        {"screen-lie 1", kCmdBadData},   // one byte less than announced
        {"screen-lie -1", kCmdBadData},  // one byte more
        {"screen-no-comma", kCmdBadData},
        {"refuse QP 2", 2},
        {"bad-node 1", kCmdChecksum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        sim.Ctl(c.control);
        // Both buffers start with a byte in them, so the checks below prove that a failure empties
        // them. That holds for the settings too, even when they arrived whole and the picture
        // behind them was at fault.
        ByteBuf settings = {9}, image = {9};
        EXPECT_EQ(InstrScreenGet(settings, image), 0);
        EXPECT_EQ(gComError, c.want);
        EXPECT_TRUE(settings.empty());
        EXPECT_TRUE(image.empty());
        sim.Ctl("screen-lie 0");
        Recovered();
    }
}

TEST_F(TransferTest, PictureThatDoesNotConvertLeavesTheSlotAlone) {
    ScScreenRec rec{};
    // The width 11 marks the slot. A failed conversion must not write to it, so the marker and the
    // zeros of the other fields have to survive every image in the list.
    rec.Img[0].Width = 11;
    const ByteBuf cases[] = {
        {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0},                 // neither form
        {'Z', 'Q', 'X', 'R', 'L', 'E', '0', '1', 0, 1, 0, 1},        // cut header
        {137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H'},   // cut PNG
        {},
    };
    for (const ByteBuf& image : cases) {
        EXPECT_FALSE(InstrScreenImageRec(rec, 0, image));
        EXPECT_EQ(rec.Img[0].Width, 11);
        EXPECT_EQ(rec.Img[0].Format, 0);
        EXPECT_EQ(rec.InstrImage, 0);
        EXPECT_EQ(rec.Img[0].Data, 0);
    }
    EXPECT_FALSE(InstrScreenImage(3, 0, cases[0]));  // no screen windows
}

// Byte counts are the 2-byte length field, 53 bytes of head, the samples and a tail that depends
// on the kind. Kind 8 has 8 bytes per point, so "analyzer" makes 2 + 53 + 2408 + 51 = 2514. The
// other kinds here have 4 bytes per point, so "cso" makes 2 + 53 + 1204 + 1 = 1260.
TEST_F(TransferTest, TraceOfEachStateWithItsSummary) {
    Connect();
    struct Case {
        const char* state;
        bool reference;
        uint8_t kind;
        int16_t detector, count1, tail1, tail2;
        size_t bytes;  // length field and data
    } cases[] = {
        {"analyzer", false, 8, 2, 301, 1, 301, 2 + 53 + 301 * 8 + 51},
        {"analyzer", true, 8, 2, 301, 1, 301, 2 + 53 + 301 * 8 + 51},
        {"tracking", false, 8, 1, 301, 1, 301, 2 + 53 + 301 * 8 + 51},
        {"chpower", false, 5, 1, 301, 1, 301, 2 + 53 + 301 * 4 + 32},  // tail 2 at L - 4, tail 1 at L - 2
        {"receiver", false, 4, 1, 160, 0, 0, 2 + 53 + 301 * 4 + 28},
        {"cso", false, 3, 1, 301, 0, 0, 2 + 53 + 301 * 4 + 1},
    };
    GenElems h = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.reference ? " r" : " a"));
        sim.Ctl(std::string("settings ") + c.state);
        sim.Ctl("transcript-clear");
        InstrTraceHdrRec hdr;
        // The handle is returned and also left in h. The same h goes into the next row, so one
        // free after the loop is enough.
        ASSERT_EQ(InstrTraceGet(c.reference, h, hdr), h);
        ASSERT_NE(h, 0);
        EXPECT_EQ(gComError, 0);
        // The selector goes out as a second line, in quotes, after QW has been acknowledged.
        EXPECT_EQ(CtlValue(sim.Ctl("rx")), c.reference ? "\"QW\\r'r'\\r\"" : "\"QW\\r'a'\\r\"");
        EXPECT_EQ(hdr.Kind, c.kind);
        EXPECT_EQ(hdr.Detector, c.detector);
        EXPECT_EQ(hdr.Count1, c.count1);
        EXPECT_EQ(hdr.Count2, 301);
        EXPECT_EQ(hdr.Tail1, c.tail1);
        EXPECT_EQ(hdr.Tail2, c.tail2);
        // The global block holds the length field and the data.
        auto* p = static_cast<const uint8_t*>(GenElemsLock(&h));
        ASSERT_NE(p, nullptr);
        // The length is stored high byte first and does not count its own two bytes, hence the +
        // 2.
        EXPECT_EQ(size_t((p[0] << 8) | p[1]) + 2, c.bytes);
        EXPECT_EQ(p[2], c.kind);
        GenElemsUnlock(&h);
    }
    GenElemsFree(&h);
}

// The selector is a name argument: sent bare, the instrument cannot read it.
TEST_F(TransferTest, BareTraceSelectorIsRefused) {
    Connect();
    // The two lines are sent by hand inside one command bracket, because InstrTraceGet adds the
    // quotes itself. QW is acknowledged with 0, and the bare letter gets the digit 1.
    ASSERT_TRUE(ComBeginCmd());
    InstrCmd("QW", gComShortTimeout);
    ASSERT_EQ(gComError, 0);
    InstrCmd("a", gComLongTimeout);
    EXPECT_EQ(gComError, 1);
    ComEndCmd();
    EXPECT_EQ(CtlValue(sim.Ctl("tx")), "\"0\\r1\\r\"");
    EXPECT_EQ(Rx(), "\"QW\\ra\\r\"");
}

TEST_F(TransferTest, TracesOfTheSimulatorParseIntoCurves) {
    Connect();
    struct Case {
        const char* state;
        int32_t second;   // samples of the second slot
        int16_t magPhase;
        uint16_t sweepPos;
    } cases[] = {{"analyzer", 301, 0, 301}, {"tracking", 301, -1, 301}, {"dtf", 0, 0, 301},
                 {"chpower", 0, 0, 301},    {"receiver", 0, 0, 160},    {"dtv", 0, 0, 301},
                 {"cso", 0, 0, 301}};
    // Only "analyzer" and "tracking" fill the second slot, and only "tracking" sets MagPhase. For
    // "receiver" the sweep position is 160, the same figure the trace summary gives as its first
    // count, though the slot still holds 301 samples.
    GenElems h = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        sim.Ctl(std::string("settings ") + c.state);
        InstrTraceHdrRec hdr;
        ASSERT_NE(InstrTraceGet(false, h, hdr), 0);
        WvCurveImg curve{};
        WvSettingsImg settings{};
        ASSERT_EQ(WvExtractRegData(&curve, &settings, &h, 1, 1, 0, 2), 0);
        EXPECT_EQ(curve.Slots[0][0].Count, 301);
        EXPECT_EQ(curve.Slots[0][1].Count, c.second);
        EXPECT_EQ(curve.Hdr.MagPhase, c.magPhase);
        EXPECT_EQ(curve.Hdr.SweepPos, c.sweepPos);
        EXPECT_EQ(curve.Hdr.Version, hdr.Kind);
        // The curve is new for each row and its sample buffers belong to the caller, so they are
        // freed here, before the next row.
        for (auto& slot : curve.Slots[0]) {
            if (slot.SmpBuf) GenElemsFree(&slot.SmpBuf);
            if (slot.PosBuf) GenElemsFree(&slot.PosBuf);
        }
    }
    GenElemsFree(&h);
}

TEST_F(TransferTest, TraceFlagKindAndTerminator) {
    Connect();
    struct Case {
        const char* control;
        CmdErrorCode want;
    } cases[] = {
        {"trace-flag CA", 0},            // bit 6 passes untouched
        {"trace-flag 0A", kCmdBadData},  // not marked last
        {"trace-flag 8B", kCmdBadData},  // not kind 10
        {"trace-version 1", kCmdBadData},
        {"trace-version 9", kCmdTooNew},
        {"trace-extra", kCmdBadData},    // a byte after the CR
        {"refuse QW 3", 3},              // the command refused: no argument line
        {"bad-packets 0", 0},
    };
    // The flag byte has bit 7 for the last record and the kind in the low bits. CA is bit 7, bit 6
    // and kind 10, which is accepted; 0A lacks bit 7, and 8B carries kind 11. Versions outside the
    // known range part ways: 1 is bad data, while 9 is reported as too new.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        sim.Ctl(c.control);
        GenElems h = 0;
        InstrTraceHdrRec hdr;
        // The odd value 77 makes it visible that a failed transfer resets the summary to 0 instead
        // of leaving old figures in it.
        hdr.Kind = 77;
        const GenElems got = InstrTraceGet(false, h, hdr);
        EXPECT_EQ(gComError, c.want);
        EXPECT_EQ(got != 0, c.want == 0);
        if (c.want != 0) {
            EXPECT_EQ(hdr.Kind, 0);
        }
        if (h) GenElemsFree(&h);
        sim.Ctl("trace-version");
        Recovered();
    }
}

TEST_F(TransferTest, OldFirmwareSendsNoKindByte) {
    Connect();
    sim.Ctl("firmware v1.50");
    // Connect has already identified the simulator with its usual firmware, so the flag is cleared
    // by hand to match the older one. Without that, the first data byte would be taken for a kind.
    gInstrHasTraceKind = false;
    GenElems h = 0;
    InstrTraceHdrRec hdr;
    ASSERT_NE(InstrTraceGet(false, h, hdr), 0);
    // Kind 0 stands for a trace that carries no kind byte; both counts are still found.
    EXPECT_EQ(hdr.Kind, 0);
    EXPECT_EQ(hdr.Detector, 1);
    EXPECT_EQ(hdr.Count1, 301);
    EXPECT_EQ(hdr.Count2, 301);
    GenElemsFree(&h);
}

TEST_F(TransferTest, TraceSummaryIsBoundedByTheData) {
    // This test makes no connection, and an earlier one may have left the flag off, so it is set
    // here.
    gInstrHasTraceKind = true;
    InstrTraceHdrRec hdr;
    // Length field larger than the data, data too short for the counts, a
    // kind-8 tail reaching before the data.
    ByteBuf longer = {0, 60, 8};
    EXPECT_FALSE(InstrTraceHdrFill(longer, hdr));
    // The buffer is two length bytes and the data. With a kind byte the head needs 53 bytes, so 52
    // fail although the length field is right. One more byte, with the length raised to 53,
    // passes.
    ByteBuf shortData(2 + 52, 0);
    shortData[1] = 52;
    shortData[2] = 2;
    EXPECT_FALSE(InstrTraceHdrFill(shortData, hdr));
    shortData[1] = 52;
    shortData.push_back(0);
    shortData[1] = 53;
    EXPECT_TRUE(InstrTraceHdrFill(shortData, hdr));
    shortData[2] = 8;
    EXPECT_TRUE(InstrTraceHdrFill(shortData, hdr));  // 53 - 23 + 2 still inside
    // Kind 5 is read from the end of the data. With L = 53, tail 2 is at offset 49 and tail 1 at
    // offset 51, both moved up by the 2 length bytes. They are signed and high byte first: 12 34
    // gives 0x1234, and FF FE gives -2.
    ByteBuf kind5(2 + 53, 0);
    kind5[1] = 53;
    kind5[2] = 5;
    kind5[2 + 49] = 0x12;  // L - 4
    kind5[2 + 50] = 0x34;
    kind5[2 + 51] = 0xFF;  // L - 2
    kind5[2 + 52] = 0xFE;
    ASSERT_TRUE(InstrTraceHdrFill(kind5, hdr));
    EXPECT_EQ(hdr.Tail2, 0x1234);
    EXPECT_EQ(hdr.Tail1, -2);
}

TEST_F(TransferTest, ResultBlocksJoinedByCommas) {
    Connect();
    sim.Ctl("settings cso");
    ByteBuf result;
    ASSERT_EQ(InstrMeasGet(result), 0);
    EXPECT_EQ(CtlValue(sim.Ctl("rx")), "\"QM\\r\"");
    // Two records: flag, length, data; ","; flag, length, data.
    ASSERT_GT(result.size(), 3u);
    // Each record is a flag byte, a length of two bytes with the high byte first, and the data.
    // The comma is therefore at 3 + len1 and the second record starts one byte later.
    const size_t len1 = (size_t(result[1]) << 8) | result[2];
    ASSERT_GT(result.size(), 3 + len1);
    // The flag is the record kind with the two top bits set: 58 gives FA, and 16 below gives D0.
    EXPECT_EQ(result[0], 58 | 0xC0);
    EXPECT_EQ(result[3 + len1], ',');
    const size_t at2 = 4 + len1;
    const size_t len2 = (size_t(result[at2 + 1]) << 8) | result[at2 + 2];
    EXPECT_EQ(result[at2], 16 | 0xC0);
    // The result ends with the data of the second record, so the closing CR is not part of it.
    EXPECT_EQ(result.size(), at2 + 3 + len2);

    struct Case {
        const char* control;
        CmdErrorCode want;
    } cases[] = {{"refuse QM 5", 5}, {"truncate 40", kCmdTimeout}, {"drop 3", kCmdChecksum}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        sim.Ctl(c.control);
        ByteBuf out = {7};
        EXPECT_NE(InstrMeasGet(out), 0);
        EXPECT_EQ(gComError, c.want);
        EXPECT_TRUE(out.empty());
        Recovered();
    }
}

TEST(TransferFigures, SizesAndRemoteTime) {
    EXPECT_EQ(InstrSetupSize(), 1140);
    EXPECT_EQ(InstrScreenSizeEst(), 12000);
    EXPECT_EQ(InstrTraceSize(0, 1), 72);
    EXPECT_EQ(InstrTraceSize(1, 2), 2408);
    EXPECT_EQ(InstrTraceSize(1, 1), 1204);
    // The first argument picks the part: 0 is the fixed 72 bytes, 1 the samples and 2 both
    // together. For the second form that is 72 + 301 x 8 = 2480. An unknown part counts as 0.
    EXPECT_EQ(InstrTraceSize(2, 2), 2480);
    EXPECT_EQ(InstrTraceSize(3, 2), 0);
    EXPECT_EQ(InstrMeasSize(0), 118);
    EXPECT_EQ(InstrMeasSize(2), 8310);
    EXPECT_EQ(InstrMeasSize(-1), 0);
    // The rate table is a global that other tests use, so entry 0 is put back after the loop.
    const int32_t saved = gBaudTable[0];
    struct Case {
        int32_t rate;
        const char* cmd;
        int16_t detector;
        int32_t secs;
    } cases[] = {
        {19200, "QS", 1, 4},   // 1140 x 10 / 19200 + 3 = 3.59
        {19200, "QW", 1, 1},   // nothing but the minimum
        {9600, "QW", 2, 1},
        {19200, "QM", 1, 4},   // 1276 x 10 / 19200 + 3 = 3.66
        {9600, "QM", 2, 6},    // 2480 x 10 / 9600 + 3 = 5.58
        {115200, "QP", 1, 3},
        {0, "QS", 1, 3},       // 0: the highest rate
    };
    // A byte takes ten bits on the line, and the sum is rounded to the nearest second, not up:
    // settings at the highest rate, 115200, make 1140 x 10 / 115200 + 3 = 3.1, which gives 3.
    for (const auto& c : cases) {
        gBaudTable[0] = c.rate;
        EXPECT_EQ(InstrTransferSecs(c.cmd, c.detector), c.secs) << c.cmd << " at " << c.rate;
    }
    gBaudTable[0] = saved;
}

TEST(TransferFigures, GlobalCopyReusesALargerBlock) {
    GenElems h = 0;
    ASSERT_EQ(GenElemsAlloc(&h, 4096, 1, 0), 0);
    const GenElems first = h;
    ByteBuf bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 13);
    ASSERT_TRUE(InstrBufToGlobal(h, bytes));
    // The 1000 bytes fit the 4096 already allocated, so the handle must stay the same. The 9000
    // below do not fit, so the block has to grow, and the last byte is checked to prove the copy
    // is complete.
    EXPECT_EQ(h, first);
    ByteBuf big(9000, 0x5A);
    ASSERT_TRUE(InstrBufToGlobal(h, big));
    EXPECT_GE(GenElemsSize(&h), 9000);
    auto* p = static_cast<const uint8_t*>(GenElemsLock(&h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[8999], 0x5A);
    GenElemsUnlock(&h);
    GenElemsFree(&h);
    // With the block freed, the copy has to allocate a new one.
    ASSERT_TRUE(InstrBufToGlobal(h, bytes));
    ASSERT_NE(h, 0);
    // The first four bytes are 0, 13, 26 and 39, which read with the low byte first as 0x271A0D00.
    EXPECT_EQ(GenElemsLongGet(&h, 0), int32_t(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24));
    GenElemsFree(&h);
}

TEST(TransferFigures, FiveDigitExponentForm) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{1234567, "12346E2"}, {0.5, "50000E-5"}, {-2.5e9, "-25000E5"}, {12345, "12345E0"},
                 {99999.7, "10000E1"}, {0, "00000E0"},   {1e-12, "10000E-16"}};
    for (const auto& c : cases) EXPECT_EQ(InstrFmtExp(c.v), c.text) << c.v;
}
