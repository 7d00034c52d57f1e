/*
 * Finds help pages on disk and hands them to the browser through gHlpOpenUrl. A menu id maps to a
 * fixed page; a context id goes through HlpTopicIn, which tries a page named after the id before
 * it reads "topics.txt". F1 starts one step earlier and takes the id from the focused widget or
 * its parents. The folder is worked out from gAppPath on each call and nothing is cached, so pages
 * added while the program runs are found.
 */
#include "frame/help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/msg.h"
#include "frame/proj.h"
#include "platform/files.h"

#ifndef ORV_MAKER_URL
#define ORV_MAKER_URL ""
#endif

namespace {

bool DefaultOpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

// The page of the help folder, "" when it is missing.
std::string Page(const std::string& name) {
    const std::string folder = HlpFolder();
    if (folder.empty()) return {};
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::path(folder) / name;
    return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string();
}

// An empty path fails here, so callers can pass the result of Page unchecked and need only the one
// test for NotFound.
bool OpenFile(const std::string& path, const std::string& anchor = {}) {
    if (path.empty() || !gHlpOpenUrl) return false;
    QUrl url = QUrl::fromLocalFile(FsPathToQ(path));
    // The anchor is set apart from the path because fromLocalFile takes a '#' as part of the file
    // name.
    if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
    return gHlpOpenUrl(url);
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// The shared topic of an id in the folder's "topics.txt"; the first line
// that covers the id wins. Lines starting with '#' are remarks.
std::string SharedTopic(const std::filesystem::path& folder, int32_t id) {
    std::ifstream in(folder / "topics.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string range, target;
        // Fields are split at white space, so neither may contain a blank; a line with fewer than
        // two fields is skipped and text after the second is ignored.
        if (!(fields >> range >> target)) continue;
        const size_t dash = range.find('-');
        long first = 0, last = 0;
        // "12500-12510" has its dash at 5 and gives first 12500 and last 12510; "12500" has none
        // and gives 12500 for both. A field that is no number makes stol throw, which skips just
        // this line.
        try {
            first = std::stol(range.substr(0, dash));
            last = dash == std::string::npos ? first : std::stol(range.substr(dash + 1));
        } catch (const std::exception&) {
            continue;
        }
        if (id < first || id > last) continue;
        // Only a page of this folder: no path leaves it.
        const std::string page = target.substr(0, target.find('#'));
        if (page.empty() || page.find('/') != std::string::npos || page.find('\\') != std::string::npos ||
            page.front() == '.')
            continue;
        // The first acceptable line that covers the id ends the search even when its page is
        // missing; later lines are not tried.
        return IsFile(folder / page) ? target : std::string();
    }
    return {};
}

void NotFound(int32_t id) {
    // No message stacks on a message that is already open.
    if (!gMsgOpen) MsgShow1Arg(12520, std::to_string(id));
}

}  // namespace

bool (*gHlpOpenUrl)(const QUrl& url) = DefaultOpenUrl;
void (*gHlpAboutHook)() = nullptr;

std::string HlpFolder() {
    // Without this test an empty gAppPath would leave the relative path "help", looked up in the
    // current directory.
    if (gAppPath.empty()) return {};
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::path(gAppPath) / "help";
    return std::filesystem::is_directory(p, ec) ? p.string() : std::string();
}

std::string HlpMakerUrl() { return ORV_MAKER_URL; }

void HlpMenu(int32_t menuId) {
    const char* page = nullptr;
    switch (menuId) {
        case 12491: page = "index.html"; break;
        case 12492: page = "keywords.html"; break;
        case 12493: page = "search.html"; break;
        case 12497: {
            // Not a help topic: the browser's answer is its own. A build
            // without an address does not offer the item (app/menus).
            const std::string url = HlpMakerUrl();
            if (!url.empty() && gHlpOpenUrl) gHlpOpenUrl(QUrl(QString::fromStdString(url)));
            return;
        }
        case 12498:
            if (gHlpAboutHook) gHlpAboutHook();
            return;
        default: return;
    }
    std::string path = Page(page);
    // A missing index or search page falls back to the contents; if that is missing too, the path
    // stays empty and OpenFile fails.
    if (path.empty()) path = Page("index.html");
    if (!OpenFile(path)) NotFound(menuId);
}

std::string HlpTopicIn(const std::string& folder, int32_t helpId) {
    if (folder.empty()) return {};
    const std::filesystem::path dir(folder);
    const std::string id = std::to_string(helpId);
    // For id 12345 this tries "12345.html", then "12345.htm"; a page of its own therefore
    // overrides any range in "topics.txt".
    for (const std::string& name : {id + ".html", id + ".htm"})
        if (IsFile(dir / name)) return name;
    return SharedTopic(dir, helpId);
}

void HlpShowContext(QWidget*, int32_t helpId) {
    const std::string folder = HlpFolder();
    const std::string topic = HlpTopicIn(folder, helpId);
    const size_t hash = topic.find('#');
    const std::string page = topic.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? std::string() : topic.substr(hash + 1);
    // The empty topic must be tested first: the folder joined with an empty page is still a path,
    // and OpenFile would open the folder itself.
    if (topic.empty() || !OpenFile((std::filesystem::path(folder) / page).string(), anchor)) NotFound(helpId);
}

bool HlpShowFocusContext() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) focus = QApplication::activeWindow();
    int32_t id = HlpContextOf(focus);
    // The nearest flagged widget, starting with the focused one, replaces the id found above, so a
    // control's own id does not count inside such a form.
    for (const QWidget* w = focus; w; w = w->parentWidget())
        if (w->property("helpIdsWhatsThis").toBool()) {
            id = HlpContextOf(w);
            break;
        }
    // This also covers the case of no focus and no active window: HlpContextOf gives 0 for null,
    // so focus is not null below.
    if (id == 0) return false;
    HlpShowContext(focus->window(), id);
    return true;
}

int32_t HlpContextOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // A missing property reads as 0, the same as an explicit 0, and the search goes on with
        // the parent.
        const int32_t id = w->property("helpId").toInt();
        if (id != 0) return id;
    }
    return 0;
}
