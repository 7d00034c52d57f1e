#include "decode/numtext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A C library locale with a decimal comma, as the GUI toolkit sets it from
// LANG on a German desktop: an installed one, or one built for the test
// when the system has the locale sources. The folder to remove in dir.
bool CommaLocale(std::string& dir) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (setlocale(LC_NUMERIC, name)) return true;
    char tmpl[] = "/tmp/orvlocXXXXXX";
    if (!mkdtemp(tmpl)) return false;
    dir = tmpl;
    const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    (void)std::system(cmd.c_str());  // warnings make it answer 1 even when the locale was written
    setenv("LOCPATH", dir.c_str(), 1);
    return setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

void CheckReader(const char* where) {
    SCOPED_TRACE(where);
    struct {
        const char* text;
        double value;
    } const cases[] = {
        {"119999,6", 119999.6}, {" 12.5 dB", 12.5}, {"-0,25x", -0.25}, {"+3", 3}, {"1e3", 1000},
        {"", 0},                {"abc", 0},         {"0x10", 0},       {"inf", 0}, {"+-5", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(StgLeadingNumber(c.text), c.value) << c.text;
}

TEST(StgLeadingNumber, ReadsTheSameUnderEveryLocale) {
    CheckReader("C locale");
    std::string dir;
    const bool comma = CommaLocale(dir);
    if (comma) CheckReader("decimal-comma locale");
    setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    if (!dir.empty()) std::filesystem::remove_all(dir);
    if (!comma) GTEST_SKIP() << "no decimal-comma locale on this system";
}

}  // namespace
