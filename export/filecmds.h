// The file, clipboard and printing commands of the menus and the toolbar.
//
// Copy Data is a weak stand-in here until its module brings its own; the
// print commands live in the printing modules.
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
