/*
 * Replaces a box's TextExtent function pointer with one that works out sizes from the two supplied
 * functions, and restores it on destruction. The replacement captures nothing, so it finds its
 * TestFont through gTestFont, which holds one live instance at a time.
 */
#include "metrics_fixture.h"

#include "platform/picturebox.h"

namespace rt {

namespace {
TestFont* gTestFont = nullptr;
}

TestFont::TestFont(PictureBox* b, std::function<int32_t(float)> charWidth, std::function<int32_t(float)> height)
    : box(b), cw(std::move(charWidth)), th(std::move(height)), original(b->Dc()->TextExtent) {
    gTestFont = this;
    box->Dc()->TextExtent = [](OrvDc*, const char*, int32_t length, int32_t* width, int32_t* height) {
        const float size = gTestFont->box->FontSize();
        *width = length * gTestFont->cw(size);
        *height = gTestFont->th(size);
    };
}

TestFont::~TestFont() {
    box->Dc()->TextExtent = original;
    gTestFont = nullptr;
}

int32_t TestFont::W(const std::string& text) const { return int32_t(text.size()) * cw(box->FontSize()); }
int32_t TestFont::H() const { return th(box->FontSize()); }

}  // namespace rt
