/*
 * Lets the user type or pick an operator name and hands it to MeasPersonAdd. The constructor
 * builds the fixed layout and connects the signals; FormLoad then fills in the texts and the names
 * from gMeasPersons. MeasPersonDlgOpen runs the form modally between StatCmdBegin and StatCmdEnd.
 * OK unloads the form with result 0, Cancel with 1 and without passing a name on.
 */
#include "app/fmmeasperson.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/help.h"
#include "frame/operators.h"
#include "platform/cp1252.h"

namespace {
// Design positions in twips; the forms work in pixels.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }
}  // namespace

FmMeasPerson::FmMeasPerson() {
    setObjectName("FmMeasPerson");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // 6750 x 1590 twips give 450 x 106 pixels.
    setFixedSize(Twips(0, 0, 6750, 1590).size());
    LbName = new QLabel(this);
    LbName->setObjectName("LbName");
    LbName->setGeometry(Twips(240, 240, 975, 255));
    CbName = new QComboBox(this);
    CbName->setObjectName("CbName");
    CbName->setEditable(true);
    // Enter in the edit field would otherwise add the typed text to the list; names are handed
    // over through BtClose alone.
    CbName->setInsertPolicy(QComboBox::NoInsert);
    CbName->setGeometry(Twips(1440, 240, 3615, 315));
    BtClose = new QPushButton(this);
    BtClose->setObjectName("BtClose");
    BtClose->setGeometry(Twips(5400, 120, 1200, 375));
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName("BtCancel");
    BtCancel->setGeometry(Twips(5400, 600, 1200, 375));
    BtHelp = new QPushButton(this);
    BtHelp->setObjectName("BtHelp");
    BtHelp->setGeometry(Twips(5400, 1080, 1200, 375));
    // No button answers Enter or Escape by itself.
    for (QPushButton* b : {BtClose, BtCancel, BtHelp}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(CbName, &QComboBox::editTextChanged, this, [this] { CbNameValidate(); });
    connect(BtClose, &QPushButton::clicked, this, [this] {
        MeasPersonAdd(Cp1252FromQ(CbName->currentText()));
        DlgUnload(this, 0);
    });
    connect(BtCancel, &QPushButton::clicked, this, [this] { DlgUnload(this, 1); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 19803); });
}

void FmMeasPerson::FormLoad() {
    LangFormSet(this, 19800, 19800);
    LangCtrlSet(BtCancel, 19802);
    LangCtrlSet(BtHelp, 19803);
    LangCtrlSet(BtClose, 19801);
    LangCtrlSet(LbName, 19804);
    setProperty("helpId", 19800);
    BtClose->setProperty("helpId", 19801);
    BtCancel->setProperty("helpId", 19802);
    BtHelp->setProperty("helpId", 19803);
    LbName->setProperty("helpId", 19804);
    DlgBegin(this, false);

    CbName->clear();
    bool first = true;
    for (const std::string& name : gMeasPersons) {
        // Empty entries are skipped, and the first name left becomes the preset text: from "",
        // "A", "B" the list shows A and B, and the field A.
        if (name.empty()) continue;
        CbName->addItem(Cp1252ToQ(name));
        if (first) CbName->setEditText(Cp1252ToQ(name));
        first = false;
    }
    if (first) CbName->setEditText(QString());
}

// Runs on each change of the edit text, whether typed, picked or set by FormLoad, so OK reads a
// text already cut to the limit.
void FmMeasPerson::CbNameValidate() {
    QLineEdit* edit = CbName->lineEdit();
    if (!edit || edit->text().size() <= kMeasPersonMaxLen) return;
    const int caret = edit->cursorPosition();
    // Setting the shortened text makes the combo box signal another change; the block keeps this
    // handler from being entered again.
    const QSignalBlocker block(CbName);
    edit->setText(edit->text().left(kMeasPersonMaxLen));
    // setText moves the caret to the end, so the saved position is put back, limited to the new
    // length.
    edit->setCursorPosition(std::min(caret, int(kMeasPersonMaxLen)));
}

void MeasPersonDlgOpen() {
    StatCmdBegin();
    FmMeasPerson form;
    DlgShowModal(&form);
    StatCmdEnd();
}
