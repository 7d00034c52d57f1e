// The exports: fetch, format, hand out through orvgen's string allocator.
#include <cstring>
#include <exception>
#include <string>

#include "lng_ctrlsize.h"
#include "lng_format.h"
#include "lng_text.h"
#include "orvgen.h"
#include "orvlng.h"

namespace {

// The length is passed along, so the text needs no terminating NUL here.
OrvBstr LngOut(const char* bytes, size_t length) {
    return CtoBstrLen(bytes, nullptr, static_cast<int32_t>(length), 0);
}

OrvBstr LngOutDefault(const char* deflt) {
    if (deflt == nullptr) return LngOut("", 0);
    return LngOut(deflt, std::strlen(deflt));
}

// No C++ exception may cross the library boundary; an allocation failure
// yields a null result, which callers treat like an empty text.
template <class F>
OrvBstr LngGuard(F&& body) {
    try {
        return body();
    } catch (const std::exception&) {
        return nullptr;
    }
}

OrvBstr LngGetFormatted(int32_t id, const char* deflt, const char* const* args, int count) {
    return LngGuard([&] {
        std::string text;
        // Without a text the default goes out as it is, with its "%s" slots unfilled and args
        // unused.
        if (!LngFetchText(id, text)) return LngOutDefault(deflt);
        const std::string out = LngFormat(text, args, count);
        return LngOut(out.data(), out.size());
    });
}

}  // namespace

OrvBstr LngGetStr(int32_t id, const char* deflt) {
    return LngGuard([&] {
        std::string text;
        if (!LngFetchText(id, text)) return LngOutDefault(deflt);
        return LngOut(text.data(), text.size());
    });
}

OrvBstr LngGetStr1Arg(int32_t id, const char* deflt, const char* arg1) {
    // The count passed below must match this array's length, as LngFormat gets a bare pointer. The
    // array lives on the stack and is needed only during the call.
    const char* args[] = {arg1};
    return LngGetFormatted(id, deflt, args, 1);
}

OrvBstr LngGetStr2Arg(int32_t id, const char* deflt, const char* arg1, const char* arg2) {
    const char* args[] = {arg1, arg2};
    return LngGetFormatted(id, deflt, args, 2);
}

OrvBstr LngGetStr3Arg(int32_t id, const char* deflt, const char* arg1, const char* arg2,
                      const char* arg3) {
    const char* args[] = {arg1, arg2, arg3};
    return LngGetFormatted(id, deflt, args, 3);
}

OrvBstr LngGetStrArgs(int32_t id, const char* deflt, const char* arg1, const char* arg2,
                      const char* arg3, const char* arg4, const char* arg5, const char* arg6,
                      const char* arg7, const char* arg8, const char* arg9, const char* arg10) {
    const char* args[] = {arg1, arg2, arg3, arg4, arg5, arg6, arg7, arg8, arg9, arg10};
    return LngGetFormatted(id, deflt, args, 10);
}

// Uses LngLoadText where the text exports use LngFetchText. An exception counts as a missing text:
// the result is 0 and the outputs stay untouched.
int16_t LngGetCtrlSize(int32_t id, int32_t* left, int32_t* top, int32_t* width, int32_t* height) {
    std::string text;
    try {
        if (!LngLoadText(id, text)) return 0;
    } catch (const std::exception&) {
        return 0;
    }
    // The order here decides which number goes where. The text "2,-1" sets left to 2 and top to
    // -1, leaves width and height alone and returns 2, so callers should give the outputs starting
    // values.
    int32_t* const out[4] = {left, top, width, height};
    return LngParseCorrections(text.c_str(), out);
}
