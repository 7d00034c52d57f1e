// Picture files are outside input: the header reader and the PCX reader must
// refuse any broken file without reading outside it, and a PCX they accept
// has the size the header reader reports, within the limit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "orvimg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One private folder for the run, in TMPDIR, removed when the run ends.
    static std::string dir, path;
    if (path.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/picfuzzXXXXXX";
        if (!mkdtemp(pattern.data())) abort();
        dir = pattern;
        path = dir + "/f";
        std::atexit([] {
            unlink(path.c_str());
            rmdir(dir.c_str());
        });
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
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
