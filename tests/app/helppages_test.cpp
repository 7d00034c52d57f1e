// The help that ships: every help id the program asks for has a topic, every
// link of the pages leads somewhere, no page is empty, and the program's
// Help buttons, F1 and the Help menu open the right page of the folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/about.h"
#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "frame/help.h"
#include "frame/msg.h"
#include "frame/operators.h"
#include "frame_fixture.h"
#include "app/fmmeasperson.h"
#include "datasets/fmcom.h"
#include "link/connect.h"

namespace fs = std::filesystem;

namespace {

const std::string kHelpDir = ORV_HELP_DIR;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Help ids written into the program's sources: help contexts of forms and
// controls, the ids Help buttons pass, What's This ids, menu help ids and
// the ids of messages (F1 on a message box asks for its message's topic).
std::map<int32_t, std::string> IdsInSources() {
    static const std::regex kUses[] = {
        std::regex(R"re("helpId",\s*(\d{4,5})\s*\))re"),
        std::regex(R"re(HlpShowContext\([^;]*?,\s*(\d{4,5})\s*\))re"),
        std::regex(R"re(setWhatsThis\(QString::number\((\d{4,5})\)\))re"),
        std::regex(R"re(MnSetHelpId\([^;]*?,\s*(\d{4,5})\s*\))re"),
        // A message box's help id is its message's id.
        std::regex(R"re(\bMsg(?:Show|Ask)\w*\(\s*(\d{5})\b)re"),
    };
    std::map<int32_t, std::string> ids;
    for (const char* sub : {"app", "link", "decode", "windows", "panels", "datasets", "export", "instrfiles",
                            "editors", "files", "frame", "platform", "libs"}) {
        const fs::path root = fs::path(ORV_SOURCE_DIR) / sub;
        if (!fs::is_directory(root)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = ReadAll(e.path());
            for (const std::regex& r : kUses)
                for (std::sregex_iterator m(text.begin(), text.end(), r), end; m != end; ++m)
                    ids.emplace(std::stoi((*m)[1]), fs::relative(e.path(), ORV_SOURCE_DIR).string());
        }
    }
    return ids;
}

// Help ids of the running main window: menu items, toolbar buttons, status
// bar and connection icons, context menus (their "helpId" properties and
// numeric What's This ids).
void IdsOfObject(const QObject* o, std::map<int32_t, std::string>& ids) {
    const int32_t id = o->property("helpId").toInt();
    if (id) ids.emplace(id, "object " + o->objectName().toStdString());
    QString wt;
    if (auto* w = qobject_cast<const QWidget*>(o)) wt = w->whatsThis();
    if (auto* a = qobject_cast<const QAction*>(o)) wt = a->whatsThis();
    bool numeric = false;
    const int n = wt.toInt(&numeric);
    if (numeric && n) ids.emplace(n, "What's This of " + o->objectName().toStdString());
}

struct Anchors {
    std::map<std::string, std::set<std::string>> byPage;  // page -> ids and names in it
    bool Has(const std::string& page, const std::string& anchor) const {
        auto it = byPage.find(page);
        return it != byPage.end() && (anchor.empty() || it->second.count(anchor));
    }
};

Anchors ReadAnchors() {
    Anchors a;
    static const std::regex kId(R"re(\b(?:id|name)="([^"]+)")re");
    for (const auto& e : fs::directory_iterator(kHelpDir)) {
        if (!e.is_regular_file()) continue;
        auto& set = a.byPage[e.path().filename().string()];
        const std::string text = ReadAll(e.path());
        for (std::sregex_iterator m(text.begin(), text.end(), kId), end; m != end; ++m) set.insert((*m)[1]);
    }
    return a;
}

// "page.html#anchor" (or "#anchor" within `from`) resolves.
bool Resolves(const Anchors& a, const std::string& from, const std::string& target) {
    const size_t hash = target.find('#');
    std::string page = target.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? std::string() : target.substr(hash + 1);
    if (page.empty()) page = from;
    return a.Has(page, anchor);
}

std::vector<std::string> gOpened;

// The program started as a user starts it (splash, connection dialog): its
// menus, toolbar and status bar built, the keyboard filter that gives F1 to
// the menus installed, and the help folder beside it.
class StartedTest : public FrameTest {
protected:
    void Start() {
        Answer(DefaultAnswer);
        Answer([](QDialog* d) { d->close(); });
        ASSERT_TRUE(ProjStart());
        gAppPath = fs::path(kHelpDir).parent_path().string() + "/";
        gOpened.clear();
    }
};

class HelpPagesTest : public StartedTest {};

TEST_F(HelpPagesTest, EveryHelpIdOfTheProgramHasATopic) {
    Start();
    std::map<int32_t, std::string> ids = IdsInSources();
    for (QWidget* w : QApplication::allWidgets()) {
        IdsOfObject(w, ids);
        for (const QAction* act : w->actions()) IdsOfObject(act, ids);
    }
    for (QAction* act : gMfMain->findChildren<QAction*>()) IdsOfObject(act, ids);
    // The Help menu's own commands and the About box.
    for (int32_t id : {12490, 12491, 12492, 12493, 12496, 12497, 12498}) ids.emplace(id, "Help menu");
    ASSERT_GT(ids.size(), 100u) << "the id collection found almost nothing: the patterns are stale";

    const Anchors anchors = ReadAnchors();
    for (const auto& [id, where] : ids) {
        const std::string topic = HlpTopicIn(kHelpDir, id);
        EXPECT_FALSE(topic.empty()) << "help id " << id << " (" << where << ") has no topic";
        if (!topic.empty()) { EXPECT_TRUE(Resolves(anchors, "", topic)) << id << " -> " << topic; }
    }
}

TEST_F(HelpPagesTest, EveryLinkAndSharedTopicResolvesAndNoPageIsEmpty) {
    const Anchors anchors = ReadAnchors();
    static const std::regex kLink(R"re(\b(?:href|src)="([^"]*)")re");
    static const std::regex kTitle(R"re(<title>\s*([^<]*\S)\s*</title>)re");
    static const std::regex kTag(R"re(<head>[\s\S]*</head>|<script[\s\S]*?</script>|<[^>]*>|&\w+;|\s+)re");
    int pages = 0;
    for (const auto& e : fs::directory_iterator(kHelpDir)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".html") continue;
        ++pages;
        const std::string text = ReadAll(e.path());
        EXPECT_TRUE(std::regex_search(text, kTitle)) << name << " has no title";
        const std::string body = std::regex_replace(text, kTag, " ");
        EXPECT_GE(std::count_if(body.begin(), body.end(), ::isalpha), 40) << name << " says nearly nothing";
        for (std::sregex_iterator m(text.begin(), text.end(), kLink), end; m != end; ++m) {
            const std::string target = (*m)[1];
            if (target.rfind("https://", 0) == 0 || target.rfind("mailto:", 0) == 0) continue;
            EXPECT_TRUE(Resolves(anchors, name, target)) << name << ": broken link " << target;
        }
    }
    EXPECT_TRUE(anchors.Has("index.html", "") && anchors.Has("keywords.html", "") &&
                anchors.Has("search.html", "") && anchors.Has("words.js", "") && anchors.Has("style.css", ""));
    EXPECT_GT(pages, 10);

    std::ifstream map(fs::path(kHelpDir) / "topics.txt");
    std::string line;
    while (std::getline(map, line)) {
        std::istringstream f(line);
        std::string range, target;
        if (line.empty() || line[0] == '#' || !(f >> range >> target)) continue;
        EXPECT_TRUE(Resolves(anchors, "", target)) << "topics.txt: " << line;
    }
}

// Opening through the address seam: what the browser would be asked to show.
bool Record(const QUrl& url) {
    gOpened.push_back(fs::path(url.toLocalFile().toStdString()).filename().string() +
                      (url.hasFragment() ? "#" + url.fragment().toStdString() : std::string()));
    return true;
}

class HelpOpenTest : public StartedTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        saved = gHlpOpenUrl;
        gHlpOpenUrl = Record;
    }
    void TearDown() override {
        gHlpOpenUrl = saved;
        FrameTest::TearDown();
    }
    // The next dialog presses its Help button, then closes.
    void PressHelpThenClose() {
        Answer([](QDialog* d) {
            auto* help = d->findChild<QPushButton*>("BtHelp");
            ASSERT_NE(help, nullptr) << d->objectName().toStdString();
            help->click();
            d->reject();
        });
    }
    bool (*saved)(const QUrl&) = nullptr;
};

TEST_F(HelpOpenTest, HelpButtonsOfDialogsOpenTheirTopics) {
    Start();
    const struct {
        void (*open)();
        const char* topic;
    } kCases[] = {
        {AboutShow, "about.html"},
        {MeasPersonDlgOpen, "settings.html#person"},
        {InstrComDlg, "connect.html#pc"},  // without an instrument it opens on the PC tab
    };
    for (const auto& c : kCases) {
        gOpened.clear();
        PressHelpThenClose();
        c.open();
        EXPECT_EQ(gOpened, std::vector<std::string>{c.topic});
    }
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](const SeenDialog& s) { return s.name == "FmMsg"; }))
        << "a Help button reported a missing topic";
}

TEST_F(HelpOpenTest, F1OnAMenuItemAndTheHelpMenu) {
    Start();
    gMfMain->activateWindow();
    QMenu* view = MnTopMenu(kMnView);
    gMfMain->menuBar()->setActiveAction(view->menuAction());
    QApplication::processEvents();
    view->setActiveAction(MnAction(kMnViewStatusbar));
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(view, &f1);
    view->hide();
    gMfMain->menuBar()->setActiveAction(nullptr);
    EXPECT_EQ(gOpened, std::vector<std::string>{"main.html#view"});

    gOpened.clear();
    MnAction(kMnHelpContents)->trigger();
    MnAction(kMnHelpIndex)->trigger();
    MnAction(kMnHelpSearch)->trigger();
    EXPECT_EQ(gOpened, (std::vector<std::string>{"index.html", "keywords.html", "search.html"}));
    EXPECT_TRUE(seen.empty() || std::none_of(seen.begin(), seen.end(),
                                             [](const SeenDialog& s) { return s.name == "FmMsg"; }));
}

TEST_F(HelpOpenTest, F1InADialogOpensTheTopicOfTheFocusedControlOrOfItsForm) {
    Start();
    const struct {
        void (*open)();
        const char* control;  // focused before F1; nullptr: the form itself
    } kCases[] = {{MeasPersonDlgOpen, "BtCancel"}, {InstrComDlg, "CbComPort"}, {AboutShow, nullptr}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.control ? c.control : "form");
        gOpened.clear();
        std::string want;
        Answer([&](QDialog* d) {
            QWidget* focus = c.control ? d->findChild<QWidget*>(c.control) : d;
            ASSERT_NE(focus, nullptr);
            focus->setFocus();
            QApplication::processEvents();
            const int32_t id = HlpContextOf(focus);
            ASSERT_NE(id, 0);
            want = HlpTopicIn(HlpFolder(), id);
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : d, &f1);
            d->reject();
        });
        c.open();
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(gOpened, std::vector<std::string>{want});
    }
}

// What's This shows the short text of a control's help id, where the text
// table has one; a control whose id has no text shows none (never the number).
TEST_F(StartedTest, WhatsThisShowsTheShortTextOfTheId) {
    std::map<std::string, std::string> got;
    Answer([&got](QDialog* d) {
        for (const char* name : {"BtOk", "BtYes", "BtNo", "BtYesAll", "BtNoAll", "BtCancel", "ImQuest", "ImExcl"})
            if (auto* w = d->findChild<QWidget*>(name)) got[name] = w->whatsThis().toStdString();
        PressButton(d, 2);
    });
    MsgAsk("Go on?", kMsgStyleToAll, 0);
    const std::map<std::string, std::string> kWant = {
        {"BtOk", "Perform action and close dialog box."},
        {"BtYes", "Perform action and close dialog box."},
        {"BtNo", "Close dialog box. Do not perform action."},
        {"BtYesAll", "Answer yes to all subsequent questions"},
        {"BtNoAll", "Answer no to all subsequent questions"},
        {"BtCancel", "Close dialog box. Cancel action."},
        {"ImQuest", ""},
        {"ImExcl", ""},
    };
    EXPECT_EQ(got, kWant);
}

}  // namespace
