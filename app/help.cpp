/*
 * Opens help pages from the "help" folder under gAppPath, chosen by menu command or by context id.
 * Both ways look the page up with Page, open it through gHlpOpenUrl and report a failure with the
 * id that was asked for. HlpContextOf supplies the id belonging to a widget.
 */
#include "app/help.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>
#include <filesystem>

#include "app/about.h"
#include "app/msg.h"
#include "app/startup.h"
#include "platform/files.h"

#ifndef ORV_MAKER_URL
// With an empty address, menu command 12497 ends in the not-found message.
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
    // The error_code form does not throw on a file system error; the page then counts as missing.
    return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string();
}

bool OpenFile(const std::string& path) {
    return !path.empty() && gHlpOpenUrl && gHlpOpenUrl(QUrl::fromLocalFile(FsPathToQ(path)));
}

void NotFound(int32_t id) {
    // No message stacks on a message that is already open.
    if (!gMsgOpen) MsgShow1Arg(12520, std::to_string(id));
}

}  // namespace

bool (*gHlpOpenUrl)(const QUrl& url) = DefaultOpenUrl;

std::string HlpFolder() {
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
            const std::string url = HlpMakerUrl();
            if (url.empty() || !gHlpOpenUrl || !gHlpOpenUrl(QUrl(QString::fromStdString(url)))) NotFound(menuId);
            return;
        }
        case 12498: AboutShow(); return;
        default: return;
    }
    std::string path = Page(page);
    // A missing page falls back to the index: 12493 without search.html opens index.html. The
    // message comes only when that cannot be opened either.
    if (path.empty()) path = Page("index.html");
    if (!OpenFile(path)) NotFound(menuId);
}

void HlpShowContext(QWidget*, int32_t helpId) {
    const std::string id = std::to_string(helpId);
    std::string path = Page(id + ".html");
    // Id 19803 tries 19803.html, then 19803.htm; there is no fallback to the index here.
    if (path.empty()) path = Page(id + ".htm");
    if (!OpenFile(path)) NotFound(helpId);
}

// The nearest widget with an id wins, going up through the parents. An unset property reads as 0,
// so 0 means no id: the operator dialog's CbName has none and yields its form's 19800.
int32_t HlpContextOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const int32_t id = w->property("helpId").toInt();
        if (id != 0) return id;
    }
    return 0;
}
