// Printing into a PDF through the test printer: windows fetched from the
// simulated instrument, pages by the stored layout, and what the pages carry
// (captions, descriptions, status rows, borders, colours) read back with the
// PDF tools.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/fmpreview.h"
#include "export/prtjob.h"
#include "export/prtpicts.h"
#include "export/prvdraw.h"
#include "frame/bracket.h"
#include "frame/descbox.h"
#include "platform/locale.h"
#include "print_fixture.h"
#include "sweepfill.h"
#include "platform/eventloop.h"
#include "windows/dialogs/fmwinsel.h"
#include "windows/registry.h"
#include "windows/screen_fixture.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "windows/wintitle.h"
#include "windows/winview.h"
#include "windows/winviewcmds.h"

namespace {

// Prints windows fetched from the simulated instrument into pages.pdf in the test's folder. The
// tests then look at that file with pdfinfo, pdftotext and pdftoppm, so those tools must be
// installed.
class PdfPrint : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // This reset removes the PDF variable and installs the caps of a machine without a
        // printer. The variable is therefore set, and the override cleared, after it; the other
        // way round the PDF printer would be lost again.
        PrintStateReset();
        pdf = dir + "/pages.pdf";
        setenv("ORVISTA_PRINT_PDF", pdf.c_str(), 1);
        gPrtCapsOverride = nullptr;
        PrtPrinterReset();
        ASSERT_NE(PrtPrinter(), nullptr);
        PrtPrinter()->setPageSize(QPageSize(QPageSize::Letter));
        // The margins stand at 1 inch from the reset and are fitted once the paper is Letter,
        // because the fit depends on the paper size.
        PrtFitMargins();
    }
    void TearDown() override {
        unsetenv("ORVISTA_PRINT_PDF");
        LocClearOverride();
        PrintStateReset();
        // PrintStateReset has just pointed the override at kNoPrinter again, so it is cleared once
        // more for the tests that follow.
        gPrtCapsOverride = nullptr;
        ScreenTest::TearDown();
    }
    // The words of a text with single blanks between them.
    static std::string Words(const std::string& text) {
        // Extraction reads by white space, so runs of blanks and line ends collapse: "a   b\n c"
        // becomes "a b c". Captions can then be found even where pdftotext -layout has padded
        // them.
        std::istringstream in(text);
        std::string word, out;
        while (in >> word) out += (out.empty() ? "" : " ") + word;
        return out;
    }
    // Page p of the PDF at that resolution.
    QImage Page(int p, int dpi) {
        const std::string base = dir + "/page" + std::to_string(p);
        // With -singlefile the tool adds no page number to the name, so the image is found at
        // base.png whatever the page count.
        ShellOutput("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(p) + " -l " + std::to_string(p) +
            " -singlefile -png " + pdf + " " + base);
        return QImage(QString::fromStdString(base + ".png")).convertToFormat(QImage::Format_RGB32);
    }
    // Three trace windows (the first with a description of two lines) and
    // the instrument's screen, every picture with its title bar.
    void OpenWindows() {
        Connect("png");
        screen = Fetch();
        ASSERT_NE(screen, 0);
        for (int k = 0; k < 3; ++k) {
            traces.push_back(OpenFromSim("analyzer"));
            ASSERT_NE(traces.back(), 0);
        }
        // The last one, printed alone on page 2, with a curve to see.
        GiveCurve(traces[2]);
        // Creation times set the order in which windows fill the pages: the screen first, then the
        // traces in the order of the vector. Times taken from the clock could be too close
        // together to tell apart.
        gWinReg[screen].Created = 46000;
        for (size_t k = 0; k < traces.size(); ++k) gWinReg[traces[k]].Created = 46001 + double(k);
        gWinDescr[traces[0]] = "First description line\r\nSecond description line";
        DescrSetText(traces[0]);
        WinShowDescr(true, traces[0]);
        WinShowStatus(true, screen);
        DoEvents();
        ASSERT_TRUE(WinGetViewDescr(traces[0]));
        ASSERT_TRUE(WinGetViewStatus(screen));
        gPrtTitle = 1;
        Layout({1, 1, 2});
    }
    // A curve to see in the window's first sweep.
    static void GiveCurve(int16_t win) {
        FillNoisySweep(WvWinGetFirstWv(win));
        // The sweep is filled behind the window's back, so the window must be redrawn before its
        // picture shows the curve.
        WinDrawNew(win);
    }
    static void Layout(const std::vector<int16_t>& kinds) {
        for (PrtLayoutRec& e : gPrtLayouts) e = PrtLayoutRec{};
        for (size_t k = 0; k < kinds.size(); ++k) gPrtLayouts[k].Type = kinds[k];
    }
    // Pixels of the first trace colour (yellow) inside r.
    static int Yellow(const QImage& img, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = img.pixel(x, y);
                // White paper also has high red and green, so the blue limit is what tells yellow
                // from it: (255, 255, 100) counts, (255, 255, 255) does not.
                if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 160) ++n;
            }
        return n;
    }
    // Pixels of any colour but grey inside r.
    static int Coloured(const QImage& img, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = img.pixel(x, y);
                // The tolerance of 40 lets slightly tinted greys pass: (120, 100, 100) is not
                // counted, (200, 150, 150) is.
                if (std::abs(qRed(c) - qGreen(c)) > 40 || std::abs(qGreen(c) - qBlue(c)) > 40) ++n;
            }
        return n;
    }
    // The picture rectangle of the last printed picture on a page image.
    static QRect OnPage(const PrtPixRect& r, int dpi) {
        // Picture rectangles are in printer pixels and start at the printable area's corner, not
        // the paper's, hence the scale and the added least margin. For example, at 600 printer
        // pixels per inch, a quarter inch margin and 100 dpi, a Left of 300 lands at 25 + 300 / 6
        // = 75.
        const double k = dpi / double(PrtPixelsPerInch(true));
        const double mx = PrtMinMargin(true) * dpi, my = PrtMinMargin(false) * dpi;
        return QRect(int(mx + r.Left * k), int(my + r.Top * k), int(r.Width * k), int(r.Height * k));
    }

    std::string pdf;
    int16_t screen = 0;
    std::vector<int16_t> traces;
};

}  // namespace

TEST_F(PdfPrint, ChosenWindowsFillPagesByTheLayout) {
    OpenWindows();
    // The answer is registered before the command is started, since the selection dialog appears
    // while PrtPrintCmd is running.
    Answer([](QDialog* d) {
        auto* sel = dynamic_cast<FmWinSel*>(d);
        ASSERT_NE(sel, nullptr);
        sel->BtAll->click();
        sel->BtOk->click();
    });
    PrtPrintCmd(0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string info = ShellOutput("pdfinfo " + pdf);
    // The layout has two places for traces and one for a screen. Page 1 takes the screen and two
    // traces, which leaves the third trace for page 2. The blanks in the searched text are
    // pdfinfo's own column padding.
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info << Texts().size();
    // Letter paper in points: 8.5 * 72 = 612 and 11 * 72 = 792.
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    // Searching backwards from position 0 can match at the start of the name and nowhere else, so
    // this is a test for the prefix ".pages.pdf".
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().rfind(".pages.pdf", 0), std::string::npos) << "no temporary file left";

    const std::string text = ShellOutput("pdftotext -layout " + pdf + " -");
    const std::string words = Words(text);
    for (int16_t w : {screen, traces[0], traces[1], traces[2]})
        EXPECT_NE(words.find(Words(WinGetCaption(w))), std::string::npos) << WinGetCaption(w) << "\n" << text;
    EXPECT_NE(text.find("First description line"), std::string::npos) << text;
    EXPECT_NE(text.find("Second description line"), std::string::npos);
    // The screen's status table: its head and the first field of each row.
    const QString status = ScFormOf(screen)->TbStatus->toPlainText();
    const QStringList rows = status.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(rows.isEmpty());
    // Columns are parted by tabs on the screen but by blanks in the extracted text, so a whole row
    // would not match. The part before the first tab is compared, and a row that starts with an
    // empty field is passed over.
    for (const QString& row : rows.mid(0, 3)) {
        const QString field = row.split('\t').front().trimmed();
        if (!field.isEmpty()) {
            EXPECT_NE(text.find(field.toStdString()), std::string::npos) << field.toStdString();
        }
    }
    EXPECT_NE(text.find("INSTRUMENT STATUS"), std::string::npos);

    // Page 2 holds the third trace alone: white margins, the trace's colour
    // inside its picture, and the double border along the blank title bar.
    ASSERT_EQ(gPrtPictCount, 1);
    const QImage page = Page(2, 100);
    ASSERT_FALSE(page.isNull());
    // gPrtPictRect describes the picture printed last, which is the one on page 2, so it must be
    // read before anything else is printed.
    const QRect pict = OnPage(gPrtPictRect, 100);
    for (int y = 0; y < page.height(); y += 3)
        for (int x = 0; x < pict.left() - 2; ++x) ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    // Two pixels are taken off each side to keep the border and its smoothed edge out of the
    // count.
    EXPECT_GT(Yellow(page, pict.adjusted(2, 2, -2, -2)), 5) << "the curve";

    // At 100 dpi the two border lines would run together. At 1200 dpi they are separate, but a
    // whole Letter page would be 10200 x 13200 pixels, so a strip one pixel wide and 14 high is
    // rendered instead.
    const int dpi = 1200;
    const QRect fine = OnPage(gPrtPictRect, dpi);
    // A tenth of the width in from the left keeps the strip away from the vertical border.
    const int x = fine.left() + fine.width() / 10;
    const std::string crop = dir + "/edge";
    // The strip starts 6 pixels above the picture, so row 6 is its top edge. Row 0 lies on the
    // bare margin and row 13 lies 7 pixels below the edge, past both lines.
    ShellOutput("pdftoppm -r 1200 -f 2 -l 2 -singlefile -png -x " + std::to_string(x) + " -y " +
        std::to_string(fine.top() - 6) + " -W 1 -H 14 " + pdf + " " + crop);
    const QImage edge = QImage(QString::fromStdString(crop + ".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(edge.height(), 14);
    int dark = 0;
    for (int y = 0; y < edge.height(); ++y) dark += qGray(edge.pixel(0, y)) < 128;
    EXPECT_EQ(qGray(edge.pixel(0, 0)), 255) << "white above the picture";
    EXPECT_EQ(qGray(edge.pixel(0, 13)), 255) << "white title bar below the border";
    EXPECT_EQ(dark, 2) << "two border lines";
}

TEST_F(PdfPrint, ForceBlackAndWhiteInThePreviewPrintsWithoutColour) {
    OpenWindows();
    WinSetActive(traces[1]);
    Layout({1});
    Answer([](QDialog* d) {
        auto* f = dynamic_cast<FmPreview*>(d);
        ASSERT_NE(f, nullptr);
        f->ChBw->click();
        // The rectangle is taken on either side of the print, because printing computes its own
        // geometry for the same picture table while the preview is still open.
        const PrtPixRect before = PrvRectOf(0);
        f->BtPrint->click();
        const PrtPixRect after = PrvRectOf(0);
        EXPECT_EQ(gPrtPictCount, 1);
        EXPECT_TRUE(before.Left == after.Left && before.Top == after.Top && before.Width == after.Width &&
                    before.Height == after.Height)
            << "the page stays where it was in the open preview";
        // The preview stays open after printing, so it has to be closed before PrvOpenCmd can
        // return and the PDF be examined.
        f->BtClose->click();
    });
    PrvOpenCmd();
    const std::string info = ShellOutput("pdfinfo " + pdf);
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    const QImage page = Page(1, 50);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(Coloured(page, page.rect()), 0);
    // A blank page would also have no coloured pixels, so this makes sure that something was drawn
    // in the middle of the picture.
    EXPECT_LT(qGray(page.pixel(OnPage(gPrtPictRect, 50).center())), 255) << "the picture is there";
}

TEST_F(PdfPrint, WithoutADefaultPrinterNothingIsPrinted) {
    // A PDF path in this variable counts as a default printer, so it has to go before the printer
    // is reset below.
    unsetenv("ORVISTA_PRINT_PDF");
    LocSettingsRec loc;
    loc.defaultPrinter = "";
    LocSetOverride(loc);
    PrtPrinterReset();
    WinSetActive(OpenTrace(Settings(0), Curve()));
    PrtPrintCmd(1);
    PrvOpenCmd();
    // One message from the print command and one from the preview command; neither gets as far as
    // a dialog of its own.
    ASSERT_EQ(seen.size(), 2u);
    for (const SeenDialog& d : seen) {
        EXPECT_EQ(d.name, "FmMsg");
        EXPECT_EQ(d.text, "No default printer.\n\nUse the system's printer settings to install and select a default printer.");
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

namespace {

// Prints trace windows made by PrintTest, with no simulated instrument, and calls PrtPrintJob
// directly, so no selection dialog or preview comes between.
class PdfPages : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        pdf = dir + "/pages.pdf";
        setenv("ORVISTA_PRINT_PDF", pdf.c_str(), 1);
        // PrintTest::SetUp leaves the printerless caps in force; they are lifted here so that the
        // page geometry comes from the PDF printer.
        gPrtCapsOverride = nullptr;
        PrtPrinterReset();
    }
    void TearDown() override {
        unsetenv("ORVISTA_PRINT_PDF");
        PrintTest::TearDown();
    }
    std::string pdf;
};

}  // namespace

TEST_F(PdfPages, ThePreviewPageSplitsByTheLayoutWithPageNumbersInTheStatus) {
    Layout({1, 1, 2});
    gPrtPictCount = 0;
    // Five traces on two trace places per page make pages of 2, 2 and 1. The screen place stays
    // empty, as there is no screen window to fill it.
    for (int k = 0; k < 5; ++k) {
        gPrtPicts[k] = PrtPictRec{};
        gPrtPicts[k].Win = Trace();
        ++gPrtPictCount;
    }
    PrtPrintJob(2);
    EXPECT_EQ(StatPanelText(1), " Printing page 3 of 3. Please wait ...");
    std::string info;
    if (FILE* p = popen(("pdfinfo " + pdf).c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) info.append(buf, n);
        pclose(p);
    }
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_EQ(gPrtPictCount, 1) << "the table holds the last page";

    // The job has refilled the table with its last page, so entry 0 is now the fifth trace.
    // Printing the active window makes a single page, and its status text carries no page number.
    WinSetActive(gPrtPicts[0].Win);
    PrtPrintJob(1);
    EXPECT_EQ(StatPanelText(1), " Printing. Please wait ...");
}

TEST_F(PdfPages, APdfThatCannotBeWrittenLeavesNothingAndSaysSo) {
    const std::string missing = dir + "/no such folder/pages.pdf";
    setenv("ORVISTA_PRINT_PDF", missing.c_str(), 1);
    // The reset makes the printer follow the new path rather than the one from SetUp.
    PrtPrinterReset();
    WinSetActive(Trace());
    PrtPrintJob(1);
    // Asserted rather than expected, because back() on an empty list is undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().text, "Error opening default printer.");
    EXPECT_FALSE(std::filesystem::exists(missing));
}
