#include "frame/gnl.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QWhatsThis>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "frame/captions.h"
#include "frame/help.h"
#include "orvgen.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "platform/filedialog.h"
#include "platform/files.h"
#include "platform/locale.h"

QWidget* gSubclassHwnd = nullptr;
int32_t gMinTrackX = 0, gMinTrackY = 0, gMaxTrackX = 0, gMaxTrackY = 0;
bool gShiftDown = false;
GnlKbdServices gGnlKbd;
namespace {
void ShowPopup(const QPoint& at, const QString& text, QWidget* control) { QWhatsThis::showText(at, text, control); }
}  // namespace
void (*gGnlWhatsThisShow)(const QPoint& at, const QString& text, QWidget* control) = ShowPopup;

namespace {

// The limits the size-limited window had before GnlSubclass.
struct SavedLimits {
    QWidget* window = nullptr;
    QSize minSize, maxSize;
};
SavedLimits gSaved;

class KeyboardHook : public QObject {
public:
    using QObject::QObject;

protected:
    // An unhandled key event travels on from its receiver to the parents and
    // passes here at every step; the hook gives the same answer each time.
    bool eventFilter(QObject* watched, QEvent* ev) override {
        if (ev->type() == QEvent::QueryWhatsThis || ev->type() == QEvent::WhatsThis)
            return WhatsThis(watched, static_cast<QHelpEvent*>(ev));
        if (ev->type() == QEvent::ShortcutOverride) return MenuKeyWins(watched, static_cast<QKeyEvent*>(ev));
        if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::KeyRelease) return false;
        auto* key = static_cast<QKeyEvent*>(ev);
        int code = key->key() == Qt::Key_Shift ? 16 : key->key() == Qt::Key_F1 ? 112 : 0;
        const bool down = ev->type() == QEvent::KeyPress;
        if (GnlKeyboardHook(code, down, key->isAutoRepeat())) return true;
        // F1 anywhere else: the topic of the control that has the focus.
        if (code == 112 && down && !key->isAutoRepeat() && key->modifiers() == Qt::NoModifier &&
            gGnlKbd.showFocusContext)
            return gGnlKbd.showFocusContext();
        return false;
    }

    // A text box in a window with menus (a window's description box) would
    // take Ctrl+A, Ctrl+Z and the like for its own editing; the menus' keys
    // are the menus' everywhere in that window, so the box lets them pass.
    // Keys no menu item holds (typing, Ctrl+C, Ctrl+V) stay the box's.
    static bool MenuKeyWins(QObject* watched, QKeyEvent* key) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* a : w->window()->findChildren<QAction*>()) {
            if (!a->isEnabled() || a->shortcutContext() == Qt::WidgetShortcut) continue;
            if (a->shortcuts().contains(pressed)) {
                key->ignore();
                return true;
            }
        }
        return false;
    }

    // What's This on a control shows its help text. The control that has a
    // help id of its own (or a text) answers for itself, even with nothing
    // to show, so that its window's or frame's text never stands in for it;
    // parts of a control without one (a list's viewport) pass to the control.
    static bool WhatsThis(QObject* watched, QHelpEvent* ev) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        const QString text = GnlWhatsThisText(w);
        if (text.isEmpty() && w->property("helpId").toInt() == 0 && w->property("statusId").toInt() == 0)
            return false;
        if (ev->type() == QEvent::WhatsThis && !text.isEmpty() && gGnlWhatsThisShow)
            gGnlWhatsThisShow(ev->globalPos(), text, w);
        ev->accept();
        return true;
    }
};

}  // namespace

void GnlSubclass(QWidget* window) {
    if (!window || window != gSubclassHwnd) return;
    gSaved = {window, window->minimumSize(), window->maximumSize()};
    window->setMinimumSize(std::max(0, gMinTrackX), std::max(0, gMinTrackY));
    window->setMaximumSize(gMaxTrackX > 0 ? gMaxTrackX : QWIDGETSIZE_MAX, gMaxTrackY > 0 ? gMaxTrackY : QWIDGETSIZE_MAX);
}

void GnlUnsubclass(QWidget* window) {
    if (!gSaved.window) return;
    if (window == gSaved.window) {
        window->setMinimumSize(gSaved.minSize);
        window->setMaximumSize(gSaved.maxSize);
    }
    gSaved = {};
}

bool GnlKeyboardHook(int key, bool down, bool repeat) {
    if (key == 16 && down) gShiftDown = true;
    if (!down) gShiftDown = false;
    if (key != 112 || !down || repeat) return false;
    if (gShiftDown) {
        if (gGnlKbd.whatsThis) gGnlKbd.whatsThis();
        return true;
    }
    int menu = gGnlKbd.openMenuPos ? gGnlKbd.openMenuPos() : 0;
    if (menu == 1 || menu == 2) {
        int32_t id = gGnlKbd.helpIdOfItem ? gGnlKbd.helpIdOfItem() : 0;
        if (id != 0 && gGnlKbd.showContext) gGnlKbd.showContext(id);
        return true;
    }
    return false;
}

QString GnlStripAccel(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&&" keeps one
        else if (caption[i] == '&') continue;
        out += caption[i];
    }
    return out;
}

QString GnlWhatsThisText(const QWidget* widget) {
    if (!widget) return {};
    // Help ids choose help topics; their texts are often another control's
    // caption. A control's popup is its own text, else its status help.
    QString text = widget->whatsThis();
    if (text.isEmpty()) {
        const int32_t id = widget->property("statusId").toInt();
        if (id != 0) text = Cp1252ToQ(LangStr(id));
    }
    text = GnlStripAccel(text.trimmed());
    // A popup that only repeats what the control shows tells nothing.
    QString caption;
    if (auto* b = qobject_cast<const QAbstractButton*>(widget)) caption = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(widget)) caption = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(widget)) caption = g->title();
    return text == GnlStripAccel(caption).trimmed() ? QString() : text;
}

QObject* GnlInstallKeyboardHook() {
    auto* app = QCoreApplication::instance();
    if (!app) return nullptr;
    auto* hook = new KeyboardHook(app);
    app->installEventFilter(hook);
    return hook;
}

void GnlRemoveKeyboardHook(QObject* hook) {
    if (!hook) return;
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(hook);
    delete hook;
}

std::string GnlBrowseFolder(QWidget* owner, const std::string& title, const std::string& start) {
    // Qt's own dialog, so that it runs through the dialog seam like every
    // other one. The start may name a file that was not found: its folder
    // is shown then.
    QFileDialog dialog(owner, Cp1252ToQ(title));
    dialog.setObjectName("GnlBrowseFolder");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    FileDlgFitColumns(dialog);
    const QFileInfo info(FsPathToQ(start));
    dialog.setDirectory(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    if (SeamExec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
    return FsPathFromQ(dialog.selectedFiles().first());
}

bool GnlRecycle(const std::string& path) {
    return QFile::moveToTrash(FsPathToQ(path));
}

bool GnlIsMetric() { return LocIsMetric(); }

bool GnlIsWinNT() { return false; }

void GnlGlobalFree(int32_t& handle) {
    if (handle == 0) return;
    GenElems h = handle;
    GenElemsFree(&h);
    handle = 0;
}

int32_t (*gGnlSerialEventMsgId)() = nullptr;

void GnlErrText(int32_t code, int32_t& id, std::string& text) {
    switch (code) {
        // Success has no message; MsgCommErr shows nothing for it.
        case 0: id = 0; break;
        case 1: id = 12600; break;
        case 2: id = 12610; break;
        case 3: id = 12620; break;
        case 4: case 10: id = 12630; break;
        case 5: id = 12670; break;
        case 6: id = 12650; break;
        case 7: id = 12660; break;
        case 9: id = 12640; break;
        case 14: id = 12750; break;
        case 16: id = 12760; break;
        case 23: id = 12500; break;
        case 25: id = 12530; break;
        case 27: id = 12540; break;
        case 28: id = 12550; break;
        case 41: id = 12770; break;
        case -1: id = gGnlSerialEventMsgId ? gGnlSerialEventMsgId() : 0; break;
        // A transfer the operator stopped: nothing to tell.
        case -2: id = 0; break;
        default: id = 12510; break;
    }
    if (id == 0)
        text.clear();
    else if (id == 12510)
        text = LangStr1Arg(12510, std::to_string(code));
    else
        text = LangStr(id);
}

bool GnlDblEq(double a, double b, int16_t e) {
    double r = std::pow(10.0, e);
    return std::fabs(GenMultiple(a, r) - GenMultiple(b, r)) < 0.5 * r;
}
bool GnlDblGE(double a, double b, int16_t e) { return a > b || GnlDblEq(a, b, e); }
bool GnlDblLE(double a, double b, int16_t e) { return a < b || GnlDblEq(a, b, e); }
bool GnlDblGT(double a, double b, int16_t e) { return a > b && !GnlDblEq(a, b, e); }
bool GnlDblLT(double a, double b, int16_t e) { return a < b && !GnlDblEq(a, b, e); }
bool GnlDblInRange(double x, double low, double high, int16_t e) {
    return GnlDblGE(x, low, e) && GnlDblLE(x, high, e);
}

double GnlMaxDbl(double a, double b) { return a > b ? a : b; }
double GnlMinDbl(double a, double b) { return a < b ? a : b; }
double GnlClampDbl(double x, double low, double high) { return GnlMinDbl(GnlMaxDbl(x, low), high); }
int16_t GnlMaxInt(int16_t a, int16_t b) { return a > b ? a : b; }
int16_t GnlMinInt(int16_t a, int16_t b) { return a < b ? a : b; }
int16_t GnlClampInt(int16_t x, int16_t low, int16_t high) { return GnlMinInt(GnlMaxInt(x, low), high); }
bool GnlIntInRange(int16_t x, int16_t low, int16_t high) { return low <= x && x <= high; }
int32_t GnlMaxLng(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t GnlMinLng(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t GnlClampLng(int32_t x, int32_t low, int32_t high) { return GnlMaxLng(GnlMinLng(x, high), low); }
bool GnlLngInRange(int32_t x, int32_t low, int32_t high) { return low <= x && x <= high; }
float GnlMaxSng(float a, float b) { return a > b ? a : b; }
float GnlMinSng(float a, float b) { return a < b ? a : b; }

int16_t GnlCeilInt(double x) {
    if (!(x > -32767 && x < 32767)) return 0;
    return static_cast<int16_t>(std::ceil(x));
}

int16_t GnlEngExponent(double x) {
    if (x == 0 || !std::isfinite(x)) return 0;
    double a = std::fabs(x);
    int e = 0;
    while (a < 1) {
        a *= 1000;
        e -= 3;
        if (e < -24) return 0;
    }
    while (a >= 1000) {
        a /= 1000;
        e += 3;
    }
    return static_cast<int16_t>(e);
}

int32_t GnlScaleDown(int32_t n, int32_t num, int32_t den) {
    if (den == 0) return 1;
    int64_t m = static_cast<int64_t>(n) * num / den;
    if (m <= 0) return 1;
    return static_cast<int32_t>(std::min<int64_t>(m, n));
}

int32_t GnlFitRatio(int32_t width, int32_t height, int32_t unitWidth, int32_t unitHeight) {
    if (unitWidth <= 0 || unitHeight <= 0) return 1;
    return std::max(1, std::min(width / unitWidth, height / unitHeight));
}

int32_t GnlRectWidth(const GnlRect& r) { return r.right - r.left + 1; }
int32_t GnlRectHeight(const GnlRect& r) { return r.bottom - r.top + 1; }
float GnlInchToMm(float x) { return x * 25.4f; }
float GnlMmToInch(float x) { return x / 25.4f; }
double GnlMToFt(double x) { return x * 3.28084; }
double GnlFtToM(double x) { return x * 0.3048; }

bool GnlIsNumText(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    for (size_t i = b; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') return true;
        if (std::string_view("+-eE., ").find(c) == std::string_view::npos) return false;
    }
    return false;
}

bool GnlIsHexText(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

bool GnlIsDigitKey(int16_t& key) { return (key >= '0' && key <= '9') || key == 8 || key == 13; }

bool GnlIsChecked(const QCheckBox* box) { return box && box->checkState() == Qt::Checked; }

void GnlSetChecked(QCheckBox* box, int32_t flag) {
    if (box) box->setCheckState(flag != 0 ? Qt::Checked : Qt::Unchecked);
}
