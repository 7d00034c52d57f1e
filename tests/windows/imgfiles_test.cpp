// Picture files opened as screen windows: BMP, PNG and PCX of every kind
// from Pillow and ImageMagick and a metafile written by hand with drawing
// records, with their size, title, date and pixels; the colour count that
// makes a picture recolourable; files refused with their message and no
// window; and the colour dialog that recolours from the untouched picture.
#include <QDialog>
#include <QPlainTextEdit>
#include <QColorDialog>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "export/fileopen.h"
#include "frame/msg.h"
#include "frame/settings.h"
#include "platform/picturebox.h"
#include "screen_fixture.h"
#include "windows/forms/fmsccolor.h"
#include "windows/images/imgfiles.h"

namespace fs = std::filesystem;

namespace {

// Red is in the lowest byte and blue in the highest, so yellow, which is red plus green, reads
// 0x00FFFF.
constexpr uint32_t kYellow = 0x00FFFF, kBlue = 0xFF0000, kRed = 0x0000FF, kWhite = 0xFFFFFF;

// A metafile by its records: placeable header, metafile header, records,
// end record.
struct Wmf {
    std::string records;
    // Number of object slots announced in the metafile header. It must cover every pen and brush
    // the records create.
    uint16_t objects = 0;
    // Low byte first, as metafiles store their words.
    void Put16(std::string& s, uint32_t v) const {
        s.push_back(char(v & 0xFF));
        s.push_back(char((v >> 8) & 0xFF));
    }
    // Appends one record. Its size counts 16-bit words: two for the size itself, one for the
    // function, then parameters and tail. A rectangle with four parameters has 3 + 4 = 7 words.
    // The tail needs an even number of bytes, or the size comes out too small.
    void Rec(uint16_t fn, std::initializer_list<int32_t> params, const std::string& tail = {}) {
        std::string r;
        const uint32_t words = uint32_t(3 + params.size() + tail.size() / 2);
        Put16(r, words & 0xFFFF);
        Put16(r, words >> 16);
        Put16(r, fn);
        // The mask keeps the low 16 bits, so negative coordinates go out in two's complement.
        for (int32_t p : params) Put16(r, uint32_t(p) & 0xFFFF);
        records += r + tail;
    }
    std::string File(int16_t w, int16_t h, bool placeable = true) {
        std::string s;
        if (placeable) {
            for (uint32_t v : {0xCDD7u, 0x9AC6u, 0u, 0u, 0u, uint32_t(w), uint32_t(h), 96u, 0u, 0u}) Put16(s, v);
            uint16_t sum = 0;
            // The checksum is the XOR of the ten header words before it. The casts to uint8_t keep
            // bytes above 0x7F from being sign-extended into the upper half.
            for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(uint8_t(s[i]) | (uint8_t(s[i + 1]) << 8));
            Put16(s, sum);
        }
        // Nine words of header, the records and three for the end record. The placeable header in
        // front is not counted.
        const uint32_t words = uint32_t(9 + records.size() / 2 + 3);
        for (uint32_t v : {1u, 9u, 0x300u, words & 0xFFFF, words >> 16, uint32_t(objects), 0u, 0u, 0u}) Put16(s, v);
        s += records;
        for (uint32_t v : {3u, 0u, 0u}) Put16(s, v);
        return s;
    }
};

// 60 x 40: a red rectangle with a blue frame, a blue line, a green
// triangle and a green ellipse with blue outlines, and a text.
std::string VectorWmf() {
    Wmf m;
    // Objects get their slots in order of creation: red brush 0, blue pen 1, green brush 2. The
    // select records refer to them by these numbers, so a new object in between would shift the
    // later ones.
    m.objects = 4;
    m.Rec(0x02FC, {0, int32_t(kRed & 0xFFFF), int32_t(kRed >> 16), 0});  // solid red brush
    m.Rec(0x012D, {0});
    m.Rec(0x02FA, {0, 1, 0, int32_t(kBlue & 0xFFFF), int32_t(kBlue >> 16)});  // blue pen
    m.Rec(0x012D, {1});
    m.Rec(0x041B, {30, 50, 10, 10});  // bottom, right, top, left
    m.Rec(0x0214, {35, 2});           // move to (2, 35)
    m.Rec(0x0213, {35, 58});          // line to (58, 35)
    m.Rec(0x02FC, {0, 0xFF00, 0, 0});  // solid green brush
    m.Rec(0x012D, {2});
    // A point count, then x and y pairs: (52, 2), (58, 2) and (55, 8).
    m.Rec(0x0324, {3, 52, 2, 58, 2, 55, 8});  // triangle
    m.Rec(0x0418, {9, 9, 1, 1});                // ellipse
    // Length, characters, y and x. The word 0x6948 is stored low byte first, so H (0x48) comes
    // before i (0x69).
    m.Rec(0x0521, {2, 0x6948 /* "Hi" */, 0, 0});
    return m.File(60, 40);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

class ImgFileTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        folder = dir + "/pictures/";
        fs::create_directories(folder);
    }
    // Opens a file through File > Open's dispatch; the new window or 0.
    int16_t Open(const std::string& name) {
        // Cleared first, so the number read below can't belong to a window opened earlier.
        gLastWinId = 0;
        bool first = true;
        const bool opened = FileOpenByExt(folder + name, first, false);
        const int16_t win = gLastWinId;
        // Success takes both a dispatch that reports the file as opened and a new window that
        // really is a screen window.
        return opened && WinGetKind(win) == kWinScreen ? win : 0;
    }
    std::string folder;
};

TEST_F(ImgFileTest, EveryKindOpensWithItsSizeTitleDateAndPixels) {
    // Yellow with a blue box and one red pixel: three colours.
    ASSERT_TRUE(RunPillow("d = '" + folder + "'\n"
                          "im = Image.new('RGB', (40, 30), (255, 255, 0))\n"
                          "ImageDraw.Draw(im).rectangle([5, 5, 14, 9], fill=(0, 0, 255))\n"
                          "im.putpixel((20, 20), (255, 0, 0))\n"
                          "im.save(d + 'p24.bmp'); im.convert('P').save(d + 'p8.bmp')\n"
                          "im.save(d + 'rgb.png'); im.save(d + 'p24.pcx'); im.convert('P').save(d + 'p8.pcx')\n"
                          "im.convert('1', dither=Image.Dither.NONE).save(d + 'p1.pcx')\n"
                          "a = im.convert('RGBA')\n"
                          "for x in range(30, 40):\n"
                          "    for y in range(0, 10): a.putpixel((x, y), (0, 0, 0, 0))\n"
                          "for x in range(0, 5):\n"
                          "    for y in range(25, 30): a.putpixel((x, y), (255, 255, 0, 128))\n"
                          "a.save(d + 'alpha.png')\n"))
        << "python3-pil is missing (scripts/setup installs it)";
    // Both conversions start from the p24.bmp that Pillow has just written, so they have to come
    // after it.
    ASSERT_TRUE(RunConvert(folder + "p24.bmp -type Palette BMP3:" + folder + "im8.bmp"));
    // The type is forced because a picture of just three colours might otherwise be stored with a
    // palette.
    ASSERT_TRUE(RunConvert(folder + "p24.bmp -type TrueColor " + folder + "im24.pcx"));
    WriteFile(folder + "vector.wmf", VectorWmf());

    // Some expected colours are computed. In alpha.png, yellow at alpha 128 over white keeps red
    // and green at 255 while blue becomes 255 - 128 = 127, hence 0x7FFFFF. In p1.pcx, without
    // dithering, bright yellow turns white and dark blue black. The points of the metafile fall on
    // the frame, the line, the fills, the ellipse's top outline and the bare background.
    struct Case {
        const char* name;
        int w, h;
        std::vector<std::tuple<int, int, uint32_t>> pixels;
    } cases[] = {
        {"p24.bmp", 40, 30, {{0, 0, kYellow}, {6, 6, kBlue}, {20, 20, kRed}}},
        {"p8.bmp", 40, 30, {{0, 0, kYellow}, {6, 6, kBlue}, {20, 20, kRed}}},
        {"im8.bmp", 40, 30, {{0, 0, kYellow}, {6, 6, kBlue}, {20, 20, kRed}}},
        {"rgb.png", 40, 30, {{0, 0, kYellow}, {6, 6, kBlue}, {20, 20, kRed}}},
        // Transparent over the window's background (white), half over it.
        {"alpha.png", 40, 30, {{35, 5, kWhite}, {2, 27, 0x7FFFFF}, {6, 6, kBlue}}},
        {"p24.pcx", 40, 30, {{0, 0, kYellow}, {6, 6, kBlue}, {20, 20, kRed}}},
        {"im24.pcx", 40, 30, {{0, 0, kYellow}, {6, 6, kBlue}, {20, 20, kRed}}},
        {"p8.pcx", 40, 30, {{0, 0, kYellow}, {6, 6, kBlue}, {20, 20, kRed}}},
        {"p1.pcx", 40, 30, {{0, 0, kWhite}, {6, 6, 0}}},
        {"vector.wmf", 60, 40, {{20, 20, kRed}, {10, 20, kBlue}, {30, 35, kBlue}, {55, 5, 0x00FF00}, {5, 5, 0x00FF00}, {5, 1, kBlue}, {0, 39, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file time is set before opening, because the window's date is compared with it
        // below.
        const double when = SetFileTime(folder + c.name, 2024, 5, 6, 7, 8, 9);
        const int16_t win = Open(c.name);
        ASSERT_NE(win, 0);
        EXPECT_TRUE(ScIsPicture(win));
        EXPECT_EQ(gWinReg[win].Origin, kWinOriginFile);
        // This box is checked for the picture in its own size, independent of the size of the
        // window.
        const QImage& pic = Form(win)->PbDefGraph->Image();
        EXPECT_EQ(pic.width(), c.w);
        EXPECT_EQ(pic.height(), c.h);
        EXPECT_EQ(WinGetCaption(win), c.name);
        EXPECT_NEAR(ScGetDate(win), when, 1e-6);
        for (const auto& [x, y, colour] : c.pixels) EXPECT_EQ(PixelAt(pic, x, y), colour) << x << "," << y;
    }
}

TEST_F(ImgFileTest, TwoOrThreeColoursMakeAPictureChangeable) {
    ASSERT_TRUE(RunPillow("d = '" + folder + "'\n"
                          "im = Image.new('RGB', (40, 30), (255, 255, 0))\n"
                          "ImageDraw.Draw(im).rectangle([5, 5, 14, 9], fill=(0, 0, 255))\n"
                          "im.putpixel((20, 20), (255, 0, 0))\n"
                          "im.save(d + 'three.png')\n"
                          "im.convert('1', dither=Image.Dither.NONE).save(d + 'two.png')\n"
                          "g = Image.new('RGB', (40, 30))\n"
                          "for x in range(40):\n"
                          "    for y in range(30): g.putpixel((x, y), (x * 6, y * 8, 0))\n"
                          "g.save(d + 'many.png')\n"));
    const int16_t three = Open("three.png");
    ASSERT_NE(three, 0);
    // A reference, so the checks after the redraw see the changed record and not a copy of the
    // earlier one.
    const ScScreenRec& r = Rec(three);
    EXPECT_EQ(r.ColsChangeable, -1);
    EXPECT_EQ(uint32_t(r.ColBg), kYellow);
    // With the usual luma weights yellow is about 226, red 76 and blue 29. Blue is 197 away from
    // the background and red only 150, so blue becomes the foreground and red the middle colour.
    EXPECT_EQ(uint32_t(r.ColFg), kBlue);  // furthest from yellow in brightness
    EXPECT_EQ(uint32_t(r.ColMg), kRed);
    EXPECT_EQ(r.ColTx, r.ColFg);
    // Drawing a picture window sets the record and the defaults to white on
    // black (the panel and the description use them).
    WinRedraw(three, false);
    EXPECT_EQ(uint32_t(r.ColBg), kWhite);
    EXPECT_EQ(r.ColFg, 0);
    EXPECT_EQ(r.ColTx, 0);
    EXPECT_EQ(gIniScreen.colBg, int32_t(kWhite));

    const int16_t two = Open("two.png");
    ASSERT_NE(two, 0);
    EXPECT_EQ(Rec(two).ColsChangeable, -1);
    // Two colours fill background and foreground, and -1 marks the middle colour as absent.
    EXPECT_EQ(Rec(two).ColMg, -1);

    // Red steps by 6 per column and green by 8 per row, so all 1200 pixels differ in colour.
    const int16_t many = Open("many.png");
    ASSERT_NE(many, 0);
    EXPECT_EQ(Rec(many).ColsChangeable, 0);
    WinSetActive(many);
    // The result is dropped on purpose: this empties the collected messages, so the next call
    // returns just what the dialog call shows.
    Texts();
    ScColorDlg();
    const std::vector<std::string> shown = Texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Not possible to change colors of this Image.");
}

TEST_F(ImgFileTest, UnreadableFilesGiveTheirMessageAndNoWindow) {
    ASSERT_TRUE(RunPillow("im = Image.new('RGB', (40, 30), (255, 255, 0))\n"
                          "im.save('" + folder + "good.bmp')\n"));
    std::ifstream in(folder + "good.bmp", std::ios::binary);
    const std::string bmp((std::istreambuf_iterator<char>(in)), {});
    // A row of 40 pixels takes 120 bytes, so the missing 40 bytes are a third of the last row
    // stored. The headers still announce the full picture.
    WriteFile(folder + "cut.bmp", bmp.substr(0, bmp.size() - 40));
    const std::string wmf = VectorWmf();
    // The text record has 7 words and the end record 3, together 20 bytes. The cut therefore falls
    // exactly between two records, and the file can't be told broken by a torn record.
    WriteFile(folder + "cut.wmf", wmf.substr(0, wmf.size() - 20));
    // Header and size intact, a record running past the header's end.
    std::string longRecord = wmf;
    // Behind 22 bytes of placeable header and 18 of metafile header comes the size of the first
    // record. It grows from 7 to 127 words, while the whole metafile has just 87.
    longRecord[22 + 18] = char(0x7F);
    WriteFile(folder + "long.wmf", longRecord);
    // A correct PNG signature with no chunks behind it, so looking at the first bytes alone would
    // accept the file.
    WriteFile(folder + "fake.png", "\x89PNG\r\n\x1a\nnot a picture at all");
    // Header whole, picture rows cut off or announced far beyond the file.
    ASSERT_TRUE(RunPillow("im = Image.new('RGB', (40, 30), (255, 255, 0))\n"
                          "im.save('" + folder + "good.png')\n"));
    std::ifstream pin(folder + "good.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(pin)), {});
    // The closing IEND chunk takes 12 of these 30 bytes. The other 18 come off the chunk before
    // it.
    WriteFile(folder + "cut.png", png.substr(0, png.size() - 30));
    // Signature 8 bytes, IHDR 25: the next chunk's length.
    std::string huge = png;
    // PNG lengths are stored high byte first, so this announces almost 2 GB in a file of a few
    // hundred bytes at most.
    huge.replace(33, 4, "\x7F\xFF\xFF\xF0");
    WriteFile(folder + "huge.png", huge);
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"cut.bmp", "Error loading Graphics File (.BMP)."},
        {"cut.wmf", "Error loading Windows Metafile (.WMF)."},
        {"long.wmf", "Error loading Windows Metafile (.WMF)."},
        {"fake.png", "Error loading Graphics File (.PNG)."},
        {"cut.png", "Error loading Graphics File (.PNG)."},
        {"huge.png", "Error loading Graphics File (.PNG)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texts();
        EXPECT_EQ(Open(c.name), 0);
        // The count covers every screen window, so one left behind by a failed load is noticed
        // even though Open returned 0.
        EXPECT_EQ(WinCount(kWinScreen), 0);
        const std::vector<std::string> shown = Texts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.message);
    }
}

TEST_F(ImgFileTest, ColourDialogRecoloursFromTheUntouchedPicture) {
    ASSERT_TRUE(RunPillow("im = Image.new('RGB', (40, 30), (255, 255, 0))\n"
                          "ImageDraw.Draw(im).rectangle([5, 5, 14, 9], fill=(0, 0, 255))\n"
                          "im.putpixel((20, 20), (255, 0, 0))\n"
                          "im.save('" + folder + "three.png')\n"));
    const int16_t win = Open("three.png");
    ASSERT_NE(win, 0);
    // A resize redraws the window before the dialog opens.
    WinResize(win);
    // Copied after the resize, so that it shows the picture as the dialog finds it.
    const QImage original = Form(win)->PbDefGraph->Image().copy();
    WinSetActive(win);
    // Prepares the answer for the next colour dialog. It has to be called before ChooseColor,
    // which opens that dialog and returns only once it is closed.
    auto pick = [this](QColor c) {
        Answer([c](QDialog* d) {
            auto* dlg = qobject_cast<QColorDialog*>(d);
            ASSERT_NE(dlg, nullptr);
            dlg->setCurrentColor(c);
            dlg->accept();
        });
    };
    bool rowsOk = false;
    QImage changed, restored;
    Answer([&](QDialog* d) {
        auto* f = dynamic_cast<FmScColor*>(d);
        ASSERT_NE(f, nullptr);
        // Three colours give three rows, so the fourth button has to stay hidden.
        rowsOk = f->BtColor[0]->isVisibleTo(f) && f->BtColor[1]->isVisibleTo(f) && f->BtColor[2]->isVisibleTo(f) &&
                 !f->BtColor[3]->isVisibleTo(f);
        pick(QColor(0, 255, 0));  // a new foreground
        f->ChooseColor(2);
        changed = Form(win)->PbDefGraph->Image().copy();
        // Going to green and back to blue must give the first picture exactly, which shows that a
        // second change doesn't build on the result of the first.
        pick(QColor(0, 0, 255));  // and the old one again
        f->ChooseColor(2);
        restored = Form(win)->PbDefGraph->Image().copy();
        f->BtClose->click();
    });
    ScColorDlg();
    EXPECT_TRUE(rowsOk);
    EXPECT_EQ(PixelAt(changed, 6, 6), 0x00FF00u);
    // The background keeps its colour when only the foreground is changed.
    EXPECT_EQ(PixelAt(changed, 0, 0), kYellow);
    EXPECT_EQ(restored, original);
    // The displayed image must still match its box in size after recolouring, although the picture
    // itself is just 40 x 30.
    EXPECT_EQ(Form(win)->PbGraph->Image().size(), Form(win)->PbGraph->size());

    // Cancel after changing all three rows: picture and colours as opened.
    Answer([&](QDialog* d) {
        auto* f = dynamic_cast<FmScColor*>(d);
        ASSERT_NE(f, nullptr);
        // Three new colours, all different from each other and from the old ones, so a row that
        // Cancel failed to take back would show in the picture.
        const QColor to[3] = {QColor(10, 10, 10), QColor(20, 20, 20), QColor(30, 30, 30)};
        for (int16_t i = 0; i < 3; ++i) {
            pick(to[i]);
            f->ChooseColor(i);
        }
        f->BtCancel->click();
    });
    ScColorDlg();
    // Cancel has to undo all three changes at once, in the pixels and in the colours kept in the
    // record.
    EXPECT_EQ(Form(win)->PbDefGraph->Image(), original);
    EXPECT_EQ(uint32_t(Rec(win).ColBg), kYellow);
    EXPECT_EQ(uint32_t(Rec(win).ColFg), kBlue);
}
