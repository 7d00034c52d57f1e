// A test font for the layout arithmetic of the text panels: while it lives,
// the box measures every character cw(size) pixels wide and every text
// th(size) pixels high, size being the box's current font size, so that
// positions can be worked out by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "orvdc.h"

class PictureBox;

namespace rt {

struct TestFont {
    TestFont(PictureBox* box, std::function<int32_t(float)> charWidth, std::function<int32_t(float)> height);
    ~TestFont();
    TestFont(const TestFont&) = delete;
    TestFont& operator=(const TestFont&) = delete;
    // Width of a text as the test font measures it now.
    int32_t W(const std::string& text) const;
    int32_t H() const;
    PictureBox* box;
    std::function<int32_t(float)> cw, th;
    void (*original)(OrvDc*, const char*, int32_t, int32_t*, int32_t*);
};

}  // namespace rt
