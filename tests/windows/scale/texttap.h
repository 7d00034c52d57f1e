// Records the texts drawn on a picture box: its device context's text call
// is wrapped while the tap lives, and still draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvdc.h"

class PictureBox;

namespace sclt {

struct TextOutCall {
    int32_t x, y;
    std::string text;
};

class TextTap {
public:
    explicit TextTap(PictureBox* box);
    ~TextTap();
    TextTap(const TextTap&) = delete;
    TextTap& operator=(const TextTap&) = delete;
    std::vector<TextOutCall> calls;
    std::vector<std::string> Texts() const;

private:
    OrvDc* dc_;
    void (*orig_)(OrvDc*, int32_t, int32_t, const char*, int32_t);
};

// A Qt application for the tests that need widgets.
void NeedWidgets();

}  // namespace sclt
