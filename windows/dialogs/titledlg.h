// The window title options that the Options menu and a trace window's
// context menu open. menucmds.cpp holds a weak definition that does nothing
// until the measurement windows bring their title dialog.
#pragma once

// Title options of the active window.
void TitleDlg();
