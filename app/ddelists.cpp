// The automation server's lists: the instrument's catalogue and the dataset
// files of a PC folder, handed over on the clipboard.
#include <dirent.h>
#include <sys/stat.h>

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "app/dde.h"
#include "export/filecmds.h"
#include "frame/bracket.h"
#include "frame/msg.h"
#include "link/connect.h"
#include "link/dscmd.h"
#include "link/transfer.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "windows/multtrans.h"

namespace {

QClipboard* Clip() { return QGuiApplication::clipboard(); }

bool EndsWithZqd(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".zqd";
}

// A file time as the short date and the time of the user's settings, as
// every other date text of the program shows it: two fields a client can
// split at the blank, without a time-zone name.
std::string DateTimeText(time_t when) {
    const QDateTime dt = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(when));
    const double serial = static_cast<double>(QDate(1899, 12, 30).daysTo(dt.date())) +
                          dt.time().msecsSinceStartOfDay() / 86400000.0;
    return LocShortDate(serial) + " " + LocLongTime(serial);
}

void DdeCatalogToClipboard() {
    ProgrBegin(InstrScreenSizeEst());
    if (gInstrConnected) {
        StatBusyLng(10131);
        DdeClipClear();
        ByteBuf answer;
        const CmdErrorCode code = DdeCatalogGet(answer);
        // A failed catalogue leaves the clipboard empty: that is how a client
        // tells it from an answer.
        if (code == 0) DdeClipSetText(std::string(answer.begin(), answer.end()));
        ProgrTick();
        if (code != 0) {
            gComError = code;
            InstrCommErrShow();
        }
    }
    ProgrEnd();
    MultTransStop();
}

}  // namespace

std::string DdeClipText() { return Cp1252FromQ(Clip()->text()); }

std::string DdeClipPath() { return FsPathFromQ(Clip()->text()); }

void DdeClipSetText(const std::string& text) {
    Clip()->setText(Cp1252ToQ(text));
    if (Clip()->text() != Cp1252ToQ(text)) MsgShow(13050);
}

void DdeClipClear() { Clip()->clear(); }

bool DdeClipHasPicture() {
    const QMimeData* data = Clip()->mimeData();
    return data && data->hasImage() && !Clip()->image().isNull();
}

CmdErrorCode DdeCatalogGet(ByteBuf& answer) {
    answer.clear();
    CmdErrorCode code = InstrDsList(answer);
    if (code == 0 && answer.empty()) code = kCmdTimeout;
    return code;
}

void DdeListDatasets() { DdeCatalogToClipboard(); }

void DdeListSweeps() { DdeCatalogToClipboard(); }

void DdeListDatasetFiles() {
    const std::string picked = FileOpenDlg(false);
    std::string folder, name;
    const size_t nul = picked.find('\0');
    if (nul != std::string::npos) {
        // Several files: the folder, then the names.
        folder = picked.substr(0, nul) + "/";
        name = picked.substr(nul + 1);
        name = name.substr(0, name.find('\0'));
    } else if (const size_t slash = picked.rfind('/'); slash != std::string::npos) {
        folder = picked.substr(0, slash + 1);
        name = picked.substr(slash + 1);
    }
    DdeClipClear();
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    std::string text;
    int count = 0, index = 1;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (!EndsWithZqd(entry)) continue;
        struct stat st {};
        const std::string path = (folder.empty() ? std::string("./") : folder) + entry;
        const time_t when = ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
        text += Cp1252FromQ(FsPathToQ(entry)) + " , " + DateTimeText(when) + " ;";
        ++count;
        if (entry == name) index = count;
    }
    ::closedir(dir);
    if (count == 0) return;
    DdeClipSetText(std::to_string(count) + "," + text + std::to_string(index));
}
