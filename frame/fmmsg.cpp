/*
 * Shows a message box whose text, buttons and icon come from the gMsg globals. The constructor
 * builds all controls once; FormLoad reads the globals at each showing and ends with Layout, which
 * sizes the form and shows just the buttons of the style. A click goes through Clicked, which
 * leaves the answer in gMsgResult and unloads the form. closePermitted decides whether a close
 * event gets through before a button was pressed.
 */
#include "frame/fmmsg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>

#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/msg.h"
#include "frame/proj.h"
#include "platform/cp1252.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kLabelLeft = 870 / kTwipsPerPixel;  // 58 px
constexpr int kIconLeft = 240 / kTwipsPerPixel;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 1200 / kTwipsPerPixel;  // 80 px
constexpr int kButtonHeight = 375 / kTwipsPerPixel;  // 25 px
// 3000 twips are 200 px, the least width of the form.
constexpr int kMinClientTwips = 3000;

// Auto-default lets Return press the button that has the focus. Mouse tracking delivers moves
// without a pressed button, which eventFilter needs for the status help.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->resize(kButtonWidth, kButtonHeight);
    b->setAutoDefault(true);
    b->setMouseTracking(true);
    return b;
}

}  // namespace

// Builds the underlines itself, because a rich-text label does not interpret "&". "R&&D &now"
// shows as "R&D now" with the n underlined; a single "&" at the end or before a line break is
// dropped. Other characters are escaped, so a "<" in a message is shown and not taken as a tag.
QString MsgLabelHtml(const std::string& text) {
    const QString t = Cp1252ToQ(text);
    QString html;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == '&') {
            if (i + 1 < t.size() && t[i + 1] == '&') {
                html += "&amp;";
                ++i;
            } else if (i + 1 < t.size() && t[i + 1] != '\r' && t[i + 1] != '\n') {
                html += "<u>" + QString(t[i + 1]).toHtmlEscaped() + "</u>";
                ++i;
            }
        } else if (c == '\r') {
            html += "<br>";
            // CR LF counts as one line break.
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            html += "<br>";
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    // Blanks count as written (texts align with double blanks).
    return "<div style=\"white-space:pre-wrap\">" + html + "</div>";
}

FmMsg::FmMsg() {
    setObjectName("FmMsg");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    LbMsg = new QLabel(this);
    LbMsg->setObjectName("LbMsg");
    LbMsg->setTextFormat(Qt::RichText);
    LbMsg->setAttribute(Qt::WA_TranslucentBackground);
    LbMsg->move(kLabelLeft, 90 / kTwipsPerPixel);
    ImQuest = new QLabel(this);
    ImQuest->setObjectName("ImQuest");
    ImQuest->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kIconSize, kIconSize));
    ImQuest->setGeometry(kIconLeft, 0, kIconSize, kIconSize);
    ImExcl = new QLabel(this);
    ImExcl->setObjectName("ImExcl");
    ImExcl->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kIconSize, kIconSize));
    ImExcl->setGeometry(kIconLeft, 0, kIconSize, kIconSize);
    // Design tab order: Yes, OK, No, Cancel, Yes to All, No to All.
    BtYes = MakeButton(this, "BtYes", "Yes");
    BtOk = MakeButton(this, "BtOk", "Ok");
    BtNo = MakeButton(this, "BtNo", "No");
    BtCancel = MakeButton(this, "BtCancel", "Can");
    BtYesAll = MakeButton(this, "BtYesAll", "Yes All");
    BtNoAll = MakeButton(this, "BtNoAll", "No All");
    BtYes->hide();
    BtNo->hide();
    BtYesAll->hide();
    BtNoAll->hide();
    connect(BtOk, &QPushButton::clicked, this, [this] { Clicked(kMsgOk, BtOk); });
    connect(BtCancel, &QPushButton::clicked, this, [this] { Clicked(kMsgCancel, BtCancel); });
    connect(BtYes, &QPushButton::clicked, this, [this] { Clicked(kMsgYes, BtYes); });
    connect(BtNo, &QPushButton::clicked, this, [this] { Clicked(kMsgNo, BtNo); });
    // Yes to All answers like Yes; Clicked tells the two apart by setting gMsgYesAll.
    connect(BtYesAll, &QPushButton::clicked, this, [this] { Clicked(kMsgYes, BtYesAll); });
    connect(BtNoAll, &QPushButton::clicked, this, [this] { Clicked(kMsgNo, BtNoAll); });
    for (QPushButton* b : {BtYes, BtOk, BtNo, BtCancel, BtYesAll, BtNoAll}) b->installEventFilter(this);
    connect(this, &QDialog::finished, this, [] { gMsgOpen = false; });
}

void FmMsg::FormLoad() {
    // No as first in the order gets the focus at the end of Layout. The request holds for one box:
    // it is cleared here, so the next one starts with Yes again.
    if (gMsgDefaultNo) {
        tabOrder = {BtNo, BtYes, BtOk, BtCancel, BtYesAll, BtNoAll};
        gMsgDefaultNo = false;
    } else {
        tabOrder = {BtYes, BtOk, BtNo, BtCancel, BtYesAll, BtNoAll};
    }
    for (size_t i = 0; i + 1 < tabOrder.size(); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);
    gMsgOpen = true;
    const int buttons = gMsgStyle & 7;
    // Style 5 also shows OK alone, but its title bar has no close button.
    closePermitted = buttons == 0;
    LangCtrlSet(BtOk, 14501);
    LangCtrlSet(BtYes, 14504);
    LangCtrlSet(BtNo, 14506);
    LangCtrlSet(BtYesAll, 14514);
    LangCtrlSet(BtNoAll, 14516);
    LangCtrlSet(BtCancel, 14502);
    // What's This shows the short text of each control's id; the controls
    // keep no help context of their own, so F1 opens the box's topic.
    const std::pair<QWidget*, int32_t> kHelp[] = {{BtOk, 14508},     {BtYes, 14508},    {BtNo, 14509},
                                                  {BtYesAll, 14515}, {BtNoAll, 14517},  {BtCancel, 14510},
                                                  {ImQuest, 14512},  {ImExcl, 14513}};
    for (const auto& [w, id] : kHelp) w->setWhatsThis(Cp1252ToQ(LangStr(id)));
    setProperty("helpId", gMsgHelpId);
    // Changing window flags hides a visible window, so this belongs here, before the form is
    // shown. CustomizeWindowHint switches off the default title-bar buttons, so the close button
    // appears only when asked for.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   (closePermitted ? Qt::WindowCloseButtonHint : Qt::WindowFlags()));
    DlgBegin(this, !closePermitted);
    // Takes off one override cursor, so that a wait cursor set by the caller does not cover the
    // box. It is not put back afterwards.
    QApplication::restoreOverrideCursor();
    unsetCursor();
    // Only 0x20 in these bits gives the question mark; every other value gets the exclamation
    // icon.
    const bool question = (gMsgStyle & 0x70) == 0x20;
    ImQuest->setVisible(question);
    ImExcl->setVisible(!question);
    setWindowTitle(Cp1252ToQ(gAppTitle));
    setProperty("seamText", Cp1252ToQ(gMsgText));
    // An earlier long text may have left wrapping on; Layout has to measure the new text unwrapped
    // first.
    LbMsg->setWordWrap(false);
    LbMsg->setText(MsgLabelHtml(gMsgText));
    Layout();
}

void FmMsg::Layout() {
    const int style = gMsgStyle & 7;
    const int ok = BtOk->width(), cancel = BtCancel->width(), yes = BtYes->width(), no = BtNo->width();
    const int yesAll = BtYesAll->width(), noAll = BtNoAll->width();
    int rowWidth = 32;
    // Button widths plus 16 px between neighbours and 16 px at each side: style 3 with 80 px
    // buttons needs 240 + 32 + 32 = 304.
    switch (style) {
        case 0: case 5: rowWidth = ok + 32; break;
        case 1: rowWidth = ok + cancel + 16 + 32; break;
        case 2: rowWidth = yes + no + yesAll + noAll + cancel + 64 + 32; break;
        case 3: rowWidth = yes + no + cancel + 32 + 32; break;
        case 4: rowWidth = yes + no + 16 + 32; break;
        case 6: rowWidth = yes + no + noAll + cancel + 48 + 32; break;
        default: rowWidth = 32; break;
    }
    LbMsg->adjustSize();
    // The form's width follows from the label, so a short text is widened until the buttons fit:
    // for a row of 304 the label gets 230, and 58 + 230 + 16 is 304 again.
    if (LbMsg->width() < rowWidth - kLabelLeft - 16) LbMsg->resize(rowWidth - kLabelLeft - 16, LbMsg->height());
    QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = scr ? scr->geometry().width() : 1024;
    // On a screen 1920 px wide the text wraps at 1646, which makes the form 1720 wide and leaves
    // 200 px beside it.
    if (LbMsg->width() > screenWidth - 274) {
        const int w = screenWidth - 274;
        LbMsg->setWordWrap(true);
        LbMsg->resize(w, LbMsg->heightForWidth(w));
    }
    // isVisibleTo is needed because the form is not shown yet, and isVisible would be false for
    // both icons.
    QLabel* icon = ImQuest->isVisibleTo(this) ? ImQuest : ImExcl;
    int content;
    // The taller of text and icon starts at 16 and the other is centred on it: beside a text 80 px
    // high the 32 px icon stands at 16 + 24 = 40.
    if (LbMsg->height() >= icon->height()) {
        LbMsg->move(LbMsg->x(), 16);
        icon->move(icon->x(), 16 + (LbMsg->height() - icon->height()) / 2);
        content = LbMsg->height();
    } else {
        icon->move(icon->x(), 16);
        LbMsg->move(LbMsg->x(), 16 + (icon->height() - LbMsg->height()) / 2);
        content = icon->height();
    }
    const int rowTop = content + 32;
    int clientTwips = (LbMsg->x() + LbMsg->width() + 16) * kTwipsPerPixel;
    if (clientTwips < kMinClientTwips) clientTwips = kMinClientTwips;
    const int w = static_cast<int>(std::lround(static_cast<double>(clientTwips) / kTwipsPerPixel));
    for (QPushButton* b : {BtYes, BtOk, BtNo, BtCancel, BtYesAll, BtNoAll}) {
        b->hide();
        b->move(b->x(), rowTop);
    }
    auto place = [rowTop](QPushButton* b, int left) {
        b->move(left, rowTop);
        b->show();
    };
    switch (style) {
        case 0: case 5: place(BtOk, (w - ok) / 2); break;
        case 1:
            // The 16 px gap lies in the middle of the form: at width 200 with 80 px buttons, OK
            // starts at 12 and Cancel at 108.
            place(BtOk, (w - 16) / 2 - ok);
            place(BtCancel, (w + 16) / 2);
            break;
        // Yes to All is centred and the others are placed outwards from it. No has to come before
        // Yes and No to All before Cancel, since each outer position is read from its inner
        // neighbour.
        case 2: {
            const int yesAllLeft = (w - yesAll) / 2;
            place(BtYesAll, yesAllLeft);
            place(BtNo, yesAllLeft - 16 - no);
            place(BtYes, BtNo->x() - 16 - yes);
            place(BtNoAll, yesAllLeft + yesAll + 16);
            place(BtCancel, BtNoAll->x() + noAll + 16);
            break;
        }
        case 3: {
            const int noLeft = (w - no) / 2;
            place(BtNo, noLeft);
            place(BtYes, noLeft - 16 - yes);
            place(BtCancel, noLeft + no + 16);
            break;
        }
        case 4:
            place(BtYes, (w - 16) / 2 - yes);
            place(BtNo, (w + 16) / 2);
            break;
        case 6: {
            const int noAllLeft = (w + 16) / 2;
            place(BtNoAll, noAllLeft);
            place(BtNo, noAllLeft - 16 - no);
            place(BtYes, BtNo->x() - 16 - yes);
            place(BtCancel, noAllLeft + noAll + 16);
            break;
        }
        default: break;
    }
    QPushButton* def = nullptr;
    if (style == 0 || style == 1 || style == 5) def = BtOk;
    if (style == 2 || style == 3 || style == 4 || style == 6) def = BtYes;
    // Set for every button, so that no default from an earlier style remains.
    for (QPushButton* b : {BtYes, BtOk, BtNo, BtCancel, BtYesAll, BtNoAll}) b->setDefault(b == def);
    // The first visible button in tab order takes the focus.
    QPushButton* first = nullptr;
    for (QPushButton* b : tabOrder)
        if (b->isVisibleTo(this)) {
            first = b;
            break;
        }
    // Style 7 has no buttons; the form then ends 16 px below the content.
    const int height = style == 7 ? rowTop : rowTop + kButtonHeight + 16;
    setFixedSize(w, height);
    // Centring uses the form's size, so it follows setFixedSize.
    FrmCenter(this);
    if (first) first->setFocus();
}

// The 0 passed to DlgUnload is not the answer; that is in gMsgResult. closePermitted is set first,
// so that closeEvent lets the form go. The two "all" flags stay set after the box has closed, as
// nothing in this form clears them.
void FmMsg::Clicked(int16_t code, QPushButton* button) {
    gMsgResult = code;
    if (button == BtYesAll) gMsgYesAll = true;
    if (button == BtNoAll) gMsgNoAll = true;
    closePermitted = true;
    DlgUnload(this, 0);
}

void FmMsg::closeEvent(QCloseEvent* ev) {
    if (!closePermitted) {
        ev->ignore();
        return;
    }
    QDialog::closeEvent(ev);
}

void FmMsg::keyPressEvent(QKeyEvent* ev) {
    // Left to QDialog, Esc would reject the box without an answer in gMsgResult.
    if (ev->key() == Qt::Key_Escape) {
        // A box that only tells something closes on Esc as on OK; a box that
        // asks waits for one of its buttons.
        const int style = gMsgStyle & 7;
        if ((style == 0 || style == 5) && BtOk->isVisible())
            Clicked(1, BtOk);
        else
            ev->ignore();
        return;
    }
    QDialog::keyPressEvent(ev);
}

// Only watches: the result of the base class is returned, so the buttons still get their events.
bool FmMsg::eventFilter(QObject* watched, QEvent* ev) {
    if (ev->type() == QEvent::MouseMove || ev->type() == QEvent::Enter) {
        if (watched == BtOk) StatHelpBtOk();
        else if (watched == BtYes) StatHelpLng(14508);
        else if (watched == BtNo) StatHelpLng(14509);
        else if (watched == BtYesAll) StatHelpLng(14515);
        else if (watched == BtNoAll) StatHelpLng(14517);
        else if (watched == BtCancel) StatHelpLng(14510);
    }
    return QDialog::eventFilter(watched, ev);
}

void FmMsg::mouseMoveEvent(QMouseEvent* ev) {
    MouseMoveIdle();
    QDialog::mouseMoveEvent(ev);
}
