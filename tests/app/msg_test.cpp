/*
 * Drives the message boxes through their public calls and checks what the user would see and what
 * the caller gets back. A handler given to Answer runs while a box is open, where it can measure
 * widgets or press a button; the call's return value and the entries in seen are checked
 * afterwards. Flags such as gMsgDefaultNo, gMsgYesAll and gDlgModeless are globals shared with the
 * message code, so the tests set or reset them around the calls.
 */
#include "frame/msg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <string>
#include <vector>

#include "frame/dialogs.h"
#include "frame/fmmsg.h"
#include "frame/help.h"
#include "frame_fixture.h"

namespace {

// Plain copies of what an open box showed, so the checks can run after the box has ended.
struct BoxLook {
    std::vector<std::string> buttons;  // visible, left to right
    std::string defaultButton;
    std::string focus;
    bool closable = false;
    bool question = false;
    int width = 0, height = 0, rowTop = 0;
    int labelWidth = 0, labelHeight = 0, labelTop = 0, iconTop = 0;
    bool wrapped = false;
};


}  // namespace

class MsgTest : public FrameTest {
protected:
    // Opens one box through MsgAsk and returns its look, leaving the answer in result. The handler
    // fills look by reference while MsgAsk is still running, so this works only for modal boxes. A
    // code of 0 presses nothing.
    BoxLook Show(int16_t style, const std::string& text, int code, bool noFirst = false) {
        BoxLook look;
        Answer([&look, code](QDialog* d) {
            auto* box = dynamic_cast<FmMsg*>(d);
            ASSERT_NE(box, nullptr);
            std::vector<QPushButton*> shown;
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->isVisibleTo(box)) shown.push_back(b);
            // findChildren gives no promise about screen position, so the buttons are sorted by x
            // to get the left to right order.
            std::sort(shown.begin(), shown.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
            for (QPushButton* b : shown) {
                look.buttons.push_back(b->objectName().toStdString());
                if (b->isDefault()) look.defaultButton = b->objectName().toStdString();
                if (b->hasFocus() || QApplication::focusWidget() == b) look.focus = b->objectName().toStdString();
                // The buttons share one row, so the last value stands for all; with no visible
                // button it stays 0.
                look.rowTop = b->y();
            }
            look.closable = d->windowFlags() & Qt::WindowCloseButtonHint;
            look.question = box->ImQuest->isVisibleTo(box);
            look.width = box->width();
            look.height = box->height();
            look.labelWidth = box->LbMsg->width();
            look.labelHeight = box->LbMsg->height();
            look.labelTop = box->LbMsg->y();
            look.iconTop = (look.question ? box->ImQuest : box->ImExcl)->y();
            look.wrapped = box->LbMsg->wordWrap();
            // Pressing comes last because it can end the box, and the measurements need it still
            // laid out.
            if (code) PressButton(d, code);
        });
        // Set right before the call because the box uses the flag up; an earlier box would consume
        // it.
        if (noFirst) gMsgDefaultNo = true;
        result = MsgAsk(text, style, 4711);
        return look;
    }
    // Starts at -1, so a real answer of 0 can be told from a call that never stored one.
    int16_t result = -1;
};

TEST_F(MsgTest, EachStyleShowsItsButtonsDefaultAndCloseRule) {
    struct Case {
        int16_t style;
        std::vector<std::string> buttons;
        std::string def;
        bool closable;
        bool question;
    };
    // Style 48 alone may be closed from the title bar. Style 38 offers no-to-all without
    // yes-to-all, and style 7 shows no buttons at all.
    const Case cases[] = {
        {48, {"BtOk"}, "BtOk", true, false},
        {33, {"BtOk", "BtCancel"}, "BtOk", false, true},
        {34, {"BtYes", "BtNo", "BtYesAll", "BtNoAll", "BtCancel"}, "BtYes", false, true},
        {35, {"BtYes", "BtNo", "BtCancel"}, "BtYes", false, true},
        {36, {"BtYes", "BtNo"}, "BtYes", false, true},
        {5, {"BtOk"}, "BtOk", false, false},
        {38, {"BtYes", "BtNo", "BtNoAll", "BtCancel"}, "BtYes", false, true},
        {7, {}, "", false, false},
    };
    for (const Case& c : cases) {
        BoxLook look = Show(c.style, "Proceed?", 0);
        EXPECT_EQ(look.buttons, c.buttons) << c.style;
        EXPECT_EQ(look.defaultButton, c.def) << c.style;
        EXPECT_EQ(look.closable, c.closable) << c.style;
        EXPECT_EQ(look.question, c.question) << c.style;
        EXPECT_EQ(result, 0) << c.style;  // no button pressed
        // Each box must leave the open flag and the dialog depth as if it had never been shown, or
        // the next case would start from a wrong state.
        EXPECT_FALSE(gMsgOpen);
        EXPECT_EQ(gDlgDepth, 0);
    }
}

TEST_F(MsgTest, ButtonsAnswerTheirCodesAndToAllSetItsFlag) {
    struct Case {
        int press;
        int16_t result;
        bool yesAll, noAll;
    };
    // Codes 16 and 17 come back as plain yes and no; the "to all" part is visible only in the
    // flags.
    const Case cases[] = {
        {6, kMsgYes, false, false}, {7, kMsgNo, false, false}, {2, kMsgCancel, false, false},
        {16, kMsgYes, true, false}, {17, kMsgNo, false, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the yes-to-all set by code 16 cannot show up in the case
        // for 17.
        gMsgYesAll = gMsgNoAll = false;
        Show(kMsgStyleToAll, "Overwrite?", c.press);
        EXPECT_EQ(result, c.result) << c.press;
        EXPECT_EQ(gMsgYesAll, c.yesAll) << c.press;
        EXPECT_EQ(gMsgNoAll, c.noAll) << c.press;
    }
    Show(kMsgStyleOkCancel, "Go?", 1);
    EXPECT_EQ(result, kMsgOk);
}

TEST_F(MsgTest, FocusStartsOnYesOrOnNoForTheNoFirstQuestions) {
    EXPECT_EQ(Show(kMsgStyleYesNo, "Delete?", 0).focus, "BtYes");
    EXPECT_EQ(Show(kMsgStyleYesNo, "Delete?", 0, true).focus, "BtNo");
    EXPECT_FALSE(gMsgDefaultNo);  // used up by the box
    EXPECT_EQ(Show(kMsgStyleExcl, "Done.", 0).focus, "BtOk");
}

TEST_F(MsgTest, EnterOnTheNoFirstToAllQuestionAnswersNo) {
    Answer([](QDialog* d) {
        QWidget* focus = QApplication::focusWidget();
        auto* b = qobject_cast<QPushButton*>(focus);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->objectName(), "BtNo");
        b->click();  // Enter presses the focused button
    });
    // The call itself asks for no first, without the test setting gMsgDefaultNo. Plain no must
    // leave both to-all flags clear.
    EXPECT_EQ(MsgAskToAll1Arg(13700, "A.ZQS"), kMsgNo);
    EXPECT_FALSE(gMsgYesAll);
    EXPECT_FALSE(gMsgNoAll);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "A.ZQS Exists\n\nOverwrite?");
}

TEST_F(MsgTest, TitleBarCloseAndEscapeFollowTheCloseRule) {
    Answer([](QDialog* d) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
        EXPECT_TRUE(d->isVisible());  // no button reacts to Esc
        d->close();
        EXPECT_TRUE(d->isVisible());  // a question cannot be closed
        // Escape and close were both refused, so a button press is what lets the modal call
        // return.
        PressButton(d, 6);
    });
    EXPECT_EQ(MsgAskYesNo(12930), kMsgYes);
    Answer([](QDialog* d) {
        d->close();
        EXPECT_FALSE(d->isVisible());
    });
    // An exclamation box accepts the close, and the answer is then 0 rather than the code of OK.
    MsgShow(12920);
    EXPECT_EQ(gMsgResult, 0);
}

TEST_F(MsgTest, LayoutFollowsTextAndIcon) {
    // A short line: the width is the button row's, but never below 200 px.
    BoxLook small = Show(kMsgStyleExcl, "Hi", 0);
    EXPECT_EQ(small.width, 200);
    BoxLook row = Show(kMsgStyleToAll, "Hi", 0);
    // Five buttons of 80 px plus 96 px make 496, well above the 200 px minimum; the label then
    // gets 496 - 58 - 16 = 422.
    EXPECT_EQ(row.width, 5 * 80 + 64 + 32);
    EXPECT_EQ(row.labelWidth, row.width - 58 - 16);
    // A one-line text is lower than the icon: centred on its middle.
    EXPECT_EQ(small.iconTop, 16);
    // For example, a label 16 px high starts at 16 + (32 - 16) / 2 = 24, level with the middle of
    // the 32 px icon.
    EXPECT_EQ(small.labelTop, 16 + (32 - small.labelHeight) / 2);
    EXPECT_EQ(small.rowTop, 32 + 32);
    // With the row at 64, a 25 px button and a 16 px margin give a height of 105.
    EXPECT_EQ(small.height, small.rowTop + 25 + 16);
    // A tall text: the icon is centred on the text.
    BoxLook tall = Show(kMsgStyleExcl, "1\n2\n3\n4\n5", 0);
    EXPECT_EQ(tall.labelTop, 16);
    // The roles swap here: a label 80 px high puts the icon at 16 + 24 = 40 and the button row at
    // 112.
    EXPECT_EQ(tall.iconTop, 16 + (tall.labelHeight - 32) / 2);
    EXPECT_EQ(tall.rowTop, tall.labelHeight + 32);
    // Wider than the screen less 274 px: wraps at that width and grows down.
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    // The blank between the two long words gives the label a place to break. On a screen 1024 px
    // wide the label would be 750 px.
    BoxLook wide = Show(kMsgStyleExcl, std::string(400, 'w') + " " + std::string(400, 'x'), 0);
    EXPECT_TRUE(wide.wrapped);
    EXPECT_EQ(wide.labelWidth, screen - 274);
    EXPECT_GT(wide.labelHeight, small.labelHeight);
    EXPECT_GT(wide.rowTop, wide.labelHeight);
    // Style 7 has no button row.
    BoxLook none = Show(7, "Hi", 0);
    // 64 is the 32 px icon with 16 px above and below.
    EXPECT_EQ(none.height, 64);
}

TEST_F(MsgTest, LabelTextAmpersandsBlanksAndLineBreaks) {
    // QLabel::text() returns the string as it was set, so the comparisons are against the markup
    // and not the rendered text.
    auto body = [](const char* text) {
        QLabel label;
        label.setTextFormat(Qt::RichText);
        label.setText(MsgLabelHtml(text));
        return label.text().toStdString();
    };
    const std::string pre = "<div style=\"white-space:pre-wrap\">";
    EXPECT_EQ(body("A && B"), pre + "A &amp; B</div>");
    // A single ampersand underlines the next letter, while a doubled one stands for a literal
    // ampersand, which then has to be escaped for HTML.
    EXPECT_EQ(body("&Yes"), pre + "<u>Y</u>es</div>");
    // A carriage return followed by a line feed counts as one break, not two.
    EXPECT_EQ(body("a\r\nb\rc\nd"), pre + "a<br>b<br>c<br>d</div>");
    // Both blanks survive because of pre-wrap; normal HTML would collapse them into one.
    EXPECT_EQ(body("<x>  y"), pre + "&lt;x&gt;  y</div>");
}

TEST_F(MsgTest, AskOnceAsksOneBoxPerSeries) {
    Press(kMsgNo);
    EXPECT_EQ(MsgAskOnce(13230), kMsgNo);
    // The second call repeats the stored answer without a box, which is why seen still holds one
    // entry. After the reset the same id asks again and can get a different answer.
    EXPECT_EQ(MsgAskOnce(13230), kMsgNo);
    EXPECT_EQ(seen.size(), 1u);
    MsgAskOnceReset();
    Press(kMsgYes);
    EXPECT_EQ(MsgAskOnce(13230), kMsgYes);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MsgTest, MessagesByIdFillArgumentsAndHelpIds) {
    MsgShow1Arg(12950, "LIBORVIMG.SO");
    // The help id and style are checked at once because the next message overwrites them.
    EXPECT_EQ(gMsgHelpId, 12950);
    EXPECT_EQ(gMsgStyle, kMsgStyleExcl);
    MsgShowErr(0, "Disk full");
    EXPECT_EQ(gMsgHelpId, 14511);
    MsgNoMemory();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, "LIBORVIMG.SO  library not found.");
    EXPECT_EQ(seen[0].title, "Orvista");
    EXPECT_EQ(seen[1].text, "Disk full");
    EXPECT_EQ(seen[2].text, "Insufficient Memory.");
}

TEST_F(MsgTest, BoxesShownModelessGiveTheRefusingAnswer) {
    // A modeless box returns to its caller before the user can answer, so the call has to give the
    // answer that does least: cancel where the style offers it, otherwise no, and 0 for a plain
    // notice.
    gDlgModeless = true;
    struct Case {
        int16_t style;
        int16_t answer;
    };
    for (const Case& c : {Case{kMsgStyleYesNo, kMsgNo}, Case{kMsgStyleYesNoCancel, kMsgCancel},
                          Case{kMsgStyleToAll, kMsgCancel}, Case{kMsgStyleOkCancel, kMsgCancel},
                          Case{kMsgStyleExcl, 0}}) {
        EXPECT_EQ(MsgAsk("Overwrite?", c.style, 0), c.answer) << c.style;
        EXPECT_TRUE(gMsgOpen);
        // The user closes the box later; the caller has long gone on.
        QDialog* box = DlgTop();
        ASSERT_NE(box, nullptr);
        PressButton(box, c.style == kMsgStyleExcl ? kMsgOk : kMsgCancel);
        EXPECT_FALSE(gMsgOpen);
        EXPECT_EQ(gDlgDepth, 0);
    }
    EXPECT_TRUE(seen.empty());
    // The flag is global, so it is put back for whatever runs next.
    gDlgModeless = false;
}

TEST_F(MsgTest, PlainBoxesForFailures) {
    MsgProgramFailure("WvDraw", 11);
    MsgAssertBox("Assert: window 0");
    MsgNoMemoryBox();
    ASSERT_EQ(seen.size(), 3u);
    for (const SeenDialog& s : seen) EXPECT_EQ(s.name, "MsgBox");
    // The box adds a readable reason to the number: error 11 becomes division by zero.
    EXPECT_EQ(seen[0].text, "Program Failure: WvDraw( )\nError = 11\n -> Division by zero");
    EXPECT_EQ(seen[1].text, "Assert: window 0");
    EXPECT_EQ(seen[2].text, "Insufficient memory.");
}

TEST_F(MsgTest, ALibrarysBoxShowsItsOwnCaptionInTheCodePage) {
    // The literal is split after \xB0 because C is a hex digit and would be read as part of the
    // escape. Byte 0x80 must become the euro sign, as in Windows-1252; Latin-1 would give a
    // control character.
    MsgLibBox("20 \xB0" "C \x80", "WvLvls\xE4");
    // Null text and caption are accepted, and the text comes out empty.
    MsgLibBox(nullptr, nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "MsgBox");
    EXPECT_EQ(seen[0].text, "20 \u00B0" "C \u20AC");
    EXPECT_EQ(seen[0].title, "WvLvls\u00E4");
    EXPECT_EQ(seen[1].text, "");
}

TEST_F(MsgTest, TheBoxCarriesTheHelpIdThatF1Opens) {
    int32_t id = -1;
    Answer([&id](QDialog* d) {
        // The lookup starts at the focused widget, as a key press would, and falls back to the
        // dialog when nothing has focus.
        id = HlpContextOf(d->focusWidget() ? d->focusWidget() : d);
        DefaultAnswer(d);
    });
    MsgShow1Arg(12950, "LIBORVIMG.SO");
    EXPECT_EQ(id, 12950);
}
