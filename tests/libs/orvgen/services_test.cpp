/*
 * Checks the number, bit and path helpers against tables of hand-picked cases, and the file
 * helpers against a real file on disk. The file tests share a fixture that gives each one a fresh
 * directory with one 11-byte file. Loading goes through a block handle: the block is filled and
 * unlocked, the file is read into it, and it is locked again for comparing.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <string>

#include "orvgen.h"

namespace {

TEST(GenMultiple, NearestMultipleHalvesAwayFromZero) {
    // 12.25 at step 0.5 is 24.5 steps, which rounds to 25 and gives 12.5. A step of 0 gives 0, and
    // a negative step flips the sign of the result.
    struct { double value, step, result; } cases[] = {
        {12.25, 0.5, 12.5}, {2.5, 1, 3}, {-2.5, 1, -3}, {2.4, 1, 2}, {5, 0, 0},
        {5, -1, -5},        {-5, -1, 5}, {-2.4, 1, -2}, {0.149, 0.1, 0.1}, {1e12 + 0.5, 1, 1e12 + 1},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(GenMultiple(c.value, c.step), c.result) << c.value << " " << c.step;
}

TEST(GenPower2GE, SmallestPowerOfTwoNotBelow) {
    // Negative input gives 0, and so does anything above 1 << 30, as the next power does not fit
    // an int32_t.
    struct { int32_t n, p; } cases[] = {{300, 512},         {1024, 1024},       {-1, 0},
                                        {0, 1},             {1, 1},             {2, 2},
                                        {3, 4},             {1 << 30, 1 << 30}, {(1 << 30) + 1, 0},
                                        {INT32_MAX, 0},     {INT32_MIN, 0}};
    for (auto& c : cases) EXPECT_EQ(GenPower2GE(c.n), c.p) << c.n;
}

TEST(SwapBits, ReversesTheBitOrder) {
    // 0x12 is 00010010, which reads backwards as 01001000, or 0x48.
    struct { uint8_t b; int32_t r; } cases[] = {{1, 128}, {0xF0, 0x0F}, {0, 0}, {0xFF, 0xFF}, {0x12, 0x48}};
    for (auto& c : cases) EXPECT_EQ(SwapBits(c.b), c.r) << int(c.b);
}

TEST(GenSplitPath, FourPartsAsNewStrings) {
    struct { const char* path; const char* dir; const char* name; const char* ext; } cases[] = {
        {"/home/u/data/Sweep1.ZQS", "/home/u/data/", "Sweep1", ".ZQS"},
        {"file", "", "file", ""},
        {"/dir.d/file", "/dir.d/", "file", ""},
        {"a.b.c", "", "a.b", ".c"},
        {"/x/.hidden", "/x/", "", ".hidden"},
        {"/x/name.", "/x/", "name", "."},
        {"/", "/", "", ""},
        {"", "", "", ""},
    };
    for (auto& c : cases) {
        // One output starts as an existing string and three as null, so both kinds of argument are
        // tried.
        OrvBstr drive = CtoBstr("old", nullptr, 0), dir = nullptr, name = nullptr, ext = nullptr;
        OrvBstr r = GenSplitPath(c.path, &drive, &dir, &name, &ext);
        EXPECT_EQ(r, ext) << "the result is the extension string itself";
        EXPECT_STREQ(drive, "") << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
        // The returned string is ext itself, so freeing r as well would free it twice.
        for (OrvBstr s : {drive, dir, name, ext}) GenBstrFree(s);
    }
    // A null path still yields an empty extension, and null outputs are skipped; without ext the
    // result is null.
    OrvBstr ext = nullptr;
    EXPECT_NE(GenSplitPath(nullptr, nullptr, nullptr, nullptr, &ext), nullptr);
    EXPECT_STREQ(ext, "");
    GenBstrFree(ext);
    EXPECT_EQ(GenSplitPath("/a/b.c", nullptr, nullptr, nullptr, nullptr), nullptr);
}

class ServiceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/orvgen_svc_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/data.bin";
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fputs("hello world", f);
        fclose(f);
    }
    void TearDown() override {
        // rmdir removes only an empty directory, so the file has to go first.
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
    std::string dir, path;
};

TEST_F(ServiceFiles, FileDateAndTimeIsTheLocalModificationTime) {
    tm when{};
    when.tm_year = 2024 - 1900;
    // Months count from 0, so 1 is February and the date is a leap day.
    when.tm_mon = 1;
    when.tm_mday = 29;
    when.tm_hour = 13;
    when.tm_min = 7;
    when.tm_sec = 42;
    // -1 lets mktime work out whether daylight saving applies.
    when.tm_isdst = -1;
    utimbuf times{mktime(&when), mktime(&when)};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
    int16_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    ASSERT_EQ(GenFileDateAndTime(path.c_str(), &y, &mo, &d, &h, &mi, &s), 0);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(mo, 2);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(mi, 7);
    EXPECT_EQ(s, 42);
    int16_t untouched = 99;
    EXPECT_EQ(GenFileDateAndTime((dir + "/missing").c_str(), &untouched, &untouched, &untouched,
                                 &untouched, &untouched, &untouched), -1);
    EXPECT_EQ(untouched, 99);
    EXPECT_EQ(GenFileDateAndTime(nullptr, &y, &mo, &d, &h, &mi, &s), -1);
}

TEST_F(ServiceFiles, LdFileReadsUpToTheBlockOrTheMaximum) {
    struct { int32_t blockCount; int32_t max; int16_t status; const char* content; } cases[] = {
        {16, 11, 0, "hello world"},
        {16, 5, 0, "hello"},
        {4, 100, 0, "hell"},              // the block bounds the read
        {16, 100, 3, "hello world"},      // the file is shorter than the block
        {16, 0, 0, ""},
        {16, -5, 0, ""},
    };
    for (auto& c : cases) {
        GenElems h = 0;
        ASSERT_EQ(GenElemsAlloc(&h, c.blockCount, 1, 0), 0);
        char* p = static_cast<char*>(GenElemsLock(&h));
        memset(p, '.', size_t(c.blockCount));
        GenElemsUnlock(&h);
        EXPECT_EQ(GenLdFile(h, path.c_str(), c.max), c.status) << c.blockCount << "/" << c.max;
        p = static_cast<char*>(GenElemsLock(&h));
        // The block holds no terminating zero, so the length comes from the expected text.
        EXPECT_EQ(std::string(p, strlen(c.content)), c.content);
        GenElemsUnlock(&h);
        GenElemsFree(&h);
    }
    GenElems h = 0;
    ASSERT_EQ(GenElemsAlloc(&h, 16, 1, 0), 0);
    EXPECT_EQ(GenLdFile(h, (dir + "/missing").c_str(), 16), 2);
    EXPECT_EQ(GenLdFile(h, nullptr, 16), 2);
    EXPECT_EQ(GenLdFile(0, path.c_str(), 16), 1);
    // The copy keeps the old handle value for the call after the free.
    GenElems freed = h;
    GenElemsFree(&h);
    EXPECT_EQ(GenLdFile(freed, path.c_str(), 16), 1);
}

}  // namespace
