// Picture files are outside input: the header reader and the PCX reader must
// refuse any broken file without reading outside it, and a PCX they accept
// has the size the header reader reports, within the limit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "orvimg.h"
#include "fuzz_env.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixEnvironment("fuzz_picfile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "/f";
    if (!FuzzWriteFile(path, data, size)) abort();
    ImgFileInfoRec info{};
    if (ImgGetFileInfo(path.c_str(), &info) == ImgOk) {
        if (info.Width < 1 || info.Height < 1 || info.Width > IMG_MAX_SIDE || info.Height > IMG_MAX_SIDE) abort();
    }
    int16_t w = 0, h = 0;
    if (ImgPcxToMem(path.c_str(), &w, &h) == ImgOk) {
        if (info.Kind != ImgKindPcx || w != info.Width || h != info.Height) abort();
    }
    return 0;
}
