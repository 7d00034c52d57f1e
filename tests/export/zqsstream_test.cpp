// The field stream of window files and drag payloads, value by value in both
// encodings, and reading what comes from outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "export/zqsfile.h"
#include "export/zqsstream.h"
#include "windows/ddformats.h"

namespace {

namespace fs = std::filesystem;

// One value with its expected bytes in both encodings. The put function gets the stream's handle:
// a file's number, or 0 for the drag payload, so the same call yields either form.
struct Row {
    const char* what;
    std::function<void(int16_t)> put;
    ByteBuf file;
    ByteBuf mem;
};

// The first buffer is taken by value and extended, so the rows passed in stay unchanged.
ByteBuf Cat(ByteBuf a, const ByteBuf& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The 1205 bytes are 0x04B5, which the rows expect as B5 04 in the file's length and 04 B5 in the
// payload's.
ByteBuf Slot301() { return ByteBuf(1205, 0x5A); }

// The order is part of the contract: the read-back test joins all rows into one stream and fetches
// the values in this sequence, so a new row needs a matching read there.
const std::vector<Row>& Rows() {
    // Numbers are little-endian in files and big-endian in memory. A bool takes two bytes in a
    // file and one in memory. An array has twelve bytes in front of it in a file, with its length
    // in bytes 4 to 7, but only a four-byte length in memory. Text is stored as an array with two
    // bytes per character, so two characters give length 4.
    static const std::vector<Row> rows = {
        {"int16 -2", [](int16_t f) { ZqsPut(f, int16_t(-2)); }, {0xFE, 0xFF}, {0xFF, 0xFE}},
        {"int32", [](int16_t f) { ZqsPut(f, int32_t(0x01020304)); }, {4, 3, 2, 1}, {1, 2, 3, 4}},
        {"double 1.0", [](int16_t f) { ZqsPut(f, 1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
         {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"float 1.5", [](int16_t f) { ZqsPut(f, 1.5f); }, {0, 0, 0xC0, 0x3F}, {0x3F, 0xC0, 0, 0}},
        {"true", [](int16_t f) { ZqsPut(f, true); }, {0xFF, 0xFF}, {0x01}},
        {"false", [](int16_t f) { ZqsPut(f, false); }, {0x00, 0x00}, {0x00}},
        {"byte", [](int16_t f) { ZqsPut(f, uint8_t(0xAB)); }, {0xAB}, {0xAB}},
        {"empty array", [](int16_t f) { ZqsPut(f, ByteBuf{}); }, {0x11, 0x20, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"301-point slot", [](int16_t f) { ZqsPut(f, Slot301()); },
         Cat({0x11, 0x20, 1, 0, 0xB5, 0x04, 0, 0, 0, 0, 0, 0}, Slot301()), Cat({0, 0, 0x04, 0xB5}, Slot301())},
        {"text", [](int16_t f) { ZqsPutText(f, "A\xB0"); }, {0x11, 0x20, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 'A', 0, 0xB0, 0},
         {0, 0, 0, 4, 'A', 0, 0xB0, 0}},
    };
    return rows;
}

class ZqsStream : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes running at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("zqsstream_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ByteBuf FileBytes(const std::function<void(int16_t)>& put) {
        int16_t f = 0;
        EXPECT_TRUE(ZqsFileCreate((dir / "out.zqs").string(), f));
        put(f);
        // The bytes are copied from the open file's buffer before the close, which with false
        // discards the file. The test of both encodings relies on that when it expects an empty
        // folder.
        ByteBuf out = ZqsFileOf(f)->data;
        ZqsFileClose(f, false);
        return out;
    }
    // An open file of these bytes for reading.
    int16_t ReadFile(const ByteBuf& b) {
        const std::string p = (dir / "in.zqs").string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is opened for reading. The caller has to close the handle returned.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        int16_t f = 0;
        EXPECT_TRUE(ZqsFileOpen(p, f));
        return f;
    }
    fs::path dir;
};

TEST_F(ZqsStream, EachTypeInBothEncodings) {
    for (const Row& r : Rows()) {
        EXPECT_EQ(FileBytes(r.put), r.file) << r.what;
        // Writing to handle 0 appends to the payload, so the previous row's bytes must go first.
        gDdPayload.clear();
        r.put(0);
        EXPECT_EQ(gDdPayload, r.mem) << r.what;
    }
    EXPECT_TRUE(fs::is_empty(dir)) << "a discarded file leaves nothing";
}

TEST_F(ZqsStream, ValuesReadBackFromBothEncodings) {
    for (int16_t mode : {0, 1}) {
        ByteBuf all;
        for (const Row& r : Rows()) all = Cat(all, mode ? r.file : r.mem);
        const int16_t f = mode ? ReadFile(all) : 0;
        gDdPayload = all;
        gDdPayloadPos = 0;
        ZqsClearFailed(f);
        int16_t i16 = 0;
        int32_t i32 = 0;
        double d = 0, fl = 0;
        // The start values differ from the expected ones, here and for the empty array below, so a
        // read that leaves its target alone is noticed.
        bool t = false, fa = true;
        uint8_t by = 0;
        ByteBuf empty{1}, slot;
        std::string text;
        ZqsGet(f, i16);
        ZqsGet(f, i32);
        ZqsGet(f, d);
        ZqsGetFloat(f, fl);
        ZqsGet(f, t);
        ZqsGet(f, fa);
        ZqsGet(f, by);
        ZqsGet(f, empty);
        ZqsGet(f, slot);
        ZqsGetText(f, text);
        EXPECT_FALSE(ZqsFailed(f)) << mode;
        // Nothing left over means that each read took exactly the bytes its write had made,
        // prefixes included.
        EXPECT_EQ(ZqsRemaining(f), 0) << mode;
        EXPECT_EQ(i16, -2);
        EXPECT_EQ(i32, 0x01020304);
        EXPECT_EQ(d, 1.0);
        EXPECT_EQ(fl, 1.5);
        EXPECT_TRUE(t);
        EXPECT_FALSE(fa);
        EXPECT_EQ(by, 0xAB);
        EXPECT_TRUE(empty.empty());
        EXPECT_EQ(slot, Slot301());
        EXPECT_EQ(text, "A\xB0");
        if (mode) ZqsFileClose(f, false);
    }
}

TEST_F(ZqsStream, AnyNonzeroByteIsTrueInMemory) {
    // The writer stores true as 1, but the reader must accept other nonzero values too.
    gDdPayload = {7};
    gDdPayloadPos = 0;
    ZqsClearFailed(0);
    bool b = false;
    ZqsGet(0, b);
    EXPECT_TRUE(b);
}

// Lengths come from outside: nothing is taken past the end, and a read past
// it marks the stream failed and reads nothing.
TEST_F(ZqsStream, ShortAndOversizedInputFailsTheStream) {
    struct Case {
        const char* what;
        ByteBuf mem;
        ByteBuf file;
    };
    // The lengths announced are 5 with two bytes present, -1, and 2147483647 with at most one byte
    // behind it. The last case exists only in the file encoding, so its empty memory form is
    // skipped.
    const Case cases[] = {
        {"half a 16-bit value", {0x01}, {0x01}},
        {"array longer than the rest", {0x00, 0x00, 0x00, 0x05, 1, 2}, {0x11, 0x20, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF}, {0x11, 0x20, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"huge length", {0x7F, 0xFF, 0xFF, 0xFF, 0}, {0x11, 0x20, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}},
        {"other typed value", {}, {0x08, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int16_t mode : {0, 1}) {
            const ByteBuf& in = mode ? c.file : c.mem;
            if (in.empty()) continue;
            const int16_t f = mode ? ReadFile(in) : 0;
            gDdPayload = in;
            gDdPayloadPos = 0;
            ZqsClearFailed(f);
            ByteBuf a{9};
            // The one-byte input is read as a 16-bit number and all others as an array. In both
            // cases the target must end up cleared, not keep its 5 or 9.
            if (in.size() == 1) {
                int16_t v = 5;
                ZqsGet(f, v);
                EXPECT_EQ(v, 0) << c.what;
            } else {
                ZqsGet(f, a);
                EXPECT_TRUE(a.empty()) << c.what;
            }
            EXPECT_TRUE(ZqsFailed(f)) << c.what << " mode " << mode;
            // This second read checks that the failure sticks. Starting from 3, a result of 0
            // shows that the target is cleared even then.
            int32_t after = 3;
            ZqsGet(f, after);
            EXPECT_EQ(after, 0) << "a failed stream reads nothing more: " << c.what;
            if (mode) ZqsFileClose(f, false);
        }
    }
}

TEST_F(ZqsStream, AReadFileIsOpenedReadOnlyAndAMissingOneIsNotMade) {
    const std::string p = (dir / "ro.zqs").string();
    std::ofstream(p) << "ZQS";
    // With write permission gone, an open that asked for write access would be refused.
    fs::permissions(p, fs::perms::owner_read);
    int16_t f = 0;
    ASSERT_TRUE(ZqsFileOpen(p, f));
    EXPECT_EQ(ZqsRemaining(f), 3);
    ZqsFileClose(f, false);
    EXPECT_FALSE(ZqsFileOpen((dir / "missing.zqs").string(), f));
    EXPECT_FALSE(fs::exists(dir / "missing.zqs"));
}

}  // namespace
