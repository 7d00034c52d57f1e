// Picture files opened with File > Open come from anywhere: a PNG, BMP, PCX
// or WMF file of any content must either show as one new screen window of
// the size the file's header gives, or be refused without a window left
// behind; closing the window gives back everything it held.
// Input: a selector byte (the kind opened as, modulo 4: BMP, PCX, PNG, WMF),
// then the file's bytes. Seeds: tests/fuzz/corpus/picwin.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_app.h"
#include "orvimg.h"
#include "platform/picturebox.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/screens.h"
#include "windows/images/imgfiles.h"
#include "windows/registry.h"

namespace {

std::string gDir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gDir = FuzzAppWithFolder("fuzz_picwin");
    WinInitReg();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const int16_t kKinds[4] = {kImgBmp, kImgPcx, kImgPng, kImgWmf};
    static const char* const kNames[4] = {"/in.bmp", "/in.pcx", "/in.png", "/in.wmf"};
    const int k = data[0] % 4;
    const std::string path = gDir + kNames[k];
    if (!FuzzWriteFile(path, data + 1, size - 1)) std::abort();
    const int16_t before = WinCount(kWinScreen);
    const bool shown = ImgFileLoad(path, kKinds[k]);
    const int16_t after = WinCount(kWinScreen);
    if (after != before + (shown ? 1 : 0)) std::abort();
    if (shown) {
        ImgFileInfoRec info{};
        if (ImgGetFileInfo(path.c_str(), &info) != 0) std::abort();
        const MfSc* form = ScFormOf(gLastWinId);
        if (!form || form->PbDefGraph->ScaleWidth() != info.Width || form->PbDefGraph->ScaleHeight() != info.Height)
            std::abort();
    }
    for (int16_t w = 1; w <= kWinMax; ++w)
        if (WinInUse(w)) {
            WinSetModified(false, w);
            WinClose(w);
        }
    if (WinCount(kWinScreen) != 0) std::abort();
    return 0;
}
