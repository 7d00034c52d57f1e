// The file, clipboard and printing commands of the menus and the toolbar.
//
// filecmds.cpp holds weak definitions until the export and printing modules
// bring their own: File > Open already asks for a file and opens it by its
// extension; a window's Save As answers as if the user cancelled it, so a
// save prompt never loses a window; the others do nothing yet.
#pragma once

#include <cstdint>
#include <string>

#include "export/prtsetup.h"

void FileMnOpen();
void FileMnClose();
void FileMnSaveAs();
void FileMnConvert();
void ClipMnCopyData();
void PrvOpenCmd();
// 0 the windows chosen in a selection dialog, 1 the active window, 2 the
// pictures of the preview page.
void PrtPrintCmd(int16_t mode);
// The program's file-open dialog; "" when cancelled.
std::string FileOpenDlg(bool convert);
// The Save As dialog of a window with the file types of its kind: true when
// it saved, false when the user cancelled.
bool FileSaveWinAs(int16_t win);

// ---- page pictures of printing and preview ------------------------------------
struct GnlRect;
class PictureBox;
// Prepares box for one page picture (exact size, white background, black
// foreground); rect receives what is left for the graph.
void PrtPictLayout(PictureBox* box, int32_t width, int32_t height, int16_t page, GnlRect& rect);
void PrvPictLayout(PictureBox* box, int32_t width, int32_t height, int16_t page, GnlRect& rect);
// 700: the width in pixels of a printed trace picture; its height for the
// page picture's aspect.
int32_t PrtPictWidth();
int32_t PrtPictHeight(int16_t page);
// Width to height of the page picture's graph part.
float PrtPictAspect(int16_t page);
