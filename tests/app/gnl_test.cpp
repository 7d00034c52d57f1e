/*
 * Checks the general helpers, mostly by calling each with fixed inputs and comparing the result,
 * with tables where many cases share one check. The keyboard tests replace the callbacks in
 * gGnlKbd with ones that write to gLog, while gShiftDown carries the Shift state from one hook
 * call to the next. Since these are globals shared by the tests, gLog is reset before use and the
 * callbacks are emptied at the end. Tests that build widgets call NeedQtApp first, because Qt
 * needs an application object before the first widget.
 */
#include "frame/gnl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "qtapp_fixture.h"

namespace {

// The last argument is a power of ten, and both values are snapped to that step before they are
// compared. With -1 the step is 0.1, so 1.04 becomes 1.0 and counts as equal, while 1.06 becomes
// 1.1 and is greater. With 3 the step is 1000, so an excess of 400 over a million vanishes.
TEST(Gnl, TolerantComparisons) {
    struct {
        double a, b;
        int16_t e;
        bool eq, gt, ge, lt, le;
    } const cases[] = {
        {1.04, 1.0, -1, true, false, true, false, true},
        {1.06, 1.0, -1, false, true, true, false, false},
        {0.96, 1.0, -1, true, false, true, false, true},
        {0.94, 1.0, -1, false, false, false, true, true},
        {1e6 + 400, 1e6, 3, true, false, true, false, true},
        {-2.5, -2.4, 0, false, false, false, true, true},  // -3 and -2 after snapping
        {5, 5, 0, true, false, true, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GnlDblEq(c.a, c.b, c.e), c.eq) << c.a << " " << c.b;
        EXPECT_EQ(GnlDblGT(c.a, c.b, c.e), c.gt) << c.a << " " << c.b;
        EXPECT_EQ(GnlDblGE(c.a, c.b, c.e), c.ge) << c.a << " " << c.b;
        EXPECT_EQ(GnlDblLT(c.a, c.b, c.e), c.lt) << c.a << " " << c.b;
        EXPECT_EQ(GnlDblLE(c.a, c.b, c.e), c.le) << c.a << " " << c.b;
    }
    EXPECT_TRUE(GnlDblInRange(1.04, 1.0, 2.0, -1));
    // 2.06 snaps to 2.1, past the upper end.
    EXPECT_FALSE(GnlDblInRange(2.06, 1.0, 2.0, -1));
}

TEST(Gnl, ClampsAndRanges) {
    EXPECT_EQ(GnlClampInt(5, 1, 3), 3);
    EXPECT_EQ(GnlClampInt(-5, 1, 3), 1);
    // Crossed limits show which limit has the last word. Giving the 16-bit and 32-bit clamps the
    // same order of tests would change one of these results.
    EXPECT_EQ(GnlClampInt(2, 5, 1), 1);  // low above high: high
    EXPECT_EQ(GnlClampDbl(2, 5, 1), 1);
    EXPECT_EQ(GnlClampLng(2, 5, 1), 5);  // the 32-bit clamp gives low
    // Both ends belong to the range, so 3 to 3 still holds one value.
    EXPECT_TRUE(GnlIntInRange(3, 3, 3));
    EXPECT_FALSE(GnlLngInRange(4, 1, 3));
    EXPECT_EQ(GnlMaxSng(1.5f, -2.f), 1.5f);
    EXPECT_EQ(GnlMinLng(-7, 2), -7);
}

TEST(Gnl, NumbersAndSizes) {
    // The exponent is a multiple of three and ignores the sign: -2e7 is -20e6 and gives 6. Zero
    // and 1e-30 both give 0.
    EXPECT_EQ(GnlEngExponent(0.0015), -3);
    EXPECT_EQ(GnlEngExponent(1500), 3);
    EXPECT_EQ(GnlEngExponent(999.9), 0);
    EXPECT_EQ(GnlEngExponent(-2e7), 6);
    EXPECT_EQ(GnlEngExponent(1e-30), 0);
    EXPECT_EQ(GnlEngExponent(0), 0);
    EXPECT_EQ(GnlCeilInt(2.1), 3);
    EXPECT_EQ(GnlCeilInt(-2.9), -2);
    // 40000 is above the 16-bit maximum of 32767 and gives 0, not a wrapped number.
    EXPECT_EQ(GnlCeilInt(40000), 0);
    // The results fit 10 * 1 / 3 cut to 3, a floor of 1 when the product is 0, and a cap at the
    // starting size when 5 / 3 would enlarge it.
    EXPECT_EQ(GnlScaleDown(10, 1, 3), 3);
    EXPECT_EQ(GnlScaleDown(10, 0, 3), 1);
    EXPECT_EQ(GnlScaleDown(10, 5, 3), 10);
    // The smaller whole ratio of the two sides counts: 100 / 30 is 3 but 50 / 30 is 1, so 1. A
    // ratio below one, as for 10 / 30, still gives 1.
    EXPECT_EQ(GnlFitRatio(100, 50, 30, 30), 1);
    EXPECT_EQ(GnlFitRatio(100, 100, 30, 30), 3);
    EXPECT_EQ(GnlFitRatio(10, 10, 30, 30), 1);
    // Right and bottom edges are part of the rectangle: 19 - 10 + 1 is 10.
    EXPECT_EQ(GnlRectWidth({10, 0, 19, 4}), 10);
    EXPECT_EQ(GnlRectHeight({10, 0, 19, 4}), 5);
    EXPECT_FLOAT_EQ(GnlInchToMm(1), 25.4f);
    // The two factors are not exact inverses, so the round trip is compared with their product and
    // not with 100.
    EXPECT_DOUBLE_EQ(GnlFtToM(GnlMToFt(100)), 100 * 3.28084 * 0.3048);
}

TEST(Gnl, TextChecks) {
    struct {
        const char* text;
        bool num;
    } const nums[] = {{"  -1.5e3  ", true}, {"abc", false}, {"1x", true},
                      {"e.", false},        {"", false},    {"   ", false}, {"+.5", true}};
    // A number at the start is enough: blanks before it and other characters after it do not
    // matter, so "1x" passes.
    for (const auto& c : nums) EXPECT_EQ(GnlIsNumText(c.text), c.num) << c.text;
    EXPECT_TRUE(GnlIsHexText("0aF9"));
    EXPECT_FALSE(GnlIsHexText("0x1"));
    EXPECT_FALSE(GnlIsHexText(""));
    // Backspace (8) and Enter (13) pass along with the digits; minus and the decimal point do not.
    for (int16_t k : std::initializer_list<int16_t>{'0', '9', 8, 13}) EXPECT_TRUE(GnlIsDigitKey(k)) << k;
    for (int16_t k : std::initializer_list<int16_t>{'a', '-', '.', 0}) EXPECT_FALSE(GnlIsDigitKey(k)) << k;
}

TEST(Gnl, CommandStatusTexts) {
    int32_t id = 0;
    std::string text;
    GnlErrText(99, id, text);
    EXPECT_EQ(id, 12510);
    EXPECT_EQ(text, "Error 99.");
    GnlErrText(10, id, text);
    EXPECT_EQ(id, 12630);
    GnlErrText(27, id, text);
    EXPECT_EQ(id, 12540);
    EXPECT_EQ(text, "No instrument connected.");
    // For status -1 the message id comes from this callback, and an id of 0 means an empty text.
    gGnlSerialEventMsgId = [] { return int32_t{0}; };
    GnlErrText(-1, id, text);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(text, "");
    gGnlSerialEventMsgId = [] { return int32_t{12640}; };
    GnlErrText(-1, id, text);
    EXPECT_EQ(id, 12640);
    gGnlSerialEventMsgId = nullptr;
}

TEST(Gnl, SuccessHasNoMessage) {
    // Both outputs start with leftovers, so the test fails if success merely leaves them alone.
    int32_t id = -5;
    std::string text = "stale";
    GnlErrText(0, id, text);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(text, "");
}

// The callbacks write the counters and lastId; menu and itemId go the other way, set by the test
// and read by the callbacks.
struct KbdLog {
    int whatsThis = 0, shown = 0, menu = 0;
    int32_t lastId = 0, itemId = 0;
};
KbdLog gLog;

// The hook takes a key code (16 Shift, 112 F1), whether the key goes down, and whether it is a
// repeat. True means the key was used up.
TEST(Gnl, F1AndShiftF1) {
    gLog = {};
    gGnlKbd.whatsThis = [] { ++gLog.whatsThis; };
    gGnlKbd.openMenuPos = [] { return gLog.menu; };
    gGnlKbd.helpIdOfItem = [] { return gLog.itemId; };
    gGnlKbd.showContext = [](int32_t id) {
        ++gLog.shown;
        gLog.lastId = id;
    };
    gShiftDown = false;
    // F1 with no menu open goes on to the program.
    EXPECT_FALSE(GnlKeyboardHook(112, true, false));
    // Shift+F1 starts What's This help.
    EXPECT_FALSE(GnlKeyboardHook(16, true, false));
    EXPECT_TRUE(gShiftDown);
    EXPECT_TRUE(GnlKeyboardHook(112, true, false));
    EXPECT_EQ(gLog.whatsThis, 1);
    // Releasing any key clears Shift.
    GnlKeyboardHook(65, false, false);
    EXPECT_FALSE(gShiftDown);
    // F1 in an open menu shows the highlighted item's help, once per press.
    gLog.menu = 1;
    gLog.itemId = 12400;
    EXPECT_TRUE(GnlKeyboardHook(112, true, false));
    EXPECT_FALSE(GnlKeyboardHook(112, true, true));
    EXPECT_EQ(gLog.shown, 1);
    EXPECT_EQ(gLog.lastId, 12400);
    // An item without a help id shows nothing, yet the key is still used up.
    gLog.itemId = 0;
    EXPECT_TRUE(GnlKeyboardHook(112, true, false));
    EXPECT_EQ(gLog.shown, 1);
    gGnlKbd = {};
}

TEST(Gnl, KeyboardHookSeesEachKeyEventOnce) {
    NeedQtApp();
    gLog = {};
    gGnlKbd.whatsThis = [] { ++gLog.whatsThis; };
    QObject* hook = GnlInstallKeyboardHook();
    QWidget parent;
    QWidget* child = new QWidget(&parent);
    auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers mods) {
        QKeyEvent ev(type, key, mods);
        // Each widget on the way up gets the same event, so a hook that did not recognise it would
        // count two presses here.
        QApplication::sendEvent(child, &ev);  // unhandled: travels on to the parent
    };
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    send(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(gLog.whatsThis, 1);
    send(QEvent::KeyRelease, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_FALSE(gShiftDown);
    send(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(gLog.whatsThis, 1);
    GnlRemoveKeyboardHook(hook);
    gGnlKbd = {};
}

TEST(Gnl, SizeLimitsAndCheckBoxes) {
    NeedQtApp();
    QWidget w;
    w.setMinimumSize(5, 5);
    // The limits apply to the widget named here, and unsubclassing brings back its earlier minimum
    // of 5 by 5.
    gSubclassHwnd = &w;
    gMinTrackX = 200;
    gMinTrackY = 100;
    gMaxTrackX = 800;
    gMaxTrackY = 600;
    GnlSubclass(&w);
    EXPECT_EQ(w.minimumSize(), QSize(200, 100));
    EXPECT_EQ(w.maximumSize(), QSize(800, 600));
    GnlUnsubclass(&w);
    EXPECT_EQ(w.minimumSize(), QSize(5, 5));
    gSubclassHwnd = nullptr;
    QCheckBox box;
    GnlSetChecked(&box, -1);
    EXPECT_TRUE(GnlIsChecked(&box));
    GnlSetChecked(&box, 0);
    EXPECT_FALSE(GnlIsChecked(&box));
}

}  // namespace

TEST(Gnl, WhatsThisTextsHaveNoAcceleratorMarks) {
    NeedQtApp();
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {{"&Help", "Help"}, {"Show &memory trace", "Show memory trace"}, {"Save && close", "Save & close"},
                 {"Trailing &", "Trailing "}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(GnlStripAccel(c.caption).toStdString(), c.shown) << c.caption;

    // A control without a text of its own shows its status help; a help id
    // chooses a topic and is no text, and a text that only repeats the
    // caption is none either.
    QWidget form;
    auto* own = new QWidget(&form);
    auto* status = new QWidget(&form);
    auto* bare = new QWidget(&form);
    auto* button = new QPushButton("&Help", &form);
    own->setWhatsThis("&Close");
    status->setProperty("statusId", 11705);  // "Show help information."
    bare->setProperty("helpId", 12490);      // "&Help"
    form.setProperty("helpId", 12490);
    button->setWhatsThis("Help");
    EXPECT_EQ(GnlWhatsThisText(own).toStdString(), "Close");
    EXPECT_EQ(GnlWhatsThisText(status).toStdString(), "Show help information.");
    EXPECT_EQ(GnlWhatsThisText(bare).toStdString(), "");
    // The button's text equals its caption once the mark is stripped, so it adds nothing and is
    // dropped.
    EXPECT_EQ(GnlWhatsThisText(button).toStdString(), "");
}
