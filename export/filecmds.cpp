/*
 * Runs the menu commands for opening, converting, saving and closing files. FileOpenDlg packs the
 * chosen files into one string, which FileOpenFlow splits again to open them one after the other.
 * For a conversion the flow first hands that string to the conversion dialog through
 * gConvSelection and takes folder and extension back from gConvTargetDir and gConvTargetExt. Each
 * window it opens is then saved, unless the user declines, and closed before the next file.
 */
#include "export/filecmds.h"

#include <QFileDialog>
#include <filesystem>

#include "export/fileopen.h"
#include "export/filesave.h"
#include "export/fmfileconv.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/filesvc.h"
#include "frame/frmmain.h"
#include "frame/msg.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"
#include "platform/filedialog.h"
#include "platform/files.h"
#include "windows/registry.h"
#include "windows/wincmds.h"

// Must be set before FmFileConvShow, because loading that dialog derives its folder and its list
// of types from it.
std::string gConvSelection;
std::string gConvTargetDir;
std::string gConvTargetExt;

namespace {

// The characters the selection may take: the dialog's name buffer.
constexpr size_t kOpenBuffer = 2048;
constexpr size_t kConvBuffer = 16384;

QStringList OpenFilters() {
    struct Row {
        int32_t id;
        const char* masks;
    };
    static const Row kRows[] = {{11820, "*.bmp *.png *.pcx *.wmf *.zqs *.zqd *.csv *.txt"},
                                {11821, "*.bmp"}, {11826, "*.png"}, {11829, "*.pcx"}, {11825, "*.wmf"},
                                {11823, "*.zqs"}, {11824, "*.zqd"}, {11822, "*.csv"}, {11830, "*.txt"}};
    QStringList out;
    for (const Row& r : kRows) {
        // Extensions are matched without regard to case.
        QString masks = QString::fromLatin1(r.masks);
        // "*.bmp" becomes "*.bmp *.BMP", so both spellings pass the filter.
        masks += ' ' + masks.toUpper();
        out << Cp1252ToQ(LangStr(r.id)) + " (" + masks + ")";
    }
    return out;
}

// A text without NUL gives one part; "/d", "a.zqs" and "b.csv" joined by NULs give three, the
// folder first.
std::vector<std::string> SplitNul(const std::string& s) {
    std::vector<std::string> parts;
    size_t b = 0;
    for (;;) {
        const size_t e = s.find('\0', b);
        parts.push_back(s.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos) break;
        b = e + 1;
    }
    return parts;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Saves the active window (just opened) under the conversion's target.
void ConvSave(std::string target) {
    FileSaveByExt(target, WinGetActive(), true, true, false);
}

}  // namespace

std::string FileOpenDlg(bool convert) {
    QFileDialog dlg(gFrmMain, Cp1252ToQ(LangStr(convert ? 11834 : 11800)));
    dlg.setObjectName("FileOpenDlg");
    dlg.setProperty("helpId", convert ? 11834 : 11800);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setNameFilters(OpenFilters());
    FileDlgFitColumns(dlg);
    dlg.setDefaultSuffix(convert ? "zqs" : "bmp");
    std::string dir = gLastDir;
    // A folder preset in ComDlg.initDir wins over gLastDir; an accepted choice clears it below.
    if (gFrmMain && !gFrmMain->ComDlg.initDir.empty()) dir = gFrmMain->ComDlg.initDir;
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!dir.empty()) dlg.setDirectory(FsPathToQ(dir));
    if (!gLastFile.empty()) dlg.selectFile(FsPathToQ(gLastFile));
    const int rc = SeamExec(&dlg);
    DoEvents();
    if (rc != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    const QStringList files = dlg.selectedFiles();
    std::string text;
    if (files.size() == 1) {
        text = FsPathFromQ(files.front());
    } else {
        text = FsPathFromQ(QFileInfo(files.front()).absolutePath());
        for (const QString& f : files) text += '\0' + FsPathFromQ(QFileInfo(f).fileName());
    }
    // Two more characters are counted in, so the longest text accepted is 2046 characters for
    // opening and 16382 for a conversion. A longer one is dropped whole after the message, and the
    // caller sees the same as after Cancel.
    if (text.size() + 2 > (convert ? kConvBuffer : kOpenBuffer)) {
        MsgShow(13910);
        return {};
    }
    FileSetLastPath(files.size() == 1 ? text : FsPathFromQ(files.front()));
    if (gFrmMain) gFrmMain->ComDlg.initDir.clear();
    return text;
}

void FileOpenFlow(bool convert) {
    const std::string sel = FileOpenDlg(convert);
    if (sel.empty()) return;
    std::string dir, ext;
    if (convert) {
        gConvSelection = sel;
        if (FmFileConvShow() != 0) return;
        dir = gConvTargetDir;
        ext = gConvTargetExt;
    }
    const std::vector<std::string> parts = SplitNul(sel);
    if (parts.size() > 1) {
        std::string folder = parts.front();
        if (folder.empty() || folder.back() != '/') folder += '/';
        gLastDir = folder;
        bool first = true;
        for (size_t i = 1; i < parts.size(); ++i) {
            gLastFile = parts[i];
            const std::string path = folder + parts[i];
            const bool opened = FileOpenByExt(path, first, true);
            first = false;
            if (!convert) {
                // Opening ends at the first file that fails, also after a No to an ask-once
                // question; a conversion skips that file and goes on.
                if (!opened) break;
                continue;
            }
            if (!opened) continue;
            const std::string target = FileNewPath(path, dir, ext);
            bool save = true;
            bool stop = false;
            // Once gMsgYesAll is set, existing targets are overwritten without a question;
            // gMsgNoAll skips each of them, and Cancel ends the loop.
            if (Exists(target) && !gMsgYesAll) {
                if (gMsgNoAll) {
                    save = false;
                } else {
                    const int16_t a = MsgAskToAll1Arg(13700, target);
                    if (a == kMsgCancel) stop = true;
                    else save = a == kMsgYes || gMsgYesAll;
                }
            }
            if (stop) {
                // The file just opened is still on screen after Cancel, so it is closed unsaved.
                WinClose(WinGetActive());
                break;
            }
            if (save) ConvSave(target);
            // Relies on the file just opened being the active window, as ConvSave does.
            WinClose(WinGetActive());
        }
        // The to-all answers hold for one run; left set, they would silence the overwrite question
        // in the next conversion.
        gMsgYesAll = false;
        gMsgNoAll = false;
        return;
    }
    bool first = true;
    if (!convert) {
        FileOpenByExt(sel, first, true);
        return;
    }
    if (!FileOpenByExt(sel, first, true)) return;
    const std::string target = FileNewPath(sel, dir, ext);
    // A single file gets the plain question; after No the window is closed without a save.
    if (!Exists(target) || MsgAskYesNoDefNo1Arg(13700, target) != kMsgNo) ConvSave(target);
    WinClose(WinGetActive());
}

void FileMnOpen() {
    StatCmdBegin();
    FileOpenFlow(false);
    StatCmdEnd();
}

void FileMnConvert() {
    StatCmdBegin();
    FileOpenFlow(true);
    StatCmdEnd();
}

void FileMnSaveAs() {
    StatCmdBegin();
    FileSaveWinAs(WinGetActive());
    StatCmdEnd();
}

void FileMnClose() { WinCmdClose(); }
