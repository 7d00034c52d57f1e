// Frame dialogs that the menus open and other frame modules own: the
// description options, the window title options and the operator names.
// menucmds.cpp holds weak definitions that do nothing until those modules
// bring theirs.
#pragma once

// Description options of the active window.
void DescrShowDlg();
// Title options of the active window.
void TitleDlg();
// Operator names.
void MeasPersonDlgOpen();
