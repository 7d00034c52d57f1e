// Every dialog opened as the operator opens it, and the trace and screen
// windows: What's This on each control that has a help id tells what that
// control is (never another control's caption, never its own bare caption,
// never the window's text), and F1 opens the topic of the dialog or window
// that has the focus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <QWhatsThis>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/menus.h"
#include "export/filecmds.h"
#include "frame/gnl.h"
#include "frame/help.h"
#include "frame/proj.h"
#include "instrfiles/edopen.h"
#include "platform/eventloop.h"
#include "windows/dialogs/formwalk_fixture.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/screen_fixture.h"

namespace {

std::string gShown;            // the last What's This popup's text
bool gPopped = false;          // a popup came up since the last click
std::vector<std::string> gOpened;  // help topics opened, "page#anchor"

void RecordPopup(const QPoint&, const QString& text, QWidget*) {
    gShown = text.toStdString();
    gPopped = true;
}

bool RecordUrl(const QUrl& url) {
    gOpened.push_back(std::filesystem::path(url.toLocalFile().toStdString()).filename().string() +
                      (url.hasFragment() ? "#" + url.fragment().toStdString() : std::string()));
    return true;
}

std::string Name(const QWidget* w) {
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

// The caption a control shows, without accelerator marks ("" for none).
std::string Caption(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
    else if (w->isWindow() || w->inherits("MfWv") || w->inherits("MfSc")) text = w->windowTitle();
    return GnlStripAccel(text).trimmed().toStdString();
}

bool HasHelp(const QWidget* w) {
    return w->property("helpId").toInt() != 0 || w->property("statusId").toInt() != 0 || !w->whatsThis().isEmpty();
}

// A point of the control that none of its children with a help of their
// own covers; false when there is none.
bool OwnPoint(QWidget* w, QPoint& at) {
    const QRect r = w->rect();
    for (const QPoint p : {r.center(), QPoint(2, 2), QPoint(r.width() - 3, r.height() - 3), QPoint(2, r.height() / 2),
                           QPoint(r.width() / 2, 2), QPoint(r.width() / 2, r.height() - 3)}) {
        QWidget* child = w->childAt(p);
        while (child && child != w && !HasHelp(child)) child = child->parentWidget();
        if (!child || child == w) {
            at = p;
            return true;
        }
    }
    return false;
}

// What's This mode, then a click on the control: the popup's text, "" when
// none came up.
std::string PopupOf(QWidget* w, const QPoint& at) {
    gShown.clear();
    gPopped = false;
    QWhatsThis::enterWhatsThisMode();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    DoEvents();
    if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
    return gPopped ? gShown : std::string();
}

// "Form/Control: fault" for each control whose popup is wrong. Buttons that
// do the same in two frames of one dialog share their text.
std::vector<std::string> WrongPopups(QWidget* form) {
    std::vector<QWidget*> all = {form};
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->isVisibleTo(form) && w->window() == form->window()) all.push_back(w);
    std::map<std::string, std::string> captions;  // caption -> control showing it
    for (QWidget* w : all) {
        const std::string c = Caption(w);
        if (!c.empty()) captions.emplace(c, Name(w));
        const std::string tip = GnlStripAccel(w->toolTip()).trimmed().toStdString();
        if (!tip.empty()) captions.emplace(tip, Name(w));
    }
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (QWidget* w : all) {
        if (w->property("helpId").toInt() == 0 && w->property("statusId").toInt() == 0) continue;
        QPoint at;
        if (!OwnPoint(w, at)) continue;
        const std::string text = PopupOf(w, at);
        const std::string what = Name(form) + "/" + Name(w) + " \"" + text + "\"";
        if (!seen.insert(what).second) continue;
        const auto other = captions.find(text);
        const std::string tip = GnlStripAccel(w->toolTip()).trimmed().toStdString();
        if (text.empty()) continue;
        if (text == Caption(w)) out.push_back(what + " repeats its caption");
        else if (other != captions.end() && other->second != Name(w) && text != tip)
            out.push_back(what + " is the caption of " + other->second);
    }
    return out;
}

bool AnchorExists(const std::string& topic) {
    const size_t hash = topic.find('#');
    QFile page(QString::fromStdString(HlpFolder() + "/" + topic.substr(0, hash)));
    if (!page.open(QIODevice::ReadOnly)) return false;
    if (hash == std::string::npos) return true;
    const QByteArray html = page.readAll();
    const std::string anchor = topic.substr(hash + 1);
    return html.contains(("id=\"" + anchor + "\"").c_str()) || html.contains(("name=\"" + anchor + "\"").c_str());
}

// F1 (a real key press) with the focus where it is: the one topic opened.
std::string F1Topic(QWidget* form) {
    gOpened.clear();
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == form->window() ? focus : form, Qt::Key_F1);
    DoEvents();
    return gOpened.size() == 1 ? gOpened.front() : "(" + std::to_string(gOpened.size()) + " topics)";
}

// The section of the help that explains each dialog and window.
const std::map<std::string, std::string> kOwnTopic = {
    {"FmSelMark", "markers.html#select"},     {"FmSelMM", "markers.html#measmode"},
    {"FmWvSet", "sweeps.html#settings"},      {"FmWvAct", "traces.html#active"},
    {"FmTitle", "traces.html#titles"},        {"FmDescr", "settings.html#descriptions"},
    {"FmWvColor", "colours.html#trace"},      {"FmMeasPerson", "settings.html#person"},
    {"FmAbout", "about.html"},                {"FmMsg", "messages.html"},
    {"FmPreview", "printing.html#preview"},   {"FmDsViewer", "datasets.html#viewer"},
    {"FmCom", "connect.html#port"},             {"FmEditor", "editors.html#cable"},
    {"FmEditorLimit", "editors.html#limit"},  {"FmEditorTransducer", "editors.html#transducer"},
    {"FmCTEdit", "editors.html#channel"},     {"FmStdsEditor", "editors.html#standards"},
    {"FmScColor", "screens.html#colours"},    {"FmMultTrans", "traces.html#multiple"},
    {"FmDataset", "datasets.html#control"},   {"FmFileCtrl", "instrfiles.html#control"},
    {"FmPalette", "screens.html#palette"},    {"FmWinSel", "traces.html#select"},
};

class FormWalkHelp : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        savedPopup = gGnlWhatsThisShow;
        savedUrl = gHlpOpenUrl;
        gGnlWhatsThisShow = RecordPopup;
        gHlpOpenUrl = RecordUrl;
        // The program's folder is the tests' one, where its help folder is.
        savedAppPath = gAppPath;
        std::error_code ec;
        gAppPath = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string() + "/";
        // The menus and the keyboard hook the start-up sets up: F1, Shift+F1,
        // What's This.
        MnInit();
        hook = GnlInstallKeyboardHook();
        ASSERT_FALSE(HlpTopicIn(HlpFolder(), 12300).empty()) << "no help folder";
    }
    void TearDown() override {
        gGnlWhatsThisShow = savedPopup;
        gHlpOpenUrl = savedUrl;
        gAppPath = savedAppPath;
        GnlRemoveKeyboardHook(hook);
        ScreenTest::TearDown();
    }

    // The help of one dialog or window: its popups and its F1 topic.
    void Look(QWidget* form) {
        DoEvents();
        const std::string name = Name(form);
        for (const std::string& c : WrongPopups(form)) ADD_FAILURE() << "What's This: " << c;
        // The cable model and limit line editors share their form.
        const auto own = kOwnTopic.find(name == "FmEditor" && gEdKind == 1 ? "FmEditorLimit" : name);
        if (own == kOwnTopic.end()) {
            ADD_FAILURE() << name << " has no topic in this test's table";
            return;
        }
        EXPECT_TRUE(AnchorExists(own->second)) << own->second;
        EXPECT_EQ(F1Topic(form), own->second) << "F1 in " << name;
    }

    void Walk(const std::vector<FormOpener>& openers) {
        for (const FormOpener& o : openers) {
            SCOPED_TRACE(o.name);
            int forms = 0;
            auto look = [&](QDialog* d) {
                ++forms;
                Look(d);
                d->close();
            };
            for (int i = 0; i < 3; ++i) Answer(look);
            o.open();
            DoEvents();
            answers.clear();
            EXPECT_GT(forms, 0) << "no dialog came up";
        }
    }

    void (*savedPopup)(const QPoint&, const QString&, QWidget*) = nullptr;
    bool (*savedUrl)(const QUrl&) = nullptr;
    std::string savedAppPath;
    QObject* hook = nullptr;
};

}  // namespace

TEST_F(FormWalkHelp, DialogsOfTheFrameAndTheTraceWindow) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    AddSweep(win, Settings(1), Curve());
    WinActivate(win);
    Walk(FrameAndTraceOpeners());
}

TEST_F(FormWalkHelp, DialogsOfTheConnectedInstrument) {
    Connect("png");
    const int16_t screen = Fetch();
    ASSERT_GT(screen, 0);
    WinActivate(screen);
    Walk(InstrumentOpeners());
}

// The open dialogs of files and of conversion sources: F1 opens their own
// sections, not the main page.
TEST_F(FormWalkHelp, FileDialogs) {
    const struct {
        const char* name;
        bool convert;
        const char* topic;
    } kCases[] = {{"open", false, "files.html#open"}, {"conversion source", true, "files.html#convert"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string got;
        Answer([&](QDialog* d) {
            DoEvents();
            got = F1Topic(d);
            d->reject();
        });
        FileOpenDlg(c.convert);
        EXPECT_TRUE(AnchorExists(c.topic));
        EXPECT_EQ(got, c.topic);
    }
}

// The trace and screen windows, each after the other kind was active: the
// window's own popups and topic, whatever was active before.
TEST_F(FormWalkHelp, TraceAndScreenWindows) {
    const int16_t screen = OpenBareScreen("Settings");
    ASSERT_GT(screen, 0);
    const int16_t trace = OpenTrace(Settings(1), Curve());
    ASSERT_GT(trace, 0);
    const struct {
        int16_t win;
        const char* topic;
    } kCases[] = {{screen, "screens.html"}, {trace, "traces.html#window"}, {screen, "screens.html"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.topic);
        WinActivate(c.win);
        QWidget* form = c.win == trace ? static_cast<QWidget*>(WvWinForm(trace)) : Form(screen);
        ASSERT_NE(form, nullptr);
        DoEvents();
        for (const std::string& w : WrongPopups(form)) ADD_FAILURE() << "What's This: " << w;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (w->property("helpId").toInt() == 0 || !w->isVisibleTo(form)) continue;
            QPoint at;
            if (!OwnPoint(w, at)) continue;
            const std::string text = PopupOf(w, at);
            if (!text.empty()) { EXPECT_NE(text, Caption(form)) << Name(w) << " shows the window's title"; }
            for (const char* frame : {"Orvista", "Screen", "Image", "Sweep"})
                EXPECT_NE(text, frame) << Name(w) << " shows a name instead of its help";
        }
        form->setFocus();
        if (auto* graph = form->findChild<QWidget*>("PbGraph")) graph->setFocus();
        DoEvents();
        EXPECT_TRUE(AnchorExists(c.topic));
        EXPECT_EQ(F1Topic(form), c.topic);
    }
}
