/*
 * Builds the controls the editors share and ties their signals to the commands of edflow. A form
 * calls StartBegin, finishes its own setup and then calls StartEnd; closing goes through done,
 * which may refuse. Leave is the one gate for field checks, reached from the event filter when
 * focus moves and from Command before a button acts. The flags refused_, startFailed_ and ending_
 * carry results from one event to a later one.
 */
#include "editors/edform.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "files/mdlfile.h"
#include "frame/captions.h"
#include "instrfiles/edopen.h"
#include "platform/cp1252.h"

namespace {
// Twips per pixel at 96 dpi: 1440 / 96.
constexpr int kTw = 15;

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}
}  // namespace

// Each value is divided on its own and loses its fraction, so 1000 twips become 66 pixels.
QRect EdForm::Twips(int left, int top, int width, int height) {
    return QRect(left / kTw, top / kTw, width / kTw, height / kTw);
}

EdForm::EdForm(const char* objectName) {
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    LbName = label("LbName");
    LbDescr = label("LbDescr");
    TbName = new QLineEdit(this);
    TbName->setObjectName("TbName");
    TbName->setMaxLength(15);
    TbDescr = new QLineEdit(this);
    TbDescr->setObjectName("TbDescr");
    TbDescr->setMaxLength(32);
    CbExt = new QComboBox(this);
    CbExt->setObjectName("CbExt");
    // Both arrays must keep the same order, since the loop pairs names and members by index.
    const char* names[] = {"BtNew", "BtOpen", "BtSave", "BtClose", "BtSort", "BtHelp"};
    QPushButton** buttons[] = {&BtNew, &BtOpen, &BtSave, &BtClose, &BtSort, &BtHelp};
    // Auto-default is off so that Enter in a field does not press a button; in the grid Enter
    // moves to the next cell.
    for (int i = 0; i < 6; ++i) {
        *buttons[i] = new QPushButton(this);
        (*buttons[i])->setObjectName(names[i]);
        (*buttons[i])->setAutoDefault(false);
    }
    // Fires for changes made by code too. The caption drops the file name, so whoever fills the
    // box must set the caption afterwards.
    connect(TbName, &QLineEdit::textChanged, this, [this] {
        gEdDirty = true;
        EdSetCaption(EdTitle());
    });
    TrackChange(TbDescr);
    Watch(TbDescr);
    Command(BtNew, [this] { EdCmdNew(*this); });
    Command(BtOpen, [this] { EdCmdOpen(*this); });
    Command(BtSave, [this] { EdCmdSave(*this); });
    Command(BtSort, [this] { EdSort(); });
    Command(BtClose, [this] { DlgUnload(this, 0); });
}

std::string EdForm::EdName() { return Cp1252FromQ(TbName->text()); }
std::string EdForm::EdExtText() { return Cp1252FromQ(CbExt->currentText()); }
void EdForm::EdFocusName() { Refocus(TbName); }
void EdForm::EdSetCaption(const std::string& caption) { setWindowTitle(Cp1252ToQ(caption)); }

bool EdForm::StartBegin() {
    started_ = false;
    gEdDirty = false;
    DlgBegin(this, false);
    CbExt->clear();
    // The order is fixed by EdExtIndexFor, which gives 0 for the kind's own extension and 1 for
    // CSV.
    CbExt->addItem(Cp1252ToQ(Upper(gEdExt)));
    CbExt->addItem(Cp1252ToQ(LangStr(kTxtExtCsv)));
    CbExt->setCurrentIndex(0);
    FillLists();
    // On failure started_ stays false and startFailed_ makes showEvent close the form.
    if (!gEdPath.empty() && !EdLoad(gEdPath)) {
        startFailed_ = true;
        return false;
    }
    started_ = true;
    return true;
}

// Belongs after the form has been filled, because setting texts marks the data as changed and
// resets the caption.
void EdForm::StartEnd() {
    EdSetCaption(EdStartCaption());
    gEdDirty = false;
}

void EdForm::showEvent(QShowEvent* ev) {
    QDialog::showEvent(ev);
    // A file that failed to load closes the editor as soon as it shows.
    if (startFailed_) QTimer::singleShot(0, this, [this] { DlgUnload(this, 0); });
}

// Returning early keeps the dialog open when the user wanted to save but nothing was saved. A form
// whose load failed has no edits to ask about.
void EdForm::done(int result) {
    if (!startFailed_ && !EdAskSave(*this)) return;
    // Set before the dialog hides, so that the focus lost in closing does not start a field check.
    // Clearing gEdPath keeps this file from being loaded at a later start.
    ending_ = true;
    gEdPath.clear();
    QDialog::done(result);
    DlgEnd(this);
}

void EdForm::TrackChange(QLineEdit* box) {
    connect(box, &QLineEdit::textChanged, this, [] { gEdDirty = true; });
}

void EdForm::Watch(QWidget* field) { field->installEventFilter(this); }

// Sets the focus at once and again from the event loop, since a focus change still in progress
// would override the first call. The timer is bound to the field and lapses if that is destroyed.
void EdForm::Refocus(QWidget* field) {
    field->setFocus();
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
}

// The description has a common rule; other fields go to the form's own FieldCheck.
bool EdForm::Leave(QWidget* field) {
    if (field == TbDescr) {
        if (EdDescrCheck(Cp1252FromQ(TbDescr->text()))) return true;
        Refocus(TbDescr);
        return false;
    }
    return FieldCheck(field);
}

void EdForm::Command(QPushButton* button, std::function<void()> action) {
    connect(button, &QPushButton::clicked, this, [this, action] {
        // The field the button took the focus from was refused: no command.
        if (refused_) {
            // Reset so that the refusal blocks just this click and the next one can act.
            refused_ = false;
            return;
        }
        // Covers a button that did not take the focus, so the field was never left and is still
        // unchecked. The name box is exempt because EdCmdSave checks the name.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != TbName && isAncestorOf(focus) && focus->parentWidget() &&
            !qobject_cast<QPushButton*>(focus)) {
            QWidget* field = focus;
            // In an editable combo box the focus is on the inner line edit, but the checks know
            // the box itself.
            if (auto* box = qobject_cast<QComboBox*>(focus->parentWidget())) field = box;
            if (!Leave(field)) return;
        }
        action();
    });
}

bool EdForm::eventFilter(QObject* watched, QEvent* ev) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (ev->type() == QEvent::FocusOut && w && !ending_) {
        // Only a move to another control of the form leaves a field: not a
        // message box taking the focus, nor the form ending.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        // The result is kept for the button click that may follow, and each later move overwrites
        // it.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) refused_ = !Leave(w);
    } else if (ev->type() == QEvent::KeyPress && w) {
        int col = 0, row = 0, toCol = 0, toRow = 0;
        // Moving the focus to the target cell raises FocusOut on this one, so key navigation runs
        // the same check as the mouse.
        if (CellOf(w, col, row) &&
            EdKeyTarget(GridCols(), gEdRowLimit, col, row, static_cast<QKeyEvent*>(ev)->key(), toCol, toRow))
            if (QWidget* to = CellAt(toCol, toRow)) to->setFocus(Qt::OtherFocusReason);
    }
    return QDialog::eventFilter(watched, ev);
}
