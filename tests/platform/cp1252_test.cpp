/*
 * Checks the Windows-1252 conversion both ways, over every byte except zero and with a character
 * the code page lacks.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsEveryByteAndMapsTheHighBlock) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Cp1252FromQ(Cp1252ToQ(all)), all);
    EXPECT_EQ(Cp1252ToQ("\x80\xB0\x9F"), QString::fromUtf8("\u20AC\u00B0\u0178"));
    // The literal is split after \xB0 because the C would otherwise be read as a further hex
    // digit.
    EXPECT_EQ(Cp1252FromQ(QString::fromUtf8("5 \u00B0C \u2122 \u4E2D")), "5 \xB0" "C \x99 ?");
}
