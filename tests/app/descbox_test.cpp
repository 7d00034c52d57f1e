/*
 * Checks the description box below a window's graph: its ten-line limit, its height and font, and
 * the way showing or hiding it resizes the form. The code under test reaches windows through the
 * gDescrWin hooks, which Install points at one FakeWindow with number 7. A test sets fields of
 * that window, calls a Descr function, and reads the widgets or fields back. The hooks use the
 * global gWin, so it has to be set before the first call and the hooks cleared before the window
 * is destroyed.
 */
#include "frame/descbox.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QPlainTextEdit>

#include "frame_fixture.h"
#include "platform/qimage_dc.h"

namespace {

// One window form as the registry would hand it over.
struct FakeWindow {
    // The form has to be declared first: members are initialised in this order, and the widgets
    // below take it as their parent, which also deletes them.
    QWidget form;
    QWidget* graph = new QWidget(&form);
    QPlainTextEdit* box = new QPlainTextEdit(&form);
    QFrame* line = new QFrame(&form);
    int16_t kind = 1;
    bool view = true;
    int16_t length = 90;
    int16_t state = 0;
    bool modified = false;
    bool resizing = false;
    int setModifiedCalls = 0;
    int status = 0;
};
FakeWindow* gWin = nullptr;  // window number 7
constexpr int16_t kWin = 7;
void (*gOnSetModified)() = nullptr;

void Install() {
    gDescrWin.form = [](int16_t w) {
        // Any other number, or a call after the window is gone, gets an empty record instead of a
        // null access.
        if (w != kWin || !gWin) return DescrFormRec{};
        return DescrFormRec{&gWin->form, gWin->graph, gWin->box, gWin->line};
    };
    gDescrWin.kind = [](int16_t) { return gWin->kind; };
    gDescrWin.viewDescr = [](int16_t) { return gWin->view; };
    gDescrWin.lineLength = [](int16_t) { return gWin->length; };
    gDescrWin.state = [](int16_t) { return gWin->state; };
    gDescrWin.isModified = [](int16_t) { return gWin->modified; };
    gDescrWin.setModified = [](bool f, int16_t) {
        gWin->modified = f;
        ++gWin->setModifiedCalls;
        // This lets a test run code in the middle of a show, at the point where the window is
        // marked as modified.
        if (gOnSetModified) gOnSetModified();
    };
    gDescrWin.getResizing = [](int16_t) { return gWin->resizing; };
    gDescrWin.setResizing = [](bool f, int16_t) { gWin->resizing = f; };
    gDescrWin.statusHeight = [](int16_t) { return int32_t(gWin->status); };
    gDescrWin.backColor = [](int16_t) { return uint32_t(0x102030); };
    gDescrWin.textColor = [](int16_t) { return uint32_t(0x00FFFF); };
}

class Descr : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        win = std::make_unique<FakeWindow>();
        gWin = win.get();
        Install();
        win->form.resize(700, 300);
        win->graph->setGeometry(0, 0, 700, 250);
        win->box->hide();
        win->line->hide();
        win->form.show();
    }
    void TearDown() override {
        // The hooks go first because they dereference gWin; the window is freed after nothing
        // refers to it any more.
        gDescrWin = {};
        gWin = nullptr;
        gOnSetModified = nullptr;
        win.reset();
        FrameTest::TearDown();
    }
    int LineHeight() const { return QFontMetrics(win->form.font()).height(); }
    std::unique_ptr<FakeWindow> win;
};

// Builds n lines of one repeated letter each, so a cut at the wrong line shows in the text. The
// last line gets a break just when finalBreak is set.
std::string Lines(int n, int chars, bool finalBreak) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += std::string(size_t(chars), char('a' + i % 26));
        if (i + 1 < n || finalBreak) s += "\r\n";
    }
    return s;
}

TEST(DescrLimit, TenLinesAtMost) {
    const std::string twelve = Lines(12, 5, false);
    EXPECT_EQ(DescrLimitLines(twelve, 90), Lines(10, 5, false));
    // Without breaks, 700 characters at 60 a line need twelve lines; ten of them hold 600.
    EXPECT_EQ(DescrLimitLines(std::string(700, 'x'), 60), std::string(600, 'x'));
    EXPECT_EQ(DescrLimitLines(Lines(10, 5, false), 90), Lines(10, 5, false));
    // A break after the tenth line would open an eleventh, so it is cut off.
    EXPECT_EQ(DescrLimitLines(Lines(10, 5, true), 90), Lines(10, 5, false));
    EXPECT_EQ(DescrLimitLines("", 90), "");
    // Long lines count by multiples of n from the start of the text.
    const std::string mixed = std::string(150, 'x') + "\r\n" + Lines(9, 3, false);
    // 150 characters are three lines (60, 60, 30); seven short ones follow.
    EXPECT_EQ(DescrLimitLines(mixed, 60), mixed.substr(0, 150 + 2 + 7 * 3 + 6 * 2));
}

TEST_F(Descr, HeightFollowsViewFlagAndLines) {
    // The extra pixel is the room for the separating line above the box.
    EXPECT_EQ(DescrHeight(kWin), LineHeight() + 1);  // an empty box is one line high
    DescrBoxSetText(win->box, "one\r\ntwo\r\nthree");
    EXPECT_EQ(DescrLineCount(kWin), 3);
    EXPECT_EQ(DescrHeight(kWin), 3 * LineHeight() + 1);
    EXPECT_EQ(DescrLineHeight(kWin), LineHeight());
    win->state = 2;  // maximised: no description
    EXPECT_EQ(DescrHeight(kWin), 0);
    win->state = 0;
    win->view = false;
    EXPECT_EQ(DescrHeight(kWin), 0);
    // Window numbers without a form give 0 and do not fail.
    EXPECT_EQ(DescrHeight(0), 0);
    EXPECT_EQ(DescrHeight(201), 0);
}

TEST_F(Descr, MonospacedFontFillsTheLineLength) {
    // A width of 0 stands for the form's own width, here 700 pixels, as the two bounds below show.
    DescrSetFont(kWin, 0);
    const QFont trace = win->form.font();
    EXPECT_EQ(trace.family(), QImageDcFontFamily("Courier New"));
    EXPECT_FALSE(trace.bold());
    const int blanks = QFontMetrics(trace).horizontalAdvance(QString(90, ' '));
    EXPECT_LE(blanks, 700);
    EXPECT_GT(blanks, 600);  // grown from 9 points towards the width
    EXPECT_EQ(win->box->font(), trace);

    win->kind = 2;
    win->length = 40;
    // Kind 2 gets a bold font. The size is now chosen so that 40 blanks fit into the 300 pixels
    // passed in.
    DescrSetFont(kWin, 300);
    EXPECT_TRUE(win->form.font().bold());
    EXPECT_LE(QFontMetrics(win->form.font()).horizontalAdvance(QString(40, ' ')), 300);

    win->view = false;  // nothing while the view is off
    const QFont before = win->form.font();
    DescrSetFont(kWin, 100);
    EXPECT_EQ(win->form.font(), before);
}

TEST_F(Descr, ShowLaysOutBelowTheGraphAndHideGivesTheRoomBack) {
    win->status = 20;
    gWinDescr[kWin] = "first line\r\nsecond line";
    // The text is taken from gWinDescr, so that entry has to be filled before the call.
    DescrSetText(kWin);
    EXPECT_FALSE(win->box->isHidden());
    EXPECT_FALSE(win->line->isHidden());
    EXPECT_TRUE(win->modified);
    EXPECT_FALSE(win->resizing);
    const int g = 2 * LineHeight();
    // The form is fitted around its parts: 250 for the graph, two text lines, one pixel for the
    // separator and 20 for the status area.
    EXPECT_EQ(win->form.height(), 250 + g + 1 + 20);
    // QRect's bottom is the last row inside the rectangle, hence the minus 1.
    EXPECT_EQ(win->box->geometry().bottom(), win->form.height() - 1);
    EXPECT_EQ(win->box->height(), g);
    EXPECT_EQ(win->line->geometry().top(), win->form.height() - (g + 1));
    EXPECT_EQ(win->line->width(), win->form.width());
    const int e = int(std::lround(QFontMetrics(win->form.font()).horizontalAdvance(QString(90, ' '))));
    EXPECT_EQ(win->box->width(), e);
    // The box is as wide as 90 blanks and centred, so half of the width left over lies on either
    // side.
    EXPECT_EQ(win->box->x(), (700 - e) / 2);
    // The hooks give colours as 0x00BBGGRR, so 0x102030 has red 0x30 and blue 0x10.
    EXPECT_EQ(win->box->palette().color(QPalette::Base), QColor(0x30, 0x20, 0x10));
    EXPECT_EQ(win->box->palette().color(QPalette::Text), QColor(0xFF, 0xFF, 0x00));

    // Already shown: showing again changes nothing and marks nothing.
    win->modified = false;
    DescrUpdate(kWin);
    EXPECT_FALSE(win->modified);

    win->view = false;
    DescrUpdate(kWin);
    EXPECT_TRUE(win->box->isHidden());
    EXPECT_TRUE(win->line->isHidden());
    // Hiding takes back the text lines and the separator pixel, leaving graph and status area.
    EXPECT_EQ(win->form.height(), 250 + 20);
}

TEST_F(Descr, NoHeightChangeWhileTheWindowIsResizing) {
    // With the flag already set, the update must leave the height alone, and it must not clear a
    // flag that its caller set.
    win->resizing = true;
    DescrUpdate(kWin);
    EXPECT_EQ(win->form.height(), 300);
    EXPECT_TRUE(win->resizing);
}

TEST_F(Descr, MaximisedWindowIsLaidOutByTheRegistry) {
    // The hook lambda captures nothing, so its counter is static; the reset keeps a repeated run
    // of the test correct.
    static int resized = 0;
    resized = 0;
    gDescrWin.resize = [](int16_t) { ++resized; };
    // In this state the layout is left to the resize hook, so the form keeps its 300 pixels.
    win->state = 1;  // minimised: the registry re-lays it out
    DescrUpdate(kWin);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(win->form.height(), 300);
}

TEST_F(Descr, UpdateCalledFromInsideAShowDoesNothing) {
    static int inner = 0;
    inner = 0;
    gOnSetModified = [] {
        ++inner;
        DescrUpdate(kWin);  // a change event raised while showing
    };
    DescrUpdate(kWin);
    EXPECT_EQ(inner, 1);
    // The inner update came back without marking the window again. Without that guard the two
    // calls would recurse without end.
    EXPECT_EQ(gWin->setModifiedCalls, 1);
    EXPECT_FALSE(gWin->box->isHidden());
}

TEST_F(Descr, LinesAsTheBoxShowsThem) {
    // Font and layout come first, since the box needs its final width before the text can wrap as
    // it will be shown.
    DescrSetFont(kWin, 0);
    DescrLayout(kWin);
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
                              "omicron pi rho sigma tau upsilon phi chi psi omega";
    DescrBoxSetText(win->box, words + "\r\n\r\nend");
    const std::vector<std::string> lines = DescrGetLines(win->box);
    ASSERT_GE(lines.size(), 4u);  // the long paragraph wraps
    std::string joined;
    // The last two entries are the empty paragraph and "end", so the loop stops before them. The
    // pieces join to the original without added blanks, which means a wrapped line keeps the blank
    // at its end.
    for (size_t i = 0; i + 2 < lines.size(); ++i) joined += lines[i];
    EXPECT_EQ(joined, words);
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "end");
    for (const std::string& l : lines) EXPECT_EQ(l.find('\r'), std::string::npos);
    EXPECT_EQ(DescrLineCount(kWin), int16_t(lines.size()));
    // Wrapping affects the lines alone; the text itself comes back with its original breaks.
    EXPECT_EQ(DescrBoxText(win->box), words + "\r\n\r\nend");
}

TEST_F(Descr, OptionsDialogThenReady) {
    static int made = 0;
    made = 0;
    gDescrDlgCreate = [] {
        ++made;
        auto* d = new QDialog;
        // The fixture records a dialog under its object name, so the check below depends on this
        // one.
        d->setObjectName("FmDescr");
        return d;
    };
    DescrShowDlg();
    // The factory is a global hook. Clearing it also sets up the second call, which must return
    // without opening a dialog.
    gDescrDlgCreate = nullptr;
    EXPECT_EQ(made, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "FmDescr");
    DescrShowDlg();  // no dialog module: nothing to show
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
