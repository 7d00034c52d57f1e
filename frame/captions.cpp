#include "frame/captions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>
#include <unordered_map>

#include "orvgen.h"
#include "orvlng.h"
#include "frame/settings.h"
#include "platform/cp1252.h"

std::string (*gLangFamilyName)() = nullptr;

namespace {

constexpr int32_t kIdAnalyzerName = 12311;
constexpr int32_t kIdTitleName = 16862, kIdTitleDate = 16863, kIdTitleTime = 16864;
constexpr int32_t kCorrectionOffset = 10000;
// Position corrections are stored in twips; the program's forms work in pixels.
constexpr int kTwipsPerPixel = 15;

// Takes over a text the language library allocated.
std::string Take(OrvBstr s) {
    if (!s) return "";
    std::string out(s);
    GenBstrFree(s);
    return out;
}

std::string Raw(int32_t id) { return Take(LngGetStr(id, "")); }

// The texts already looked up, by id: the table's text and its expansion.
// The table never changes while the program runs; an expansion that holds
// the instrument's family ("@3") is kept with the family it was made from
// and made again when the family now named differs.
struct Memo {
    std::string raw, expanded;
    bool byFamily = false;
    std::string family;
};
std::unordered_map<int32_t, Memo> gLangMemo;

std::string FamilyNow() { return gLangFamilyName ? gLangFamilyName() : ""; }

// Whether the expansion of text may hold the family ("@@3" does too).
bool HoldsFamily(const std::string& text) { return text.find("@3") != std::string::npos; }

const Memo& Memoized(int32_t id) {
    auto it = gLangMemo.find(id);
    if (it == gLangMemo.end()) {
        // Made whole before it is kept: a failed lookup keeps nothing.
        Memo m;
        m.raw = Raw(id);
        m.byFamily = HoldsFamily(m.raw);
        if (m.byFamily) m.family = FamilyNow();
        m.expanded = LangExpandAt(m.raw);
        return gLangMemo.emplace(id, std::move(m)).first->second;
    }
    Memo& m = it->second;
    if (m.byFamily) {
        std::string family = FamilyNow();
        if (family != m.family) {
            std::string expanded = LangExpandAt(m.raw);
            m.expanded = std::move(expanded);
            m.family = std::move(family);
        }
    }
    return m;
}

void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size())) s.replace(p, what.size(), with);
}

// The numbers of the correction of id (count 0 to 4), in pixels.
int Correction(int32_t id, int v[4]) {
    int32_t n[4] = {0, 0, 0, 0};
    int count = LngGetCtrlSize(id + kCorrectionOffset, &n[0], &n[1], &n[2], &n[3]);
    for (int i = 0; i < 4; ++i) v[i] = n[i] / kTwipsPerPixel;
    return count;
}

void Shift(QWidget* w, const int v[4]) {
    QRect g = w->geometry();
    w->setGeometry(g.x() + v[0], g.y() + v[1], g.width() + v[2], g.height() + v[3]);
}

QString Def(int32_t id, const QString& current) { return Cp1252ToQ(LangStrDef(id, Cp1252FromQ(current))); }

}  // namespace

std::string LangExpandAt(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c != '@' || next < '1' || next > '4') {
            out += c;  // also an at-sign that starts nothing: the next one is scanned anew
            continue;
        }
        ++i;
        if (next == '1' || next == '2') {
            out += Raw(kIdAnalyzerName);
        } else if (next == '3') {
            std::string family = gLangFamilyName ? gLangFamilyName() : "";
            out += family.empty() ? Raw(kIdAnalyzerName) : family;
        } else {
            out += "Tessarin";
        }
    }
    return out;
}

std::string LangStr(int32_t id) { return Memoized(id).expanded; }

void LangMemoDrop() { gLangMemo.clear(); }

std::string LangStr1Arg(int32_t id, const std::string& a1) {
    return LangExpandAt(Take(LngGetStr1Arg(id, "", a1.c_str())));
}

std::string LangStr2Arg(int32_t id, const std::string& a1, const std::string& a2) {
    return LangExpandAt(Take(LngGetStr2Arg(id, "", a1.c_str(), a2.c_str())));
}

std::string LangStr3Arg(int32_t id, const std::string& a1, const std::string& a2, const std::string& a3) {
    return LangExpandAt(Take(LngGetStr3Arg(id, "", a1.c_str(), a2.c_str(), a3.c_str())));
}

std::string LangStrDef(int32_t id, const std::string& def) {
    // A text of its own never depends on def; an empty answer may be def.
    const Memo& m = Memoized(id);
    if (!m.raw.empty()) return m.expanded;
    return LangExpandAt(Take(LngGetStr(id, def.c_str())));
}

void LangCtrlSet(QWidget* control, int32_t id) {
    if (!control) return;
    int v[4];
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        int n = Correction(id, v);
        if (n < 3) return;
        // A simple-style combo box (list always shown) is marked by the form.
        int height = combo->property("Style").toInt() == 1 && n == 4 ? v[3] : 0;
        QRect g = combo->geometry();
        combo->setGeometry(g.x() + v[0], g.y() + v[1], g.width() + v[2], g.height() + height);
        return;
    }
    auto* frame = qobject_cast<QFrame*>(control);
    if (frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)) {
        // A line: its two end points move by the four numbers.
        if (Correction(id, v) != 4) return;
        QRect g = frame->geometry();
        QPoint p1 = g.topLeft() + QPoint(v[0], v[1]), p2 = g.bottomRight() + QPoint(v[2], v[3]);
        frame->setGeometry(QRect(p1, p2).normalized());
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(Def(id, edit->text()));
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        text->setPlainText(Def(id, text->toPlainText()));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(Def(id, plain->toPlainText()));
    } else if (qobject_cast<QAbstractItemView*>(control) || qobject_cast<QScrollBar*>(control)) {
        // list boxes and scroll bars have no caption
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(Def(id, button->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(Def(id, group->title()));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->pixmap().isNull()) label->setText(Def(id, label->text()));  // an image has no caption
    }
    if (Correction(id, v) == 4) Shift(control, v);
}

void LangFormSet(QWidget* form, int32_t corrId, int32_t captionId) {
    if (!form) return;
    form->setWindowTitle(Def(captionId, form->windowTitle()));
    int v[4];
    if (Correction(corrId, v) == 4) Shift(form, v);
}

std::string TitleExpand(const std::string& tmpl, const std::string& name, double date) {
    std::string t = tmpl;
    ReplaceAll(t, LangStr(kIdTitleName), name);
    if (date != 0) {
        ReplaceAll(t, LangStr(kIdTitleDate), IniShortDate(date));
        ReplaceAll(t, LangStr(kIdTitleTime), IniLongTime(date));
        return t;
    }
    ReplaceAll(t, LangStr(kIdTitleDate), "");
    ReplaceAll(t, LangStr(kIdTitleTime), "");
    size_t end = t.find_last_not_of(' ');
    t.erase(end == std::string::npos ? 0 : end + 1);
    return t;
}

std::string LangLibMissingText(const std::string& fileName) {
    std::string upper = fileName;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return "Orvista library " + upper + " can not be loaded.\rRun setup again.\rOrvista aborted.";
}
