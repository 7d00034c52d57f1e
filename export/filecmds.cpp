#include "export/filecmds.h"

#include <QFileDialog>

#include "app/bracket.h"
#include "app/captions.h"
#include "app/mfmain.h"
#include "app/pbdraw.h"
#include "export/fileopen.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "platform/files.h"
#include "windows/wincmds.h"

#define ORV_EXPORT_DEFAULT __attribute__((weak))

ORV_EXPORT_DEFAULT std::string FileOpenDlg(bool convert) {
    QFileDialog dlg(gMfMain, convert ? QString() : Cp1252ToQ(LangStr(11800)));
    dlg.setObjectName("FileOpenDlg");
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (gMfMain && !gMfMain->ComDlg.initDir.empty()) dlg.setDirectory(FsPathToQ(gMfMain->ComDlg.initDir));
    if (SeamExec(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return FsPathFromQ(dlg.selectedFiles().front());
}

ORV_EXPORT_DEFAULT void FileMnOpen() {
    StatCmdBegin();
    const std::string path = FileOpenDlg(false);
    if (!path.empty()) {
        FileSetLastPath(path);
        bool first = true;
        FileOpenByExt(path, first, false);
    }
    StatCmdEnd();
}

ORV_EXPORT_DEFAULT void FileMnClose() { WinCmdClose(); }
ORV_EXPORT_DEFAULT void FileMnSaveAs() {}
ORV_EXPORT_DEFAULT void FileMnConvert() {}
ORV_EXPORT_DEFAULT void ClipMnCopyData() {}
// Nothing can be saved yet: a window is kept as if the user cancelled.
ORV_EXPORT_DEFAULT bool FileSaveWinAs(int16_t) { return false; }
