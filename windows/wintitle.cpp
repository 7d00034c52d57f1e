/*
 * Turns a window's title template into its caption, picks the icon of a screen window and passes
 * the title to the busy display. The template is kept in the registry while the expanded caption
 * lives on the form, so storing a template with WinSetTitle shows nothing until WinRefreshCaption
 * expands it.
 */
#include "windows/wintitle.h"

#include <QWidget>

#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/frmmain.h"
#include "platform/cp1252.h"
#include "windows/forms/screens.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int32_t kIdTwoBlanks = 16861;
constexpr int32_t kIdName = 16862, kIdDate = 16863, kIdTime = 16864;
constexpr int32_t kIdWindows = 16859;
constexpr int32_t kIdSweep = 17001, kIdImage = 16900, kIdScreen = 16950;

}  // namespace

std::string WinDefTitle() {
    return LangStr(kIdName) + LangStr(kIdTwoBlanks) + LangStr(kIdDate) + LangStr(kIdTwoBlanks) + LangStr(kIdTime);
}

void WinSetTitle(const std::string& tmpl, int16_t win) {
    if (!WinValidNo(win)) return;
    const std::string t = tmpl.empty() ? WinDefTitle() : tmpl;
    // Handing back the caption as it is displayed keeps the stored template, so its placeholders
    // are not replaced by the text they expanded to.
    if (t == WinGetCaption(win)) return;
    // The modified mark is set for a real change only, not when the stored template is set again.
    if (t != gWinReg[win].TitleTemplate) {
        gWinReg[win].TitleTemplate = t;
        WinSetModified(true, win);
    }
}

std::string WinKindName(int16_t win) {
    switch (WinGetKind(win)) {
    case kWinTrace: return LangStr(kIdSweep);
    case kWinScreen: return LangStr(ScIsPicture(win) ? kIdImage : kIdScreen);
    default: return "";
    }
}

double WinGetDateTime(int16_t win) {
    switch (WinGetKind(win)) {
    case kWinTrace: return WvGetDate(win);
    case kWinScreen: return ScGetDate(win);
    default: return 0;
    }
}

std::string WinBuildTitle(int16_t win) {
    if (!WinInUse(win)) return "";
    return TitleExpand(gWinReg[win].TitleTemplate, WinKindName(win), WinGetDateTime(win));
}

void WinRefreshCaption(int16_t win) {
    if (!WinInUse(win)) return;
    if (gWinReg[win].Origin != kWinOriginFile) {
        if (QWidget* form = WinFormOf(win)) form->setWindowTitle(Cp1252ToQ(WinBuildTitle(win)));
    }
    WinSetIcon(win);
}

void WinSetIcon(int16_t win) {
    if (WinGetKind(win) != kWinScreen || !gFrmMain) return;
    QWidget* form = WinFormOf(win);
    if (!form) return;
    // Looked up with find, so a missing picture leaves the icon as it is and adds no empty entry
    // to the list.
    const auto it = gFrmMain->ImgLst.find(ScIsPicture(win) ? "MDI_IMAGE" : "MDI_SCREEN");
    if (it != gFrmMain->ImgLst.end()) form->setWindowIcon(QIcon(it->second));
}

std::string WinGetCaption(int16_t win) {
    QWidget* form = WinValidNo(win) ? WinFormOf(win) : nullptr;
    return form ? Cp1252FromQ(form->windowTitle()) : "";
}

std::string WinGetTitleText(int16_t win) { return WinValidNo(win) ? WinGetCaption(win) : ""; }

void WinStatusText(int16_t win, int32_t id) {
    StatBusyLng1(id, win == 0 ? LangStr(kIdWindows) : WinBuildTitle(win));
}
