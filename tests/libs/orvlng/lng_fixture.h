// Helpers of the language library tests: owning strings out of the exports,
// and the text-list library built from lng_fixture_texts.txt.
#ifndef TESTS_LIBS_ORVLNG_LNG_FIXTURE_H
#define TESTS_LIBS_ORVLNG_LNG_FIXTURE_H

#include <cstdint>
#include <optional>
#include <string>

#include "orvabi.h"

// The bytes of a returned string, released through orvgen; nullopt for null.
std::optional<std::string> LngTake(OrvBstr s);

// The exports of the fixture library (same file name, own text list).
struct LngFixtureLib {
    OrvBstr (*GetStr)(int32_t, const char*);
    OrvBstr (*GetStr1Arg)(int32_t, const char*, const char*);
    OrvBstr (*GetStr2Arg)(int32_t, const char*, const char*, const char*);
    OrvBstr (*GetStr3Arg)(int32_t, const char*, const char*, const char*, const char*);
    OrvBstr (*GetStrArgs)(int32_t, const char*, const char*, const char*, const char*,
                          const char*, const char*, const char*, const char*, const char*,
                          const char*, const char*);
    int16_t (*GetCtrlSize)(int32_t, int32_t*, int32_t*, int32_t*, int32_t*);
};

// Loads bin/lngfixture/liborvlng.so beside the test; null when it is missing.
const LngFixtureLib* LngFixture();

#endif
