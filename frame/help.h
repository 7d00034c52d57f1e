// Help: the Help menu's commands and the help topic of a context id. The
// help is a folder of HTML pages beside the program ("help/"), shown in the
// browser: "index.html" is the contents, "keywords.html" the index,
// "search.html" the search page, and "<id>.html" the topic of a context id
// (context ids are language text ids). Ids without a page of their own share
// a topic: "topics.txt" names, one line each, an id or a range "first-last"
// and the page (with an anchor) that explains it.
#pragma once

#include <cstdint>
#include <string>

class QUrl;
class QWidget;

// The help folder ("" when it does not exist).
std::string HlpFolder();
// The maker's web address the Help menu opens; a build setting, "" for none.
std::string HlpMakerUrl();
// Opens an address in the browser; tests replace it. True when it opened.
extern bool (*gHlpOpenUrl)(const QUrl& url);
// Shows the About box; the program sets it (app/about: AboutShow).
extern void (*gHlpAboutHook)();

// The Help menu commands by the language ids of their captions: 12491
// contents, 12492 index, 12493 search, 12497 the maker's web site (nothing
// without an address), 12498 the About box; any other id does nothing.
void HlpMenu(int32_t menuId);
// The topic of a help id in a help folder, relative to it ("12345.html",
// "page.html#anchor"); "" when it has none.
std::string HlpTopicIn(const std::string& folder, int32_t helpId);
// Opens the topic of a help id; a missing topic gives message 12520 unless a
// message box is open.
void HlpShowContext(QWidget* owner, int32_t helpId);
// F1: the topic of the focused control (its own help id, else its form's);
// false when neither has one. A form with the property "helpIdsWhatsThis"
// gives its controls help ids for What's This only: F1 in it opens the
// form's topic.
bool HlpShowFocusContext();
// Help context id of a widget (its property "helpId", else its parents').
int32_t HlpContextOf(const QWidget* widget);
