/*
 * Loads each library from 0 to LibCount - 1 and calls two of its exports, then checks that an
 * unknown export gives null.
 */
#include "platform/dynlib.h"

#include <gtest/gtest.h>

#include <cstring>

#include "orvabi.h"

TEST(DynLib, BindsEveryLibraryFromTheProgramFolder) {
    for (int i = 0; i < LibCount; ++i) {
        auto lib = static_cast<LibId>(i);
        ASSERT_NE(LibHandle(lib), nullptr) << LibFileName(lib) << ": " << LibLoadError(lib);
        auto load = reinterpret_cast<void (*)()>(LibResolve(lib, "VbLoad"));
        // ASSERT rather than EXPECT: the next line calls through this pointer, so a null has to
        // end the test here.
        ASSERT_NE(load, nullptr) << LibFileName(lib);
        load();
        auto version = reinterpret_cast<const char* (*)()>(LibResolve(lib, "OrvLibVersion"));
        ASSERT_NE(version, nullptr);
        EXPECT_GT(std::strlen(version()), 0u);
    }
}

TEST(DynLib, MissingExportResolvesToNull) {
    EXPECT_EQ(LibResolve(LibGen, "NoSuchExport"), nullptr);
}
