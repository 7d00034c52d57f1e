#include "instrfiles/edopen.h"

#include <QFileDialog>

#include "export/csvimport.h"
#include "files/fctlnames.h"
#include "files/mdlfile.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "instrfiles/mdlcmds.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "platform/files.h"

std::string gEdPath;
bool gEdDirty = false;
int16_t gEdKind = 0;
std::string gEdExt;
int16_t gEdRowLimit = 0;

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

// A pattern that matches the extension in any case ("*.[cC][sS][vV]"):
// file names here are case-sensitive, the kinds of files are not.
std::string AnyCase(const std::string& ext) {
    std::string out = "*";
    for (char c : ext) {
        const char lo = char(std::tolower((unsigned char)c)), up = char(std::toupper((unsigned char)c));
        out += lo == up ? std::string(1, c) : std::string{'[', lo, up, ']'};
    }
    return out;
}

// The name filter of a text: its name with the extensions as they are
// typed here ("Both File Types (*.csv *.zqt)"), matching any case; the
// dialog hides the patterns behind the name.
QString Filter(const std::string& text, const std::vector<std::string>& exts) {
    QString name = Cp1252ToQ(text);
    if (const qsizetype open = name.lastIndexOf(" ("); open > 0 && name.endsWith(')')) name.truncate(open);
    QString shown, pats;
    for (const std::string& e : exts) {
        shown += QString::fromStdString(" *" + FCtlLower(e));
        pats += QString::fromStdString(" " + AnyCase(e));
    }
    return name + " (" + shown.trimmed() + ") (" + pats.trimmed() + ")";
}

}  // namespace

void EdOpen(int16_t kind) {
    MdlSetKind(kind);
    if (kind < 0 || kind > 4) return;
    gEdRowLimit = MdlRowLimit(kind);
    gEdExt = FCtlLower(MdlExtText(kind));
    gEdKind = kind;
    StatCmdBegin();
    EdShowEditor(kind);
    StatCmdEnd();
}

const bool kEdCsvHooks = [] {
    gCsvEditorOpenHook = [](const std::string& path, int16_t kind) {
        gEdPath = path;
        EdOpen(kind);
    };
    return true;
}();

QStringList EdOpenFilters() {
    const std::string csv = ".csv";
    return {Filter(LangStr1Arg(19261, Upper(gEdExt)), {csv, gEdExt}), Filter(LangStr(19262), {csv}),
            Filter(LangStr(19285 + gEdKind), {gEdExt})};
}

std::string EdOpenFileDlg(QWidget* owner, const std::string& folder) {
    QFileDialog dlg(owner, Cp1252ToQ(LangStr(19260)), FsPathToQ(folder));
    dlg.setObjectName("EdOpenFileDlg");
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setNameFilters(EdOpenFilters());
    dlg.selectNameFilter(EdOpenFilters().front());
    if (SeamExec(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return "";
    return FsPathFromQ(dlg.selectedFiles().front());
}
