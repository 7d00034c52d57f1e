// Big-endian field readers with their end bound, single values from byte
// strings, the buffered file layer and the byte stream.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "orvgen.h"

namespace {

namespace fs = std::filesystem;

// Each reader takes the address of the cursor and moves it past its field, so the order of the
// calls must follow the layout of the data. The same bytes are laid down twice where a signed and
// an unsigned reader are compared: FF FE gives -2, then 65534.
TEST(FieldReaders, BigEndianFieldsMoveTheCursor) {
    const uint8_t data[] = {0xFF, 0xFE, 0xFF, 0xFE, 0x80, 0x80, 0x80, 0x00, 0x00, 0x01, 0x80, 0x00,
                            0x00, 0x01, 0x40, 0x59, 0, 0, 0, 0, 0, 0, 0x00, 0x0C, 0xFE, 0xFF, 0xFE, 0x03};
    const uint8_t* end = data + sizeof data;
    const uint8_t* p = data;
    EXPECT_EQ(-2, GetSigned2Byte(&p, end));
    EXPECT_EQ(data + 2, p);
    EXPECT_EQ(65534, GetUnsigned2Byte(&p, end));
    EXPECT_EQ(-128, GetSigned1Byte(&p, end));
    EXPECT_EQ(128, GetUnsigned1Byte(&p, end));
    EXPECT_EQ(-2147483647, GetSigned4Byte(&p, end));     // 0x80000001
    EXPECT_EQ(2147483649u, GetUnsigned4Byte(&p, end));   // 0x80000001
    EXPECT_EQ(100.0, GetDouble8Byte(&p, end));
    // A second cursor on the same three bytes lets the text reader and the number reader decode
    // one field, 00 0C FE. Both must end at the same place.
    const uint8_t* q = p;
    char text[GEN_FLOAT_STRING_MAX];
    EXPECT_EQ(5, GetFloatString(&p, end, text));         // mantissa 12, exponent -2
    EXPECT_STREQ("12E-2", text);
    EXPECT_EQ(0.12, GetDouble(&q, end));
    EXPECT_EQ(p, q);
    EXPECT_EQ(-2000.0, GetDouble(&p, end));              // -2 x 10^3
    EXPECT_EQ(end, p);
}

// The longest text this field can give: six characters for -32768, the E, and four for -128 make
// 11, and the terminator needs a twelfth. GEN_FLOAT_STRING_MAX must not drop below that.
TEST(FieldReaders, ExtremeMantissaExponentFitsTheText) {
    const uint8_t data[] = {0x80, 0x00, 0x80};  // -32768 x 10^-128
    const uint8_t* p = data;
    char text[GEN_FLOAT_STRING_MAX];
    EXPECT_EQ(11, GetFloatString(&p, data + 3, text));
    EXPECT_STREQ("-32768E-128", text);
}

TEST(FieldReaders, AFieldBeyondTheEndReadsZeroAndStopsTheWalk) {
    const uint8_t data[] = {0x12, 0x34, 0x56, 0x78, 0x9A};
    // The array goes on after the end bound, so a reader that ignored the bound would return
    // 0x12345678 here instead of 0.
    const uint8_t* end = data + 3;  // only three bytes are data
    const uint8_t* p = data;
    EXPECT_EQ(0, GetSigned4Byte(&p, end));
    // The cursor jumps to the end instead of staying at the field that did not fit. Otherwise the
    // one-byte read that follows would succeed and return 0x12 from the middle of a broken record.
    EXPECT_EQ(end, p);
    EXPECT_EQ(0, GetUnsigned1Byte(&p, end));  // the walk has ended
    EXPECT_EQ(end, p);

    // Two bytes are left from here, too few for the eight of a double and for the three of a
    // mantissa with its exponent.
    p = data + 1;
    EXPECT_EQ(0.0, GetDouble8Byte(&p, end));
    p = data + 1;
    // Starts with a character in it to show that a failed read still leaves a terminated, empty
    // string.
    char text[GEN_FLOAT_STRING_MAX] = "x";
    EXPECT_EQ(0, GetFloatString(&p, end, text));
    EXPECT_STREQ("", text);
    p = data + 1;
    EXPECT_EQ(0.0, GetDouble(&p, end));

    uint8_t buf[4] = {0, 0, 0, 0};
    p = data;
    EXPECT_EQ(0, GetDigits(&p, end, buf, 2));  // copies without terminator
    EXPECT_EQ(0x12, buf[0]);
    EXPECT_EQ(0x34, buf[1]);
    EXPECT_EQ(0, buf[2]);
    EXPECT_EQ(-1, GetDigits(&p, end, buf, 2));  // one byte left
    // A failed digit read leaves the caller's buffer as it was, unlike GetFloatString, which
    // empties its text.
    EXPECT_EQ(0x12, buf[0]);
    EXPECT_EQ(-1, GetDigits(&p, end, buf, -1));

    EXPECT_EQ(0, GetUnsigned2Byte(nullptr, end));
    const uint8_t* none = nullptr;
    EXPECT_EQ(0, GetUnsigned2Byte(&none, end));
    p = data;
    EXPECT_EQ(0, GetUnsigned2Byte(&p, nullptr));
}

// Every reader starts at the first byte and ignores what it does not need: one byte gives 0, two
// give 0x000C = 12, and three give 12 x 10^-2. The shorter lengths below each fall one byte short
// of the type.
TEST(FieldReaders, SingleValuesFromByteStrings) {
    const uint8_t b[] = {0x00, 0x0C, 0xFE, 0x01};
    EXPECT_EQ(0, GenBinStrToByte(b, 4));
    EXPECT_EQ(12, GenBinStrToUint(b, 4));
    EXPECT_EQ(0x000CFE01u, GenBinStrToUlong(b, 4));
    EXPECT_EQ(0.12f, GenBinStrToSingle(b, 4));
    // Shorter strings than the value read as 0.
    EXPECT_EQ(0, GenBinStrToByte(b, 0));
    EXPECT_EQ(0, GenBinStrToUint(b, 1));
    EXPECT_EQ(0u, GenBinStrToUlong(b, 3));
    EXPECT_EQ(0.0f, GenBinStrToSingle(b, 2));
    EXPECT_EQ(0u, GenBinStrToUlong(nullptr, 4));
}

// Gives each test its own temporary directory and one file record in the closed state. Tests may
// leave the file open, because TearDown closes it before removing the directory, and closing a
// closed record succeeds.
class FileLayer : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/orvgen_fields_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
        std::memset(&file, 0, sizeof file);
        // Closed is -1. The zero left by memset would be a valid descriptor number.
        file.Handle = -1;
    }
    void TearDown() override {
        OvClose(&file, file.Path);
        fs::remove_all(dir);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    static std::vector<uint8_t> Pattern(size_t n) {
        std::vector<uint8_t> v(n);
        // Since 7 is odd, the values repeat only after 256 bytes, so data shifted by a few bytes
        // does not compare equal.
        for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 3);
        return v;
    }
    fs::path dir;
    OvFileRec file;
};

TEST_F(FileLayer, OpenModes) {
    const std::string path = Path("a.bin");
    // Append mode is refused before anything touches the disk, so no empty file is left behind.
    EXPECT_EQ(-1, OvOpen(&file, path.c_str(), "ab"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(-1, OvOpen(&file, path.c_str(), "rb"));  // missing
    EXPECT_EQ(-1, file.Handle);
    EXPECT_EQ(0, OvOpen(&file, path.c_str(), "wb+"));
    EXPECT_STREQ(path.c_str(), file.Path);
    EXPECT_GE(file.Handle, 0);
    EXPECT_EQ(0, OvClose(&file, file.Path));
    EXPECT_EQ(-1, file.Handle);
    EXPECT_EQ(0, OvClose(&file, file.Path));  // closed: nothing to do
    EXPECT_EQ(0, OvOpen(&file, path.c_str(), "rb+"));
    // A path that does not fit the record is refused before opening.
    const std::string longPath(OV_PATH_MAX + 10, 'x');
    OvFileRec other{};
    EXPECT_EQ(-1, OvOpen(&other, longPath.c_str(), "wb+"));
    // The record began zeroed, so the refusal itself must have set the handle to -1.
    EXPECT_EQ(-1, other.Handle);
}

TEST_F(FileLayer, ReadsInChunksUpToTheEnd) {
    const auto data = Pattern(20000);
    ASSERT_EQ(0, OvOpen(&file, Path("b.bin").c_str(), "wb+"));
    // Preset to a value that is not success, so the check for 0 proves that the call stores its
    // result.
    int16_t err = -1;
    EXPECT_EQ(20000, OvWriteBytes(&file, data.data(), 20000, &err));
    EXPECT_EQ(0, err);
    ASSERT_EQ(0, OvSeek(&file, 0, 0));
    std::vector<uint8_t> back(40000);
    err = -1;
    // A read that reaches the end is no error for OvReadBytes, which returns the number of bytes
    // it got. ReadBytes wants the full count and answers 2 for the same request.
    EXPECT_EQ(20000, OvReadBytes(&file, back.data(), 40000, &err));
    EXPECT_EQ(0, err);
    EXPECT_EQ(0, std::memcmp(data.data(), back.data(), 20000));
    ASSERT_EQ(0, OvSeek(&file, 0, 0));
    EXPECT_EQ(2, ReadBytes(&file, back.data(), 40000));
    ASSERT_EQ(0, OvSeek(&file, 0, 0));
    EXPECT_EQ(0, ReadBytes(&file, back.data(), 20000));
    EXPECT_EQ(-1, OvReadBytes(&file, back.data(), -5, &err));
    EXPECT_EQ(2, err);
}

TEST_F(FileLayer, BaseAndLengthAddressAnEmbeddedFile) {
    const auto data = Pattern(3000);
    ASSERT_EQ(0, OvOpen(&file, Path("c.bin").c_str(), "wb+"));
    ASSERT_EQ(0, WriteBytes(&file, data.data(), 3000));
    // From here positions are logical: OvSeek adds the base, so 10 goes to byte 1010 of the file,
    // and OvTell subtracts it again. OvSeekFile and OvTellFile work with the physical position.
    file.Base = 1000;
    ASSERT_EQ(0, OvSeek(&file, 10, 0));
    EXPECT_EQ(1010, OvTellFile(&file));
    EXPECT_EQ(10, OvTell(&file));
    int32_t v = 0;
    EXPECT_EQ(0, ReadOneByteInt(&file, &v));
    EXPECT_EQ(data[1010], v);
    // The low byte comes first here, the opposite of the big-endian field readers above.
    EXPECT_EQ(0, ReadTwoByteInt(&file, &v));  // first byte + 256 x second
    EXPECT_EQ(data[1011] + 256 * data[1012], v);
    file.Length = 500;
    // With a length set, the end is base + length = 1000 + 500 = 1500, and the 77 is ignored. With
    // length 0 the offset does count: 3000 - 100 = 2900.
    ASSERT_EQ(0, OvSeek(&file, 77, 2));  // the end of the logical file; offset not applied
    EXPECT_EQ(1500, OvTellFile(&file));
    file.Length = 0;
    ASSERT_EQ(0, OvSeek(&file, -100, 2));  // no length: the physical end
    EXPECT_EQ(2900, OvTellFile(&file));
    ASSERT_EQ(0, OvSeek(&file, 5, 1));
    EXPECT_EQ(2905, OvTellFile(&file));
    ASSERT_EQ(0, OvSeekFile(&file, 20, 0));  // absolute, ignores the base
    EXPECT_EQ(20, OvTellFile(&file));
    // Physical position 20 would be logical -980; positions before the base are reported as -1.
    EXPECT_EQ(-1, OvTell(&file));  // before the base
    EXPECT_EQ(-1, OvSeekFile(&file, 0, 3));
    // An empty path keeps the file open and goes back to the base.
    EXPECT_EQ(0, OvOpen(&file, "", "rb"));
    EXPECT_EQ(1000, OvTellFile(&file));
    EXPECT_EQ(0, ReadOneByteInt(&file, &v));
    EXPECT_EQ(data[1000], v);
}

// Reads fail with 2 and writes with 3, whether the file is closed, opened for reading only or at
// its end.
TEST_F(FileLayer, ErrorsAreReportedNotHidden) {
    // Moving to the base of a file that is not open is not a success.
    EXPECT_EQ(-1, OvOpen(&file, "", "rb"));
    EXPECT_EQ(-1, OvTell(&file));
    int32_t v = 0;
    EXPECT_EQ(2, ReadOneByteInt(&file, &v));
    EXPECT_EQ(3, WriteOneByteInt(&file, 1));

    const std::string path = Path("d.bin");
    // The temporary stream is destroyed at the end of this statement, so both bytes are in the
    // file before it is opened below.
    std::ofstream(path) << "xy";
    ASSERT_EQ(0, OvOpen(&file, path.c_str(), "rb"));
    EXPECT_EQ(3, WriteOneByteInt(&file, 0x41));  // read-only
    EXPECT_EQ(0, ReadTwoByteInt(&file, &v));
    EXPECT_EQ('x' + 256 * 'y', v);
    EXPECT_EQ(2, ReadOneByteInt(&file, &v));  // end of the file
}

TEST_F(FileLayer, DiskFullIsItsOwnError) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // On Linux a write to this device fails for lack of space. It must give code 10, apart from
    // the 3 of other failed writes.
    ASSERT_EQ(0, OvOpen(&file, "/dev/full", "rb+"));
    const auto data = Pattern(100);
    int16_t err = 0;
    EXPECT_EQ(-1, OvWriteBytes(&file, data.data(), 100, &err));
    EXPECT_EQ(10, err);
    EXPECT_EQ(10, WriteBytes(&file, data.data(), 100));
}

// Adds a reader that does not use the code under test. The streams are named by their own integer
// handles, so the inherited file record stays closed in these tests.
class ByteStream : public FileLayer {
protected:
    std::vector<uint8_t> FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(ByteStream, VariableLengthIntegersRoundTrip) {
    const std::string path = Path("s.bin");
    int32_t h = -1;
    int16_t err = -1;
    ASSERT_EQ(0, OvrCreate(path.c_str(), &h));
    EXPECT_EQ(0, OvrPutL(h, -1, 2, &err));
    EXPECT_EQ(0, OvrPutL(h, -256, 2, &err));
    EXPECT_EQ(0, OvrPutL(h, 300, 2, &err));
    const int32_t wide[] = {INT32_MIN, INT32_MAX, 0, 123456789, -123456789};
    for (int32_t v : wide) EXPECT_EQ(0, OvrPutL(h, v, 4, &err));
    EXPECT_EQ(0, OvrPutC(h, 0xAB, &err));
    EXPECT_EQ(0, err);
    // The stream is buffered, so it has to be closed before the file is read back and its size
    // checked.
    EXPECT_EQ(0, OvrClose(h));

    const auto bytes = FileBytes(path);
    // Three values of 2 bytes, five of 4 and one single byte: 6 + 20 + 1 = 27.
    ASSERT_EQ(27u, bytes.size());
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 6);
    // The high byte comes first. A negative v sets the top bit and stores -1 - v in the rest: -1
    // gives 80 00, -256 gives 80 FF. That form has room for INT32_MIN, whose plain magnitude would
    // not fit in 31 bits.
    EXPECT_EQ((std::vector<uint8_t>{0x80, 0x00, 0x80, 0xFF, 0x01, 0x2C}), head);

    ASSERT_EQ(0, OvrOpen(path.c_str(), &h));
    int32_t v = 0;
    EXPECT_EQ(0, OvrGetL(h, 2, &v, &err));
    EXPECT_EQ(-1, v);
    EXPECT_EQ(0, OvrGetL(h, 2, &v, &err));
    EXPECT_EQ(-256, v);
    EXPECT_EQ(0, OvrGetL(h, 2, &v, &err));
    EXPECT_EQ(300, v);
    for (int32_t w : wide) {
        EXPECT_EQ(0, OvrGetL(h, 4, &v, &err));
        EXPECT_EQ(w, v);
    }
    EXPECT_EQ(0xAB, OvrGetC(h, &err));
    EXPECT_EQ(-1, OvrGetC(h, &err));
    EXPECT_EQ(9, err);  // end of the stream's file
    EXPECT_EQ(-1, OvrGetL(h, 2, &v, &err));
    EXPECT_EQ(0, OvrClose(h));
}

TEST_F(ByteStream, MoreThanOneBufferFull) {
    const std::string path = Path("big.bin");
    // The length is odd, so a buffer of even size ends partly filled, and OvrClose has to write
    // that rest.
    const auto data = Pattern(70001);
    int32_t h = -1;
    int16_t err = 0;
    ASSERT_EQ(0, OvrCreate(path.c_str(), &h));
    for (uint8_t b : data) ASSERT_EQ(0, OvrPutC(h, b, &err));
    EXPECT_EQ(0, OvrClose(h));
    EXPECT_EQ(data, FileBytes(path));

    ASSERT_EQ(0, OvrOpen(path.c_str(), &h));
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(data[i], OvrGetC(h, &err)) << i;
    EXPECT_EQ(-1, OvrGetC(h, &err));
    EXPECT_EQ(0, OvrClose(h));
}

TEST_F(ByteStream, BadHandlesAndWidths) {
    // Preset to a plausible number, so the check for -1 shows that a failed open overwrites it.
    int32_t h = 5;
    EXPECT_EQ(13, OvrOpen(Path("missing.bin").c_str(), &h));
    EXPECT_EQ(-1, h);
    EXPECT_EQ(13, OvrCreate((dir / "no" / "such" / "x").string().c_str(), &h));
    EXPECT_EQ(-1, OvrClose(0));  // never closes standard input
    EXPECT_EQ(-1, OvrFlush(-1));
    int16_t err = 0;
    EXPECT_EQ(-1, OvrPutC(0, 1, &err));

    ASSERT_EQ(0, OvrCreate(Path("w.bin").c_str(), &h));
    EXPECT_EQ(-1, OvrPutL(h, 1, 5, &err));  // a 32-bit value has at most 4 bytes
    EXPECT_EQ(-1, OvrPutL(h, 1, 0, &err));
    EXPECT_EQ(-1, OvrGetC(h, &err));        // not a read stream
    // Flushing succeeds with nothing pending; the refused puts above left nothing to write.
    EXPECT_EQ(0, OvrFlush(h));
    EXPECT_EQ(0, OvrClose(h));
    ASSERT_EQ(0, OvrOpen(Path("w.bin").c_str(), &h));
    int32_t v = 0;
    EXPECT_EQ(-1, OvrGetL(h, 5, &v, &err));
    EXPECT_EQ(-1, OvrPutC(h, 1, &err));     // not a write stream
    EXPECT_EQ(0, OvrClose(h));
}

}  // namespace
