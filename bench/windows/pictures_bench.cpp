// Picture work that must feel immediate: saving a 792 x 560 window in each
// picture format (goal: under 50 ms each), drawing an instrument screen into
// a 672 x 496 box and recolouring a 792 x 560 picture (goal: under 5 ms
// each, so that resizing and recolouring keep up with the mouse).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "app/mfmain.h"
#include "frame/pbdraw.h"
#include "orvimg.h"
#include "platform/files.h"
#include "platform/picturebox.h"
#include "windows/forms/screens.h"
#include "windows/images/imgfiles.h"
#include "windows/registry.h"

namespace {

std::string gDir;
struct RemoveDir {
    ~RemoveDir() {
        std::error_code ec;
        if (!gDir.empty()) std::filesystem::remove_all(gDir, ec);
    }
} gRemoveDir;

// A main window and one 792 x 560 screen window holding a picture of a few
// colours (as a window's picture looks).
int16_t Window() {
    static int16_t win = 0;
    if (win) return win;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_windows";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
    gDir = (std::filesystem::temp_directory_path() / ("pictures_bench_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(gDir);
    FsOverrideFolders(gDir, gDir, gDir);
    MfMainCreate();
    gMfMain->resize(1200, 900);
    gMfMain->show();
    WinInitReg();
    WinPlaceRec place;
    WinFillPlace(place, kWinPlaceUnset, kWinPlaceUnset, 0, 0, 792, 560, 0, 0);
    bool reuse = false;
    win = ScWinGet(kWinOriginFile, place, reuse, 0);
    ScSetKind(win, kScPictureFile);
    PictureBox* def = static_cast<PictureBox*>(ScGetForm(win)->findChild<QWidget*>("PbDefGraph"));
    PbSetSize(def, 792, 560);
    def->SetBackColor(0x400000);
    for (int i = 0; i < 40; ++i) PbFillRect(def, {i * 19, 40 + i * 10, i * 19 + 12, 60 + i * 10}, 0x00FFFF);
    WinDrawNew(win);
    return win;
}

void Save(benchmark::State& state, bool (*save)(const std::string&, int16_t), const char* ext) {
    const int16_t win = Window();
    const std::string path = gDir + "/w" + ext;
    for (auto _ : state) benchmark::DoNotOptimize(save(path, win));
}

void BM_SaveBmp(benchmark::State& s) { Save(s, ImgFileSaveBmp, ".bmp"); }
void BM_SavePng(benchmark::State& s) { Save(s, ImgFileSavePng, ".png"); }
void BM_SavePcx(benchmark::State& s) { Save(s, ImgFileSavePcx, ".pcx"); }
void BM_SaveWmf(benchmark::State& s) { Save(s, ImgFileSaveWmf, ".wmf"); }

// A 320 x 240 instrument screen of the instrument's kind: a dark background,
// grid lines and a trace.
void BM_ScreenIntoBox(benchmark::State& state) {
    Window();
    std::vector<uint8_t> rle = {'Z', 'Q', 'X', 'R', 'L', 'E', '0', '1', 1, 64, 0, 240};
    for (char c : std::string("20260101120000")) rle.push_back(uint8_t(c));
    rle.insert(rle.end(), {0, 3, 0, 0, 128, 128, 128, 128, 255, 255, 0});
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; x += 40) rle.insert(rle.end(), {1, uint8_t(y % 25 ? 1 : 2), 39, 0});
    ScScreenRec rec{};
    ImgZqRleToOv(rle.data(), int32_t(rle.size()), &rec.Img[0].Data, &rec.Aux1, &rec.Img[0].Date);
    PictureBox box;
    PbSetSize(&box, 672, 496);
    for (auto _ : state) ImgOvToDC(box.Dc(), 8, 8, 656, 480, &rec, 0);
    GenElemsFree(&rec.Img[0].Data);
    GenElemsFree(&rec.Aux1);
}

void BM_RecolourPicture(benchmark::State& state) {
    const int16_t win = Window();
    PictureBox* def = static_cast<PictureBox*>(ScGetForm(win)->findChild<QWidget*>("PbDefGraph"));
    PictureBox copy;
    PbSetSize(&copy, 792, 560);
    PbCopyPicture(def, &copy, false);
    bool flip = false;
    for (auto _ : state) {
        ImgChangeColor(copy.Dc(), def->Dc(), 792, 560, 0x00FFFF, flip ? 0x00FFFF : 0x0000FF);
        flip = !flip;
    }
}

}  // namespace

BENCHMARK(BM_SaveBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePcx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWmf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenIntoBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolourPicture)->Unit(benchmark::kMillisecond);
