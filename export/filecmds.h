// The file, clipboard and printing commands of the menus and the toolbar.
//
// Copy Data and the print commands are weak stand-ins here until their
// modules bring their own.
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

// Open and Convert: the open dialog, then each chosen file opened (and, for
// a conversion, saved under the target folder and type and closed again).
void FileOpenFlow(bool convert);
// The open dialog (several files): "" when cancelled; one path; or the
// folder, then each name, separated by NUL characters.
std::string FileOpenDlg(bool convert);
// The Save As dialog of a window with the file types of its kind: true when
// a name was chosen and handled.
bool FileSaveWinAs(int16_t win);
// The write test before a save: the folder takes a new file and an existing
// target is writable. Shows the reason and answers false otherwise.
bool FileCanWrite(const std::string& path);
// folder/ + the path's name without extension + ext.
std::string FileNewPath(const std::string& path, const std::string& folder, const std::string& ext);

// The conversion's choices (fmfileconv.h fills the last two).
extern std::string gConvSelection;
extern std::string gConvTargetDir;
extern std::string gConvTargetExt;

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
