/*
 * Builds a repeatable page state for print and preview tests by writing straight into the globals
 * that the print code reads. SetUp puts that state in place after the window fixture has started;
 * Trace and Screen then open windows, Layout and LayoutRect fill the stored layout, and AddPict
 * and PreviewBox feed the preview. Layout clears the whole table, so it must come before
 * LayoutRect.
 */
#include "print_fixture.h"

#include "export/prtpicts.h"
#include "export/prvdraw.h"
#include "windows/screen_fixture.h"
#include "platform/eventloop.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/winview.h"

const PrtCapsRec kNoPrinter{};

void PrintStateReset() {
    unsetenv("ORVISTA_PRINT_PDF");
    PrtPrinterReset();
    gPrtCapsOverride = &kNoPrinter;
    gPageLeft = gPageTop = gPageRight = gPageBottom = 1;
    for (PrtLayoutRec& e : gPrtLayouts) e = PrtLayoutRec{};
    for (PrtPictRec& p : gPrtPicts) p = PrtPictRec{};
    gPrtPictCount = 0;
    gPrvCurrent = 0;
    gPrtBorder = 1;
    gPrtTitle = 0;
    gPrvBw = gPrtBw = 0;
    gPrvWidth = gPrvHeight = 0;
    gPrvMaximized = 0;
}

void PrintTest::SetUp() {
    WinTest::SetUp();
    PrintStateReset();
}

void PrintTest::TearDown() {
    // The global drops its pointer before the box is destroyed, so it never points at freed
    // memory.
    gPrvBox = nullptr;
    gPrvScale = 0;
    box.reset();
    gPrtCapsOverride = nullptr;
    PrtPrinterReset();
    gPrtBw = gPrvBw = 0;
    WinTest::TearDown();
}

namespace {
// Windows get creation times a second apart, so "oldest first" is certain.
double gNextCreated = 46000;
int16_t Aged(int16_t win) {
    if (win != 0) gWinReg[win].Created = (gNextCreated += 1.0 / 86400);
    return win;
}
}  // namespace

int16_t PrintTest::Trace(int width, int height) {
    const int16_t win = Aged(OpenTrace(Settings(0), Curve()));
    if (win == 0) return 0;
    gWinReg[win].ViewDescr = 0;
    MfWv* f = WvWinForm(win);
    // Equal minimum and maximum sizes keep the window's own layout from stretching the graph.
    f->PbGraph->setMinimumSize(width, height);
    f->PbGraph->setMaximumSize(width, height);
    f->PbGraph->resize(width, height);
    DoEvents();
    return win;
}

int16_t PrintTest::Screen(const QString& settings) { return Aged(OpenBareScreen(settings)); }

void PrintTest::Layout(const std::vector<int16_t>& kinds) {
    for (PrtLayoutRec& e : gPrtLayouts) e = PrtLayoutRec{};
    for (size_t k = 0; k < kinds.size() && k < size_t(kPrtPicts); ++k) gPrtLayouts[k].Type = kinds[k];
}

void PrintTest::AddPict(int16_t win) {
    const int16_t k = gPrtPictCount;
    gPrtPicts[k] = PrtPictRec{};
    gPrtPicts[k].Win = win;
    PrvAddPict(k);
}

void PrintTest::PreviewBox(int width) {
    box = std::make_unique<PictureBox>();
    const int height = int(width * PrtPaperSize(false) / PrtPaperSize(true));
    box->resize(width, height);
    box->SetInnerSize(width, height);
    gPrvBox = box.get();
    // With 8.25 in paper and a width of 300 this gives 300 * 15 / 8.25 / 1440, about 0.379; the
    // height above becomes 425.
    gPrvScale = float(width * 15) / PrtPaperSize(true) / 1440.0f;
}

void PrintTest::LayoutRect(int16_t k, const PrtRectF& r, int16_t order) {
    PrtLayoutRec& e = gPrtLayouts[k];
    e.Left = r.Left;
    e.Top = r.Top;
    e.Width = r.Width;
    e.Height = r.Height;
    e.Order = order;
}
