// The file, clipboard and printing commands of the menus and the toolbar.
//
// filecmds.cpp holds weak definitions until the export and printing modules
// bring their own: File > Open already asks for a file and opens it by its
// extension; the others have nothing to act on while no window can exist.
#pragma once

#include <cstdint>
#include <string>

void FileMnOpen();
void FileMnClose();
void FileMnSaveAs();
void FileMnConvert();
void ClipMnCopyData();
// ownerIsPreview false: the main window owns the page setup dialog.
void PgSetupDlg(bool ownerIsPreview);
void PrtSetupCmd();
void PrvOpenCmd();
// 0 the windows chosen in a selection dialog, 1 the active window, 2 the
// pictures of the preview page.
void PrtPrintCmd(int16_t mode);
// The program's file-open dialog; "" when cancelled.
std::string FileOpenDlg(bool convert);
