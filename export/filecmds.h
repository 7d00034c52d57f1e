// The file, clipboard and printing commands of the menus and the toolbar.
//
// filecmds.cpp holds weak definitions until the export and printing modules
// bring their own: File > Open already asks for a file and opens it by its
// extension; a window's Save As answers as if the user cancelled it, so a
// save prompt never loses a window; the others do nothing yet. The print commands live in
// the printing modules.
#pragma once

#include <cstdint>
#include <string>

#include "export/fmpreview.h"
#include "export/prtjob.h"
#include "export/prtsetup.h"

void FileMnOpen();
void FileMnClose();
void FileMnSaveAs();
void FileMnConvert();
void ClipMnCopyData();
// The program's file-open dialog; "" when cancelled.
std::string FileOpenDlg(bool convert);
// The Save As dialog of a window with the file types of its kind: true when
// it saved, false when the user cancelled.
bool FileSaveWinAs(int16_t win);
