/*
 * Puts Record in place of a device context's TextOut, where it stores the call in the living tap
 * and hands it on to the saved function. The callback has no argument for an object, so tap and
 * function sit in globals. A second tap must not start before the first is gone, and the box must
 * outlive its tap.
 */
#include "windows/scale/texttap.h"

#include <QApplication>
#include <cstdlib>

#include "platform/picturebox.h"

namespace sclt {

namespace {

TextTap* gTap = nullptr;
void (*gDraw)(OrvDc*, int32_t, int32_t, const char*, int32_t) = nullptr;

void Record(OrvDc* dc, int32_t x, int32_t y, const char* text, int32_t n) {
    if (gTap) gTap->calls.push_back({x, y, std::string(text, size_t(n))});
    if (gDraw) gDraw(dc, x, y, text, n);  // the tap only listens
}

}  // namespace

TextTap::TextTap(PictureBox* box) : dc_(box->Dc()), orig_(box->Dc()->TextOut) {
    gTap = this;
    gDraw = orig_;
    dc_->TextOut = &Record;
}

TextTap::~TextTap() {
    dc_->TextOut = orig_;
    gTap = nullptr;
    gDraw = nullptr;
}

std::vector<std::string> TextTap::Texts() const {
    std::vector<std::string> out;
    for (const TextOutCall& c : calls) out.push_back(c.text);
    return out;
}

void NeedWidgets() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps references to argc and argv, so both must outlive this function.
    static int argc = 1;
    static char name[] = "test_windows";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace sclt
