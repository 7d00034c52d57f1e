// The five context menus of the main window: the MDI client area (ClMn), a
// screen window's picture (ScMn), a trace window's graph (WvMn), the status
// bar (SbMn) and the toolbar (TbMn), each with its own enabling, opened only
// while the program is idle.
#pragma once

#include <cstdint>

class QAction;
class QMenu;
class QString;

enum CtxMenu : int16_t { kCtxCl, kCtxSc, kCtxWv, kCtxSb, kCtxTb };

// Creates the items of the five menus, once per main window.
void CtxBuild();
// The item of a context menu by its design name ("WvMnViewGrid"); nullptr
// when there is none.
QAction* CtxAction(const char* name);
// Sets the captions, pictures, enabled states and check marks of a menu as
// it opens for window win (0 for the client area and the two strips).
void CtxPrepare(CtxMenu menu, int16_t win);
// The menu opened at the mouse position; tests replace it to look at the
// prepared menu instead of waiting for a choice.
extern void (*gCtxExec)(QMenu* menu);

void MnClientPopup();
void MnScPopup(int16_t win);
void MnWvPopup(int16_t win);
void MnStatusbarPopup();
void MnToolbarPopup();

// For the F1 help of open menus: whether menu is one of the five, the one
// open now (nullptr none), and the help id of a context item by its caption
// (12300 when none matches).
bool CtxIsContextMenu(const QMenu* menu);
QMenu* CtxOpenMenu();
int32_t CtxHelpIdOfText(const QString& text);
