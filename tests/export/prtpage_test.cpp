// The page model of printing: stored settings, margins fitted to the paper,
// the stored layout, and the copies the printer dialogs edit.
#include <gtest/gtest.h>

#include <limits>

#include <QPrinter>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/frame_fixture.h"
#include "export/prtpage.h"
#include "export/prtprinter.h"
#include "export/prtsetup.h"
#include "frame/settings.h"
#include "platform/ini.h"
#include "platform/locale.h"

namespace {

// A printer of 8.5 x 11 in at 600 ppi with a quarter inch it cannot print
// on each side.
const PrtCapsRec kLetter{true, 600, 600, 5100, 6600, (8.5 - 0.5) * 25.4, (11 - 0.5) * 25.4};
const PrtCapsRec kNoDc{};

// Starts each test with no PDF printer and with kNoDc in force, so results don't depend on the
// printers of the machine. Tests that need a real geometry point gPrtCapsOverride at other caps.
class PrtPage : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        unsetenv("ORVISTA_PRINT_PDF");
        PrtPrinterReset();
        gPrtCapsOverride = &kNoDc;
    }
    void TearDown() override {
        gPrtCapsOverride = nullptr;
        PrtPrinterReset();
        LocClearOverride();
        FrameTest::TearDown();
    }
    std::string File(const std::string& text) {
        const std::string path = dir + "/print.ini";
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // file before the path is handed back.
        std::ofstream(path) << text;
        return path;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        // A missing or empty file gives an empty string here, not an error, so a failed write
        // shows up in the searches that follow.
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(PrtPage, AnEmptySectionGivesTheLeastMarginsBorderAndTenUnsetEntries) {
    // The caps come first because the default margins are computed during PrtIniRead: (8.5 - 8) /
    // 2 = 0.25 in across and (11 - 10.5) / 2 = 0.25 in down.
    gPrtCapsOverride = &kLetter;
    // Reading takes two steps: IniGetPrint loads the section from the file, then PrtIniRead moves
    // its values into the page globals.
    IniGetPrint(File(""));
    PrtIniRead();
    EXPECT_FLOAT_EQ(gPageLeft, 0.25f);
    EXPECT_FLOAT_EQ(gPageRight, 0.25f);
    EXPECT_FLOAT_EQ(gPageTop, 0.25f);
    EXPECT_FLOAT_EQ(gPageBottom, 0.25f);
    EXPECT_EQ(gPrtBorder, 1);
    EXPECT_EQ(gPrtTitle, 0);
    for (const PrtLayoutRec& e : gPrtLayouts) {
        EXPECT_EQ(e.Type, 0);
        EXPECT_TRUE(PrtRectIsUnset({e.Left, e.Top, e.Width, e.Height}));
        EXPECT_EQ(e.Title, 1);
        EXPECT_EQ(e.Border, 1);
        EXPECT_EQ(e.Order, 0);
    }
}

TEST_F(PrtPage, StoredValuesReadBackAndNonzeroFlagsAreWrittenAsOne) {
    IniGetPrint(File("[Print]\nPict3Left=-5\nPict3Type=2\nPict3Order=4\nPage Left=1.5\nTitle=1\n"));
    PrtIniRead();
    EXPECT_FLOAT_EQ(gPrtLayouts[3].Left, -1) << "a left below -1 reads as -1";
    EXPECT_EQ(gPrtLayouts[3].Type, 2);
    EXPECT_EQ(gPrtLayouts[3].Order, 4);
    EXPECT_FLOAT_EQ(gPageLeft, 1.5f);
    EXPECT_EQ(gPrtTitle, 1);
    // 5 and the -1 below are both nonzero but not 1, so the file shows whether flags are
    // normalised when written.
    gPrtLayouts[0].Title = 5;
    gPrtLayouts[0].Left = 0.5f;
    gPrvBw = -1;
    PrtIniWrite();
    const std::string out = dir + "/out.ini";
    IniPutPrint(out);
    // Written values may still be held in memory; without the flush, Read could see an old or
    // absent file.
    ASSERT_TRUE(PrfFlush(out));
    const std::string text = Read(out);
    EXPECT_NE(text.find("Pict0Title=1"), std::string::npos) << text;
    EXPECT_NE(text.find("BW=1"), std::string::npos);
    // Reading the written file back checks the full round trip, both for a value changed here and
    // for one that came from the first file.
    IniGetPrint(out);
    PrtIniRead();
    EXPECT_FLOAT_EQ(gPrtLayouts[0].Left, 0.5f);
    EXPECT_EQ(gPrtLayouts[3].Type, 2);
}

TEST_F(PrtPage, MarginsAreFittedToThePaper) {
    struct Case {
        const char* name;
        const PrtCapsRec* caps;
        float left, right, wantLeft, wantRight;
    };
    // Paper 3 in wide with a 1-inch minimum: 2 inches can never remain.
    const PrtCapsRec narrow{true, 100, 100, 300, 1100, 100 * 0 + 1 * 25.4, 9 * 25.4};
    // Margins are raised to the printer's minimum, then lowered in tenths until 2 inches of paper
    // remain. From 4 and 4 on 8.25 in, 3.2 would leave 1.85 and 3.1 leaves 2.05, so 3.1 stands.
    // With both beyond the paper the start is 8.25, and 3.05 leaves 2.15. On the narrow paper the
    // minimum of (3 - 1) / 2 = 1 inch ends the lowering first.
    const Case cases[] = {
        {"4 and 4 on 8.25 in paper", &kNoDc, 4, 4, 3.1f, 3.1f},
        {"below the printer's minimum", &kLetter, 0, 0.1f, 0.25f, 0.25f},
        {"narrow paper stops at the minimum", &narrow, 5, 5, 1.0f, 1.0f},
        {"room enough stays", &kLetter, 1, 2, 1, 2},
        // Beyond any paper: lowered in 0.1-inch steps from the paper's 8.25
        // until at least 2 inches remain.
        {"3000000 inches", &kNoDc, 3e6f, 1, 5.15f, 1},
        {"1e40 reads as infinite", &kNoDc, std::numeric_limits<float>::infinity(), 1, 5.15f, 1},
        {"both beyond the paper", &kNoDc, 3e38f, 3e38f, 3.05f, 3.05f},
        {"no number is the minimum", &kNoDc, std::numeric_limits<float>::quiet_NaN(), 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The caps change with each case and must be in place before the fit, which takes paper
        // size and least margins from them.
        gPrtCapsOverride = c.caps;
        gPageLeft = c.left;
        gPageRight = c.right;
        gPageTop = gPageBottom = 1;
        PrtFitMargins();
        // Tenths of an inch have no exact float value, so the results are compared with a small
        // tolerance.
        EXPECT_NEAR(gPageLeft, c.wantLeft, 1e-4);
        EXPECT_NEAR(gPageRight, c.wantRight, 1e-4);
    }
}

TEST_F(PrtPage, WithoutAPrinterTheGeometryFallsBack) {
    EXPECT_FLOAT_EQ(PrtPaperSize(true), 8.25f);
    EXPECT_FLOAT_EQ(PrtPaperSize(false), 11.7f);
    EXPECT_FLOAT_EQ(PrtPixelsPerInch(true), 150);
    EXPECT_FLOAT_EQ(PrtMinMargin(false), 1.0f);
    gPrtCapsOverride = &kLetter;
    // Paper size is pixels over resolution, 5100 / 600 = 8.5, and the default margin expected
    // below is a tenth of that width.
    EXPECT_FLOAT_EQ(PrtPaperSize(true), 8.5f);
    EXPECT_FLOAT_EQ(PrtDefaultMargin(), 0.85f);
    gPageLeft = gPageRight = gPageTop = gPageBottom = 1;
    // What the margins leave of the paper: 8.5 - 1 - 1 = 6.5 wide and 11 - 1 - 1 = 9 high.
    const PrtRectF r = PrtPrintableRect();
    EXPECT_FLOAT_EQ(r.Width, 6.5f);
    EXPECT_FLOAT_EQ(r.Height, 9.0f);
}

TEST_F(PrtPage, TheNthLayoutEntryOfAKind) {
    for (PrtLayoutRec& e : gPrtLayouts) e = PrtLayoutRec{};
    // The first value is the kind and the last the Order. Entries 1 and 7 are of kind 1, with
    // their Orders running against their places in the table.
    gPrtLayouts[1] = {1, 1, 1, 3, 2, 0, 1, 2};
    gPrtLayouts[4] = {2, 0.5f, 5, 4, 3, 1, 0, 0};
    gPrtLayouts[7] = {1, 4, 1, 3, 2, 1, 1, 1};
    EXPECT_EQ(PrtLayoutCount(1), 2);
    EXPECT_EQ(PrtLayoutCount(2), 1);
    PrtRectF rect;
    // 9 occurs in none of the entries, so an output that was not written can be recognised.
    int16_t border = 9, title = 9, order = 9, index = 9;
    // The number counts from 0 in table order, not by Order: number 1 is entry 7, although its
    // Order is the lower of the two.
    PrtGetLayout(1, 1, rect, border, title, order, index);
    EXPECT_EQ(index, 7);
    EXPECT_FLOAT_EQ(rect.Left, 4);
    EXPECT_EQ(order, 1);
    // Kind 1 has no third entry. The rectangle comes back unset, which is the caller's sign that
    // nothing was found.
    PrtGetLayout(1, 2, rect, border, title, order, index);
    EXPECT_TRUE(PrtRectIsUnset(rect));
    EXPECT_EQ(index, 7) << "the other outputs stay";
}

TEST_F(PrtPage, DialogLengthsFollowTheLocalesUnit) {
    LocSettingsRec loc = LocCurrent();
    loc.metric = true;
    LocSetOverride(loc);
    // Metric dialogs count hundredths of a millimetre, so 1 inch is 25.4 mm or 2540, and 1000 is
    // 10 mm or 0.3937 in. Otherwise the unit is a thousandth of an inch, and 1.25 in becomes 1250.
    EXPECT_EQ(PgInchToDlg(1), 2540);
    EXPECT_NEAR(PgDlgToInch(1000), 0.3937f, 1e-4);
    loc.metric = false;
    LocSetOverride(loc);
    EXPECT_EQ(PgInchToDlg(1.25f), 1250);
    EXPECT_FLOAT_EQ(PgDlgToInch(500), 0.5f);
}

TEST_F(PrtPage, PrinterNamesRecordOffsets) {
    const std::vector<uint8_t> r = PrtDevNamesBuild({"ABCDEFGHIJ", "0123456789abcdefghij", "usb"});
    ASSERT_EQ(r.size(), 108u);
    // The record opens with four 16-bit words, low byte first, that take up 8 bytes. The first
    // name starts at 8, and its 10 characters and end mark put the second at 19. That one's 20
    // characters and end mark put the third at 40.
    EXPECT_EQ(r[0] | r[1] << 8, 8);
    EXPECT_EQ(r[2] | r[3] << 8, 19);
    EXPECT_EQ(r[4] | r[5] << 8, 40);
    EXPECT_EQ(r[6] | r[7] << 8, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[19]), 20), "0123456789abcdefghij");
    EXPECT_EQ(r[39], 0);
    // The length of 4 is given explicitly so that the closing zero is compared too; a plain
    // literal would stop before it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[40]), 4), std::string("usb\0", 4));
    EXPECT_EQ(r[107], ' ');
}

TEST_F(PrtPage, TheDeviceModeCopyCarriesThePrinterAndComesBack) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setCopyCount(3);
    const PrtDevModeRec dm = PrtDevModeBuild(pdf);
    EXPECT_EQ(dm.dmSize, 148);
    EXPECT_EQ(dm.dmFields, 0x1F03u);
    // The name field is filled up with blanks, so the fourth character is a blank and not a zero.
    EXPECT_EQ(std::string(dm.dmDeviceName, 4), "PDF ");
    EXPECT_EQ(dm.dmPaperSize, 9) << "A4";
    EXPECT_EQ(dm.dmOrientation, 2);
    EXPECT_EQ(dm.dmCopies, 3);
    // A new printer starts in portrait with one copy, so landscape and three copies can come from
    // nowhere but the record.
    QPrinter other(QPrinter::HighResolution);
    other.setOutputFormat(QPrinter::PdfFormat);
    PrtApplyDevModeTo(other, dm);
    EXPECT_EQ(other.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(other.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(other.copyCount(), 3);
}

TEST_F(PrtPage, PrintingNeedsADefaultPrinterThatOpens) {
    LocSettingsRec loc = LocCurrent();
    loc.defaultPrinter = "";
    LocSetOverride(loc);
    EXPECT_FALSE(PrtCheckPrinter());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "No default printer.\n\nUse the system's printer settings to install and select a default printer.");
    // Cleared so that the next count of 1 covers the second check alone.
    seen.clear();
    // Now a default is named but can't be opened, which leads to a different message. This relies
    // on the machine having no printer of that name.
    loc.defaultPrinter = "Office";
    LocSetOverride(loc);
    EXPECT_FALSE(PrtCheckPrinter());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Error opening default printer.");
    seen.clear();
    setenv("ORVISTA_PRINT_PDF", (dir + "/out.pdf").c_str(), 1);
    PrtPrinterReset();
    // With kNoDc still in force, the paper size checked below would be the fallback 8.25 and say
    // nothing about the PDF printer.
    gPrtCapsOverride = nullptr;
    EXPECT_TRUE(PrtCheckPrinter()) << "the PDF printer counts as the default";
    EXPECT_TRUE(seen.empty());
    EXPECT_GT(PrtPaperSize(true), 1.0f);
    // TearDown does not remove the variable, so it is dropped here to keep later tests from
    // finding a PDF printer.
    unsetenv("ORVISTA_PRINT_PDF");
}
