// Pictures saved from a trace window and from a screen window with its
// status panel, read back by other programs: Pillow and ImageMagick find
// the window's size and pixels in the BMP, PNG and PCX files; libwmf's
// wmf2svg turns the metafile into an SVG of the window's size whose bitmap
// (written beside it) has the window's pixels.
#include <QImage>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/mfmain.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "screen_fixture.h"
#include "windows/images/imgfiles.h"
#include "windows/winviewcmds.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The window's picture as it is saved, as raw red, green, blue rows.
std::string WindowRgb(int16_t win, int& w, int& h) {
    PictureBox box;
    WinPaintToPb(win, &box);
    const QImage rgb = box.Image().convertToFormat(QImage::Format_RGB888);
    w = rgb.width();
    h = rgb.height();
    std::string out;
    for (int y = 0; y < h; ++y) out.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), size_t(w) * 3);
    return out;
}

}  // namespace

class RealReaderTest : public ScreenTest {
protected:
    // Saves the window in the four kinds and has the other programs read
    // them back.
    void Check(int16_t win, const std::string& name) {
        const std::string folder = dir + "/" + name + "/";
        fs::create_directories(folder);
        int w = 0, h = 0;
        const std::string rgb = WindowRgb(win, w, h);
        ASSERT_GT(w, 0);
        std::ofstream(folder + "expected.rgb", std::ios::binary) << rgb;
        ASSERT_TRUE(ImgFileSaveBmp(folder + "w.bmp", win));
        ASSERT_TRUE(ImgFileSavePng(folder + "w.png", win));
        ASSERT_TRUE(ImgFileSavePcx(folder + "w.pcx", win));
        ASSERT_TRUE(ImgFileSaveWmf(folder + "w.wmf", win));
        const std::string size = "(" + std::to_string(w) + ", " + std::to_string(h) + ")";
        for (const char* ext : {"bmp", "png", "pcx"}) {
            SCOPED_TRACE(ext);
            const std::string file = folder + "w." + ext;
            EXPECT_TRUE(RunPillow("im = Image.open('" + file + "')\n"
                                  "assert im.size == " + size + ", im.size\n"
                                  "assert im.convert('RGB').tobytes() == open('" + folder + "expected.rgb', 'rb').read()\n"))
                << "Pillow reads " << file << " differently";
            const std::string out = folder + "im_" + ext + ".rgb";
            ASSERT_TRUE(RunConvert(file + " -depth 8 rgb:" + out));
            EXPECT_TRUE(Slurp(out) == rgb) << "ImageMagick reads " << file << " differently";
            ASSERT_EQ(RunShell("convert " + file + " -format '%w %h' info: > " + folder + "size.txt"), 0);
            EXPECT_EQ(Slurp(folder + "size.txt"), std::to_string(w) + " " + std::to_string(h));
        }
        // The metafile: our header, and what libwmf makes of it (without
        // its default limit of 768 x 512).
        const std::string wmf = Slurp(folder + "w.wmf");
        ASSERT_GE(wmf.size(), 22u);
        EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A"));
        EXPECT_EQ(uint8_t(wmf[14]), 96);
        ASSERT_EQ(RunShell("cd " + folder + " && wmf2svg --maxwidth=4096 --maxheight=4096 -o w.svg w.wmf 2>/dev/null"), 0) << "libwmf-bin";
        const std::string svg = Slurp(folder + "w.svg");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, std::regex("<svg width=\"(\\d+)\" height=\"(\\d+)\"")));
        EXPECT_EQ(std::stoi(m[1]), w);
        EXPECT_EQ(std::stoi(m[2]), h);
        ASSERT_TRUE(std::regex_search(svg, m, std::regex("xlink:href=\"([^\"]+)\"")));
        const std::string bitmap = folder + m[1].str();
        EXPECT_TRUE(RunPillow("im = Image.open('" + bitmap + "').convert('RGB')\n"
                              "assert im.size == " + size + ", im.size\n"
                              "assert im.tobytes() == open('" + folder + "expected.rgb', 'rb').read()\n"))
            << "the bitmap wmf2svg wrote differs";
    }
};

TEST_F(RealReaderTest, TraceWindowPicturesReadElsewhere) {
    const int16_t win = OpenFromSim("analyzer");
    ASSERT_NE(win, 0);
    Check(win, "trace");
}

TEST_F(RealReaderTest, ScreenWindowPicturesReadElsewhere) {
    Connect("png");
    const int16_t win = Fetch();
    ASSERT_NE(win, 0);
    WinShowStatus(true, win);
    DoEvents();
    Check(win, "screen");
}
