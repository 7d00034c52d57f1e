// The automation server's recalls: a dataset from the instrument or a PC
// file shown in the viewer (or loaded as a window) long enough to leave its
// picture on the clipboard.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/dde.h"
#include "app/mfmain.h"
#include "datasets/dsfile.h"
#include "datasets/dsnames.h"
#include "datasets/dsserial.h"
#include "datasets/dsvwwin.h"
#include "export/zqs.h"
#include "frame/dialogs.h"
#include "frame/filesvc.h"
#include "frame/msg.h"
#include "link/dscmd.h"
#include "platform/files.h"
#include "platform/hwnd.h"
#include "windows/registry.h"


namespace {

// A path from the clipboard may only name a regular file: a folder or a
// device is no file, and a FIFO would block the program.
bool DdeRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Shows path in the viewer and closes every window that opened meanwhile;
// the viewer form itself stays until "CloseDataset".
void DdeShowInViewer(const std::string& path) {
    gDlgModeless = true;
    bool freeBefore[kWinMax + 1] = {};
    for (int16_t w = 1; w <= kWinMax; ++w) freeBefore[w] = !WinInUse(w);
    DsVwShowFile(path, HwndOf(gMfMain));
    for (int16_t w = 1; w <= kWinMax; ++w) {
        if (!freeBefore[w] || !WinInUse(w)) continue;
        const int16_t depth = gDlgDepth;
        gDlgDepth = 0;
        WinClose(w);
        gDlgDepth = depth;
    }
}

void DdeRecallStatus(bool picture) {
    DdeSetStatus(picture ? kDdeStatusDone : kDdeStatusRecallFailed);
}

}  // namespace

std::string DdeRecallStem(const std::string& name) {
    std::string stem;
    for (char c : name)
        if (std::string_view(".\\/:*?\"<>|").find(c) == std::string_view::npos && c != '\0') stem += c;
    return stem;
}

bool DdeDsTmpWrite(const DsHeaderRec& hdr, const ByteBuf& nodes, const ByteBuf& actTrace, const ByteBuf& refTrace,
                   const ByteBuf& misc) {
    const std::string& path = gDdeRecallPath;
    const std::string shown = DsFileMsgName(path);
    if (!InstrDsHeaderOk(hdr) || !DsRecordsWhole(nodes, actTrace, refTrace, misc)) {
        MsgShow1Arg(kDsMsgWriteError, shown);
        return false;
    }
    const ByteBuf bytes = DsSerialise(hdr, nodes, actTrace, refTrace, misc);
    // The private temporary folder is ours alone; a file left there by an
    // earlier recall goes before this one is created afresh.
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(path.c_str());
        MsgShow1Arg(kDsMsgWriteError, shown);
    }
    return ok;
}

void DdeRecallFromInstr() {
    gDdeRecallName = DdeClipText();
    // The name has been read; the clipboard now waits for the picture.
    DdeClipClear();
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
    CmdErrorCode code = kCmdBadData;
    if (gDdeRecallName.empty() || DsNameValid(gDdeRecallName))
        code = InstrDsGet(gDdeRecallName, hdr, nodes, act, ref, misc);
    if (code != 0) {
        MsgShow(code == kCmdTimeout ? 12640 : 12630);
        DdeSetStatus(kDdeStatusRecallFailed);
        return;
    }
    gDdeRecallBase = DdeRecallStem(gDdeRecallName);
    const std::string folder = FsTempFolder();
    const std::string file = gDdeRecallBase + ".zqd";
    if (folder.empty() || !FileNameValid(file)) {
        DdeSetStatus(kDdeStatusRecallFailed);
        return;
    }
    // Computed once: the viewer opens exactly the file written.
    gDdeRecallPath = folder + "/" + file;
    const bool written = DdeDsTmpWrite(hdr, nodes, act, ref, misc);
    if (written) DdeShowInViewer(gDdeRecallPath);
    gDlgModeless = false;
    ::unlink(gDdeRecallPath.c_str());
    DdeRecallStatus(written && DdeClipHasPicture());
}

void DdeRecallDatasetFromPc() {
    const std::string path = DdeClipPath();
    gDdeRecallPath = path;
    if (!DdeRegularFile(path)) {
        DdeSetStatus(kDdeStatusRecallFailed);
        return;
    }
    DdeShowInViewer(path);
    gDlgModeless = false;
    DdeRecallStatus(DdeClipHasPicture());
}

void DdeRecallSweepFromPc() {
    const std::string path = DdeClipPath();
    gDdeRecallPath = path;
    if (!DdeRegularFile(path)) {
        DdeSetStatus(kDdeStatusRecallFailed);
        return;
    }
    gDlgModeless = true;
    const bool loaded = ZqsLoad(path);
    gDlgModeless = false;
    DdeRecallStatus(loaded && DdeClipHasPicture());
}
