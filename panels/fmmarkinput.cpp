/*
 * Edits the x values of up to six markers as text, with gMi as the state behind the form. FormLoad
 * opens that state, lays out the rows and fills them; leaving a field hands its text to MiLeave,
 * and an accepted text makes Fill show gMi afresh. Close puts the visible fields through MiLeave
 * once more before ending. Of the two flags, refused_ holds off a Close that follows a refusal,
 * and ending_ stops focus changes from applying text while the dialog goes away.
 */
#include "panels/fmmarkinput.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "frame/captions.h"
#include "frame/help.h"
#include "panels/markinput.h"
#include "panels/windlgs.h"
#include "platform/cp1252.h"

namespace {

constexpr int kTw = 15;
constexpr int kRowPitch = 360;

QRect Twips(int left, int top, int width, int height) { return QRect(left / kTw, top / kTw, width / kTw, height / kTw); }

void Help(QWidget* w, int32_t id) {
    w->setProperty("helpId", id);
}

void Refocus(QLineEdit* box) {
    // Queued for the next pass of the event loop, because a focus change may still be under way
    // and would override a direct setFocus. The box is the timer's context, so the call is dropped
    // if the box is destroyed first.
    QTimer::singleShot(0, box, [box] {
        box->setFocus();
        box->selectAll();
    });
}

}  // namespace

int16_t FmMarkInputShow(int16_t) {
    FmMarkInput form;
    return DlgShowModal(&form);
}

FmMarkInput::FmMarkInput() {
    setObjectName("FmMarkInput");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    // The arrays have seven places so that the index is the marker number; place 0 stays null.
    for (int i = 1; i <= 6; ++i) {
        LbMark[i] = new QLabel(this);
        LbMark[i]->setObjectName("LbMark");
        TbMark[i] = new QLineEdit(this);
        TbMark[i]->setObjectName("TbMark");
        TbMark[i]->setMaxLength(14);
        LbUnit[i] = new QLabel(this);
        LbUnit[i]->setObjectName("LbUnit");
        for (QWidget* w : {static_cast<QWidget*>(LbMark[i]), static_cast<QWidget*>(TbMark[i]),
                           static_cast<QWidget*>(LbUnit[i])})
            w->setProperty("Index", i);
        TbMark[i]->installEventFilter(this);
        // Typing clears the refusal, so the next Close checks again. Fill does not trigger this,
        // as setText emits no textEdited.
        connect(TbMark[i], &QLineEdit::textEdited, this, [this] { refused_ = false; });
    }
    const char* names[] = {"BtClose", "BtDef", "BtCancel", "BtHelp"};
    QPushButton** buttons[] = {&BtClose, &BtDef, &BtCancel, &BtHelp};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = new QPushButton(this);
        (*buttons[i])->setObjectName(names[i]);
        (*buttons[i])->setGeometry(Twips(4680, 180 + i * 480, 1200, 375));
        (*buttons[i])->setAutoDefault(false);
    }
    BtClose->setDefault(true);
    resize(Twips(0, 0, 6060, 2160).size());
    connect(BtClose, &QPushButton::clicked, this, [this] { Close(); });
    connect(BtDef, &QPushButton::clicked, this, [this] {
        MiRestore();
        Fill();
    });
    connect(BtCancel, &QPushButton::clicked, this, [this] {
        // Set before MiCancel, so that a focus change on the way out cannot apply a half-typed
        // value.
        ending_ = true;
        MiCancel();
        DlgUnload(this, 1);
    });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 19607); });
}

void FmMarkInput::FormLoad() {
    LangFormSet(this, 19600, 19600);
    LangCtrlSet(BtClose, 19603);
    LangCtrlSet(BtCancel, 19602);
    LangCtrlSet(BtHelp, 19605);
    LangCtrlSet(BtDef, 19610);
    Help(this, 19600);
    Help(BtClose, 19603);
    Help(BtCancel, 19602);
    Help(BtDef, 19610);
    Help(BtHelp, 19605);
    DlgBegin(this, false);
    // The rows below read gMi, so it has to be opened first.
    MiOpen();
    // The shown rows one under the other; the dialog grows to hold them.
    int top = 180;
    for (int i = 1; i <= 6; ++i) {
        const bool shown = gMi.Shown[i];
        LbMark[i]->setText(shown ? Cp1252ToQ(LangStr(gMi.LabelId[i])) : QString());
        for (QWidget* w : {static_cast<QWidget*>(LbMark[i]), static_cast<QWidget*>(TbMark[i]),
                           static_cast<QWidget*>(LbUnit[i])})
            w->setVisible(shown);
        // A hidden row takes no space: with only markers 1 and 3 on, their boxes start at 180 and
        // 540 twips.
        if (!shown) continue;
        LbMark[i]->setGeometry(Twips(180, top + 40, 1800, 255));
        TbMark[i]->setGeometry(Twips(2040, top, 1800, 315));
        LbUnit[i]->setGeometry(Twips(3900, top + 40, 600, 255));
        top += kRowPitch;
    }
    // Three rows need (1260 + 315 + 360) / 15 = 129 pixels and fit the 144 of the design; six need
    // 201, and the dialog grows.
    const int need = (top + 315 + kRowPitch) / kTw;
    if (need > height()) resize(width(), need);
    setFixedSize(size());
    Fill();
}

void FmMarkInput::Fill() {
    for (int i = 1; i <= 6; ++i) {
        TbMark[i]->setText(Cp1252ToQ(gMi.Texts[i]));
        LbUnit[i]->setText(Cp1252ToQ(gMi.Unit));
    }
}

void FmMarkInput::Close() {
    // Clicking Close moves the focus first, so the field may just have been refused. This click is
    // then dropped, and clearing the flag lets the next one check the fields.
    if (refused_) {
        refused_ = false;
        return;
    }
    bool bad = false;
    for (int16_t i = 1; i <= 6; ++i) {
        if (!TbMark[i]->isVisibleTo(this)) continue;
        // The loop goes on after a refusal, so later fields are still applied; the focus returns
        // to the first one refused.
        if (MiLeave(i, Cp1252FromQ(TbMark[i]->text()))) continue;
        if (!bad) Refocus(TbMark[i]);
        bad = true;
    }
    Fill();
    if (bad) return;
    ending_ = true;
    DlgUnload(this, 0);
}

void FmMarkInput::keyPressEvent(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_Escape) {
        BtCancel->click();
        return;
    }
    QDialog::keyPressEvent(ev);
}

bool FmMarkInput::eventFilter(QObject* watched, QEvent* ev) {
    // Only a move to another control of the dialog leaves a field: not a
    // message box taking the focus, nor the dialog ending.
    if (ev->type() == QEvent::FocusOut && !ending_ &&
        static_cast<QFocusEvent*>(ev)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason) {
        for (int16_t i = 1; i <= 6; ++i) {
            if (watched != TbMark[i]) continue;
            // A refused text stays in its box to be corrected; Fill would overwrite it and runs
            // only after acceptance.
            refused_ = !MiLeave(i, Cp1252FromQ(TbMark[i]->text()));
            if (refused_)
                Refocus(TbMark[i]);
            else
                Fill();
        }
    }
    return QDialog::eventFilter(watched, ev);
}
