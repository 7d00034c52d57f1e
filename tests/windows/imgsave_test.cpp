// Saving windows as pictures: only a written file clears the modified flag
// and renames a window opened from a file; a failed write shows its message,
// keeps the flag and leaves any old file as it was (also without the image
// library); the metafile's header; saving by extension.
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>

#include "frame/filesvc.h"
#include "platform/dynlib.h"
#include "platform/picturebox.h"
#include "screen_fixture.h"
#include "export/filesave.h"
#include "windows/images/imgfiles.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

uint16_t Le16(const std::string& s, size_t at) { return uint16_t(uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8)); }

}  // namespace

class ImgSaveTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        folder = dir + "/out/";
        fs::create_directories(folder);
    }
    std::string folder;
};

TEST_F(ImgSaveTest, OnlyAWrittenFileRenamesAndClearsTheWindow) {
    // A window opened from a file takes the saved file's name.
    const std::string source = folder + "source.wmf";
    {
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        PictureBox box;
        PbSetSize(&box, 30, 20);
        box.Image() = picture;
        ASSERT_TRUE(ImgPbSaveWmf(&box, source));
    }
    ASSERT_TRUE(ImgFileLoadWmf(source));
    const int16_t picture = gLastWinId;
    WinSetModified(true, picture);
    ASSERT_TRUE(ImgFileSavePng(folder + "renamed.png", picture));
    EXPECT_EQ(WinGetCaption(picture), "renamed.png");
    EXPECT_FALSE(WinIsModified(picture));

    // A screen from the instrument keeps its caption.
    const int16_t screen = OpenBareScreen("Span\t: 1 MHz");
    WinSetModified(true, screen);
    const std::string caption = WinGetCaption(screen);
    ASSERT_TRUE(ImgFileSaveBmp(folder + "screen.bmp", screen));
    EXPECT_EQ(WinGetCaption(screen), caption);
    EXPECT_FALSE(WinIsModified(screen));
    // Written through a temporary file that is gone afterwards.
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

TEST_F(ImgSaveTest, FailedWritesReportKeepTheFlagAndTheOldFile) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    ASSERT_NE(win, 0);
    const std::string notAFolder = folder + "plain.txt";
    std::ofstream(notAFolder) << "x";
    struct Case {
        const char* ext;
        bool (*save)(const std::string&, int16_t);
        const char* message;
    } cases[] = {
        {".png", ImgFileSavePng, "Error saving Graphics File (.PNG)."},
        {".pcx", ImgFileSavePcx, "Error saving Graphics File (.PCX)."},
        {".wmf", ImgFileSaveWmf, "Error saving Windows Metafile (.WMF)."},
        {".bmp", ImgFileSaveBmp, "Error writing to file "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        WinSetModified(true, win);
        Texts();
        EXPECT_FALSE(c.save(notAFolder + "/w" + c.ext, win));
        EXPECT_TRUE(WinIsModified(win));
        const std::vector<std::string> shown = Texts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind(c.message, 0), 0u) << shown[0];
    }

    // Without the image library PNG and PCX write nothing: the old file stays.
    const std::string old = folder + "old.png", oldPcx = folder + "old.pcx";
    std::ofstream(old) << "the old picture";
    std::ofstream(oldPcx) << "the old picture";
    const std::string programFolder = LibProgramFolder();
    const std::string empty = dir + "/nolib";
    fs::create_directories(empty);
    LibSetFolder(empty.c_str());
    Texts();
    const bool png = ImgFileSavePng(old, win), pcx = ImgFileSavePcx(oldPcx, win);
    LibSetFolder(programFolder.c_str());
    EXPECT_FALSE(png);
    EXPECT_FALSE(pcx);
    EXPECT_TRUE(WinIsModified(win));
    EXPECT_EQ(Slurp(old), "the old picture");
    EXPECT_EQ(Slurp(oldPcx), "the old picture");
    const std::vector<std::string> shown = Texts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "LIBORVIMG.SO  library not found.");
}

TEST_F(ImgSaveTest, MetafileHeaderAndSavingByExtension) {
    const int16_t win = OpenBareScreen();
    ASSERT_NE(win, 0);
    std::string path = folder + "screen.WmF";
    ASSERT_TRUE(FileSaveByExt(path, win, false, false, false));
    const std::string wmf = Slurp(path);
    ASSERT_GE(wmf.size(), 22u);
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A"));
    EXPECT_EQ(Le16(wmf, 10), Form(win)->PbGraph->width());
    EXPECT_EQ(Le16(wmf, 12), Form(win)->PbGraph->height());
    EXPECT_EQ(Le16(wmf, 14), 96);
    uint16_t sum = 0;
    for (size_t i = 0; i < 20; i += 2) sum ^= Le16(wmf, i);
    EXPECT_EQ(Le16(wmf, 20), sum);
    EXPECT_EQ(sum, Le16(wmf, 10) ^ Le16(wmf, 12) ^ 0x5771);

    for (const char* ext : {".bmp", ".PNG", ".Pcx"}) {
        path = folder + "screen" + ext;
        EXPECT_TRUE(FileSaveByExt(path, win, true, true, true)) << ext;
        EXPECT_TRUE(fs::exists(path)) << ext;
    }
    // Not a picture: a screen window is no window file (the writer fails and
    // the path comes back empty), anything else is no kind at all.
    Texts();
    path = folder + "screen.zqs";
    EXPECT_TRUE(FileSaveByExt(path, win, true, true, true));
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error saving ZQS file."});
    EXPECT_FALSE(fs::exists(folder + "screen.zqs"));
    path = folder + "screen.xyz";
    EXPECT_FALSE(FileSaveByExt(path, win, true, true, true));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Invalid file extension specified."});
    // A picture that cannot be written is not saved: the path comes back empty.
    path = folder + "none/screen.png";
    EXPECT_TRUE(FileSaveByExt(path, win, false, false, false));
    EXPECT_TRUE(path.empty());
}
