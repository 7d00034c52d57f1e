/*
 * Checks the conversion between C strings and OrvBstr strings in both directions, in byte form
 * (last argument 0) and wide form (last argument 1). Strings from CtoBstr and CtoBstrLen go back
 * through GenBstrFree, those that BtoCstr allocates through CstrFree. A target argument hands over
 * ownership: the old string in it is released and the new one takes its place.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "orvgen.h"

namespace {

TEST(CtoBstr, CopiesTextAndReleasesTheTargetsOldString) {
    // The literal is split because C would otherwise be read as a further digit of the hex escape.
    OrvBstr s = CtoBstr("Level \xB0" "C", nullptr, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "Level \xB0" "C");
    OrvBstr target = s;
    // This call releases s through target, so s must not be used or freed afterwards; t is the one
    // string left to free.
    OrvBstr t = CtoBstr("", &target, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(target, t);
    EXPECT_STREQ(t, "");
    GenBstrFree(t);
    OrvBstr n = CtoBstr(nullptr, nullptr, 0);
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n, "");
    GenBstrFree(n);
}

TEST(CtoBstrLen, TakesExactlyLengthBytes) {
    const char data[] = {'a', 0, 'b', 'c', 'd'};
    OrvBstr s = CtoBstrLen(data, nullptr, 4, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s, 4), std::string("a\0bc", 4));
    // The terminating zero comes on top of the four requested bytes.
    EXPECT_EQ(s[4], 0);
    GenBstrFree(s);
    OrvBstr keep = CtoBstr("old", nullptr, 0);
    OrvBstr target = keep;
    EXPECT_EQ(CtoBstrLen(data, &target, -1, 0), nullptr);
    EXPECT_EQ(CtoBstrLen(nullptr, &target, 3, 0), nullptr);
    EXPECT_EQ(target, keep) << "a refused string leaves the target alone";
    EXPECT_STREQ(target, "old");
    GenBstrFree(target);
}

TEST(CtoBstr, WideHoldsUtf16OfWindows1252) {
    OrvBstr s = CtoBstr("A\x80\xB0\x9F", nullptr, 1);
    ASSERT_NE(s, nullptr);
    // 0x80 and 0x9F map to 0x20AC and 0x0178, while 0xB0 keeps its value.
    const uint16_t want[] = {'A', 0x20AC, 0x00B0, 0x0178, 0};
    EXPECT_EQ(memcmp(s, want, sizeof want), 0);
    // and back
    char* c = BtoCstr(s, nullptr, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c, "A\x80\xB0\x9F");
    CstrFree(c);
    GenBstrFree(s);
    OrvBstr e = CtoBstrLen("xyz", nullptr, 0, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e[0], 0);
    EXPECT_EQ(e[1], 0);
    GenBstrFree(e);
}

TEST(BtoCstr, ByteAndWideForms) {
    char* c = BtoCstr("", nullptr, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c[0], 0);
    CstrFree(c);
    char buf[16];
    // With a caller's buffer the result is that buffer, so there is nothing to free.
    EXPECT_EQ(BtoCstr("abc", buf, 0), buf);
    EXPECT_STREQ(buf, "abc");
    // a character outside the code page becomes '?', a surrogate pair one '?'
    const uint16_t wide[] = {'x', 0x4E2D, 0xD83D, 0xDE00, 'y', 0};
    EXPECT_EQ(BtoCstr(wide, buf, 1), buf);
    EXPECT_STREQ(buf, "x??y");
    // A string made here keeps its length, zero bytes included.
    OrvBstr made = CtoBstrLen("a\0b", nullptr, 3, 0);
    c = BtoCstr(made, nullptr, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(std::string(c, 4), std::string("a\0b\0", 4));
    CstrFree(c);
    GenBstrFree(made);
    c = BtoCstr(nullptr, nullptr, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c, "");
    CstrFree(c);
}

TEST(StringFree, IgnoresWhatThisLibraryDidNotHandOut) {
    GenBstrFree(nullptr);
    CstrFree(nullptr);
    char own[8] = "mine";
    GenBstrFree(own);
    CstrFree(own);
    EXPECT_STREQ(own, "mine");
    OrvBstr s = CtoBstr("x", nullptr, 0);
    GenBstrFree(s);
    GenBstrFree(s);  // released already: left alone
    char* c = BtoCstr("y", nullptr, 0);
    GenBstrFree(c);  // not an OrvBstr: left alone
    // The wrong release function above left c alive, so this call really frees it and the next one
    // is the repeat.
    CstrFree(c);
    CstrFree(c);
}

}  // namespace
