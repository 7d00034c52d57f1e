#include "frame/dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <new>

#include "frame/bracket.h"
#include "frame/combofit.h"
#include "frame/frmhooks.h"
#include "frame/frmmain.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "platform/dialogseam.h"

namespace {

// The size a form will open at: its own once it has one; a form that lays
// out its controls asks its layout; an absolutely laid-out form that has no
// size yet covers its controls.
QSize FormSize(QWidget* form) {
    if (form->isVisible() || form->testAttribute(Qt::WA_Resized)) return form->size();
    if (form->layout()) return form->sizeHint().expandedTo(form->minimumSize());
    const QRect kids = form->childrenRect();
    return QSize(std::max(form->minimumWidth(), kids.right() + 1), std::max(form->minimumHeight(), kids.bottom() + 1));
}

// What the window frame adds around the form, once the window system told.
QMargins FrameOf(QWidget* form) {
    const QRect outer = form->frameGeometry(), inner = form->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QScreen* ScreenOf(QWidget* form) {
    QScreen* screen = form->screen();
    if (!form->isVisible() && gFrmMain && gFrmMain->isVisible()) screen = gFrmMain->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// An editor open in a list or table of the dialog (a rename): Return ends
// the edit there.
bool InOpenItemEditor(const QWidget* focus) {
    // An item editor is a child of the view's viewport and has the focus.
    for (const QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget())
        if (auto* view = qobject_cast<const QAbstractItemView*>(w->parentWidget()))
            return w == view->viewport() && focus != w;
    return false;
}

constexpr const char* kNoDefaultProp = "orvDlgNoDefault";

// The push buttons of the form itself (not those of a window it owns).
QList<QPushButton*> ButtonsOf(QWidget* form) {
    QList<QPushButton*> out;
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (b->window() == form) out.push_back(b);
    return out;
}

// Return presses only the button the form made its default. A form without
// one gets none: Qt would otherwise make the first button after the focus
// the default when the form shows, and any button the default for good once
// it had the focus. A list box one types into keeps its own entries; Return
// does not add the typed text to them.
void KeepReturnToItsButton(QWidget* form) {
    const QList<QPushButton*> buttons = ButtonsOf(form);
    const bool hasDefault = std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault(); });
    form->setProperty(kNoDefaultProp, !hasDefault);
    if (!hasDefault)
        for (QPushButton* b : buttons) b->setAutoDefault(false);
    for (QComboBox* box : form->findChildren<QComboBox*>())
        if (box->isEditable()) box->setInsertPolicy(QComboBox::NoInsert);
}

// Return on a button that has the focus in a form without a default button
// presses that button, as it does where the form has one.
bool PressFocusedButton(QWidget* form) {
    if (!form->property(kNoDefaultProp).toBool()) return false;
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!button || button->window() != form || !button->isVisible() || !button->isEnabled()) return false;
    button->click();
    return true;
}

// What every dialog shares: it opens centred by its real size (a form is
// laid out only while it loads, after it was registered) and stays inside
// the available area when it grows later; Return ends the edit it is in
// (an open item editor too) or presses the form's default button, and no
// other button.
class DlgCommon : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override {
        auto* form = static_cast<QWidget*>(watched);
        if (ev->type() == QEvent::Show) {
            // The form is set up by now, its default button chosen.
            KeepReturnToItsButton(form);
            if (!shown_) {
                shown_ = true;
                FrmCenter(form);
            }
        } else if (ev->type() == QEvent::Resize && form->isVisible()) {
            FrmKeepOnScreen(form);
        } else if (ev->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(ev);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (InOpenItemEditor(QApplication::focusWidget())) return true;
                if (PressFocusedButton(form)) return true;
            }
        }
        return false;
    }

private:
    bool shown_ = false;
};

}  // namespace

int16_t gDlgResult = kDlgResultPreset;
QDialog* gDlgStack[kDlgStackSize] = {};
int16_t gDlgDepth = 0;
bool gDlgModeless = false;

namespace {

constexpr const char* kRegisteredProp = "orvDlgRegistered";

// Shows the form; false when it cannot be shown (the stack is full or the
// form failed while it was shown).
bool ShowForm(QDialog* form) {
    if (!form || gDlgDepth >= kDlgStackSize) return false;
    try {
        if (auto* load = dynamic_cast<DlgLoadHandler*>(form)) load->FormLoad();
        if (!form->property(kRegisteredProp).toBool()) DlgBegin(form, false);
        if (gDlgModeless) {
            form->setModal(false);
            form->show();
        } else {
            SeamExec(form);
        }
    } catch (...) {
        DlgEnd(form);
        if (form->isVisible()) form->hide();
        return false;
    }
    return true;
}

}  // namespace

int16_t DlgShow(QDialog* form) {
    const int16_t savedBusy = StatGetBusy();
    const std::string savedText = StatPanelText(1);
    StatSetBusy(false);
    StatBusyEnd();
    const int16_t savedResult = gDlgResult;
    gDlgResult = kDlgResultPreset;
    if (gDlgDepth == 0) {
        if (gFrmTipHideHook) gFrmTipHideHook();
        if (gFrmMain && gFrmMain->isMinimized()) gFrmMain->hide();
    }
    if (!ShowForm(form)) {
        MsgNoMemoryBox();
        gDlgResult = savedResult;
        // Put the busy state back as it was, so that the command that asked
        // for the dialog still shows its busy text and pointer.
        if (savedBusy) StatBusyText(savedText);
        return kDlgResultFailed;
    }
    if (gDlgDepth == 0 && gFrmMain && !gFrmMain->isVisible() && !gFrmMain->unloading) gFrmMain->show();
    const int16_t result = gDlgResult;
    gDlgResult = savedResult;
    if (savedBusy)
        StatBusyText(savedText);
    else
        StatPutHelp(savedText);
    return result;
}

int16_t DlgShowModal(QDialog* form) { return DlgShow(form); }

void DlgBegin(QDialog* form, bool noClose) {
    if (!form || form->property(kRegisteredProp).toBool()) return;
    if (gDlgDepth >= kDlgStackSize) return;  // DlgShow refuses a fifth dialog
    form->setProperty(kRegisteredProp, true);
    gDlgStack[gDlgDepth++] = form;
    QPointer<QDialog> guard(form);
    QObject::connect(form, &QDialog::finished, form, [guard] {
        if (guard) DlgEnd(guard);
    });
    QObject::connect(form, &QObject::destroyed, [form] { DlgEnd(form); });
    FrmCenter(form);
    form->installEventFilter(new DlgCommon(form));
    FrmTrimSysMenu(form, noClose);
    FrmFitComboLists(form);
    if (gFrmDlgStateHook) gFrmDlgStateHook();
    FrmRefresh();
}

void DlgUnload(QDialog* form, int16_t result) {
    gDlgResult = result;
    if (form) form->done(QDialog::Accepted);
}

void DlgEnd(QDialog* form) {
    int at = -1;
    for (int i = gDlgDepth - 1; i >= 0; --i)
        if (gDlgStack[i] == form) {
            at = i;
            break;
        }
    if (at < 0) return;
    if (form->property(kRegisteredProp).isValid()) form->setProperty(kRegisteredProp, false);
    StatClearHelp();
    for (int i = at; i + 1 < gDlgDepth; ++i) gDlgStack[i] = gDlgStack[i + 1];
    gDlgStack[--gDlgDepth] = nullptr;
    if (gFrmDlgStateHook) gFrmDlgStateHook();
    FrmRefresh();
}

bool DlgIsOpen() { return gDlgDepth > 0; }

bool DlgIsActive() {
    QWidget* active = QApplication::activeWindow();
    if (!active) return false;
    for (int i = 0; i < gDlgDepth; ++i)
        if (gDlgStack[i] == active) return true;
    return false;
}

void DlgResetDepth() {
    for (auto& d : gDlgStack) d = nullptr;
    gDlgDepth = 0;
}

QDialog* DlgTop() { return gDlgDepth > 0 ? gDlgStack[gDlgDepth - 1] : nullptr; }

// ---- form helpers ---------------------------------------------------------------------


void FrmCenter(QWidget* form) {
    if (!form) return;
    QScreen* screen = ScreenOf(form);
    if (!screen) return;
    const QRect s = screen->geometry();
    const QMargins frame = FrameOf(form);
    const QSize f = FormSize(form).grownBy(frame);
    // move() places the frame; the area without panels keeps it reachable.
    form->move(s.x() + s.width() / 2 - f.width() / 2, s.y() + s.height() / 2 - f.height() / 2);
    FrmKeepOnScreen(form);
}

void FrmKeepOnScreen(QWidget* form) {
    if (!form || !form->isWindow()) return;
    QScreen* screen = ScreenOf(form);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameOf(form);
    const QSize f = FormSize(form).grownBy(frame);
    const QPoint at = form->isVisible() || form->testAttribute(Qt::WA_Moved) ? form->pos() : QPoint();
    int x = at.x(), y = at.y();
    // Too big for the area: its top-left corner stays in sight, so the
    // caption and the first controls can be reached.
    x = std::max(area.left(), std::min(x, area.right() + 1 - f.width()));
    y = std::max(area.top(), std::min(y, area.bottom() + 1 - f.height()));
    if (QPoint(x, y) != at || !form->testAttribute(Qt::WA_Moved)) form->move(x, y);
}

void FrmTrimSysMenu(QDialog* form, bool noClose) {
    if (!form) return;
    Qt::WindowFlags flags = form->windowFlags();
    if (flags & Qt::FramelessWindowHint) return;  // no system menu
    // Trimming takes the Close command only; a form that has minimise and
    // maximise buttons (the print preview) keeps them.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags &= ~Qt::WindowContextHelpButtonHint;
    if (noClose)
        flags &= ~Qt::WindowCloseButtonHint;
    else
        flags |= Qt::WindowCloseButtonHint;
    if (flags != form->windowFlags()) {
        const bool visible = form->isVisible();
        form->setWindowFlags(flags);
        if (visible) form->show();
    }
}

int FrmTextOverflow(const QLabel* label) {
    if (!label || label->text().isEmpty()) return 0;
    int widest = 0;
    for (const QString& line : GnlStripAccel(label->text()).split('\n'))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    return std::max(0, widest + 2 * label->margin() - label->contentsRect().width());
}

void FrmFitLabelColumn(std::initializer_list<QLabel*> labels, std::initializer_list<QWidget*> fields) {
    int more = 0;
    for (QLabel* l : labels) more = std::max(more, FrmTextOverflow(l));
    if (more == 0) return;
    for (QLabel* l : labels)
        if (l) l->resize(l->width() + more, l->height());
    for (QWidget* f : fields)
        if (f) f->setGeometry(f->x() + more, f->y(), std::max(1, f->width() - more), f->height());
}

namespace {
bool FontStep(QWidget* form, double step) {
    if (!form) return false;
    QFont font = form->font();
    const double s = font.pointSizeF();
    for (int i = 1; i <= 50; ++i) {
        const double tried = s + step * i;
        if (tried < 1.0) break;
        font.setPointSizeF(tried);
        form->setFont(font);
        if (form->font().pointSizeF() != s) return true;
    }
    return false;
}
}  // namespace

bool FrmFontStepUp(QWidget* form) { return FontStep(form, 0.1); }
bool FrmFontStepDown(QWidget* form) { return FontStep(form, -0.1); }

void FrmSetClientSize(QWidget* form, int32_t width, int32_t height) {
    if (!form) return;
    // A form inside an MDI child frame: the frame grows by what caption and
    // border take, so the form itself gets the size.
    QWidget* outer = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!outer) outer = form;
    if (outer->isMaximized()) return;
    const QMargins frame = outer == form ? QMargins() : outer->contentsMargins();
    outer->resize(std::max(1, width) + frame.left() + frame.right(),
                  std::max(1, height) + frame.top() + frame.bottom());
    // The frame hands its new size to the form now rather than at its next
    // layout pass, so that a window drawn right after it was loaded (a file
    // opened in one go) is drawn at its own size.
    if (outer != form)
        if (QLayout* layout = outer->layout()) layout->activate();
}

void FrmSelectAll(QLineEdit* box) {
    if (box) box->selectAll();
}

int16_t FrmTagValue(QWidget* form) {
    return form ? static_cast<int16_t>(form->property("Tag").toString().toInt()) : 0;
}

int16_t FrmKindMaxWins(int16_t kind) { return kind == 1 || kind == 2 ? 100 : 0; }

bool FrmIsPositive(double number) { return number > 0; }

void FrmSetStatusHelp(QWidget* control, int32_t id) { control->setProperty("statusId", id); }

bool FrmStatusHelpEvent(QWidget* form, QObject* watched, QEvent* ev) {
    if (ev->type() == QEvent::Enter) {
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            const int32_t id = w->property("statusId").toInt();
            if (w == form || id == 0)
                StatClearHelp();
            else
                StatHelpLng(id);
        }
    }
    return false;
}
