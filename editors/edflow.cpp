/*
 * Runs New, Open and Save for the table editors through EdFormOps, so a form supplies only its own
 * loading, writing, sorting and checking. gEdKind selects the texts, gEdPath the file given at
 * start, and gEdDirty tells whether edits are unsaved. New and Open first pass EdAskSave, and the
 * commands clear gEdDirty only once their work has succeeded. Row sorting and key navigation work
 * on plain values and need no form.
 */
#include "editors/edflow.h"

#include <Qt>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "files/edfile.h"
#include "files/fctlnames.h"
#include "files/mdlfile.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "frame/parse.h"
#include "instrfiles/edopen.h"

namespace {

// The error_code form does not throw, so a path that cannot be examined simply counts as no
// folder.
bool FolderExists(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

std::string Upper(std::string s) {
    // The cast matters for bytes above 127: toupper is undefined for a negative char other than
    // EOF.
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

}  // namespace

// The kind is added to a base id, so the texts of the kinds must lie in consecutive ids in the
// order of gEdKind.
std::string EdTitle() { return LangStr(19275 + gEdKind); }
std::string EdNoun() { return LangStr(kTxtKindNoun + gEdKind); }
int32_t EdFormHelpId() { return 12461 + gEdKind; }

std::string EdStartCaption() {
    return gEdPath.empty() ? EdTitle() : EdTitle() + LangStr(19221) + gEdPath;
}

std::string EdStartFolder() {
    if (!gEdPath.empty() && FolderExists(EdFileFolder(gEdPath))) return EdFileFolder(gEdPath);
    // gFileKind indexes gFilePaths, so it is range-checked before use here and in EdCmdOpen.
    if (gFileKind >= 0 && gFileKind < kFileKindCount && FolderExists(gFilePaths[gFileKind]))
        return gFilePaths[gFileKind];
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

int EdExtIndexFor(const std::string& path) {
    const std::string csv = LangStr(kTxtExtCsv);
    // Only the last three characters of the list text are compared, which turns ".CSV" into "CSV".
    return StrEqualNoCase(EdFileExt(path), csv.size() >= 3 ? csv.substr(csv.size() - 3) : csv) ? 1 : 0;
}

std::string EdNumText(double value) { return StrGeneralNum(value); }

std::string EdTrim(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return text.substr(b, text.find_last_not_of(" \t") - b + 1);
}

bool EdAskSave(EdFormOps& form) {
    if (!gEdDirty) return true;
    // An answer other than Yes goes on and gives up the edits.
    if (MsgAskYesNo(14240) != kMsgYes) return true;
    EdCmdSave(form);
    // Judged by the flag: a refused, cancelled or failed save leaves it set, which stops the
    // calling command.
    return !gEdDirty;
}

void EdCmdNew(EdFormOps& form) {
    if (!EdAskSave(form)) return;
    form.EdSetCaption(EdTitle());
    form.EdClearValues();
    // Cleared last, because emptying the boxes raises their change signals, and those set the flag
    // again.
    gEdDirty = false;
}

void EdCmdOpen(EdFormOps& form) {
    if (!EdAskSave(form)) return;
    const std::string path = EdOpenFileDlg(form.EdWindow(), EdStartFolder());
    if (path.empty()) return;
    if (form.EdLoad(path)) {
        // Follows the load because a changed name box resets the caption to the bare title.
        form.EdSetCaption(EdTitle() + LangStr(19221) + EdFileTitle(path));
        gEdDirty = false;
    }
    // The folder is remembered even when the form refused the file.
    if (gFileKind >= 0 && gFileKind < kFileKindCount) gFilePaths[gFileKind] = EdFileFolder(path);
}

// Nothing is written until name, rows and folder are settled, and each early return leaves
// gEdDirty as it was.
bool EdCmdSave(EdFormOps& form) {
    const std::string name = form.EdName();
    // An empty name passes here and is left to the form's input check, as CtCheckRowsOf does with
    // its own message.
    if (!name.empty() && !FCtlNameValid(name, gEdKind)) {
        MsgShow1Arg(14220, EdNoun());
        form.EdFocusName();
        return false;
    }
    if (FCtlLower(name) == "none") {
        MsgShow1Arg(14260, EdNoun());
        form.EdFocusName();
        return false;
    }
    // Sorting can move rows, so it precedes the check, whose messages and focus refer to row
    // positions.
    form.EdSort();
    if (!form.EdCheckInput()) return false;
    const std::string ext = form.EdExtText();
    const std::string folder =
        GnlBrowseFolder(form.EdWindow(), LangStr1Arg(19270, Upper(name + ext)), EdStartFolder());
    if (folder.empty()) return false;
    // The name passed the name rule, so it stays inside the chosen folder.
    const std::string path = (std::filesystem::path(folder) / (name + FCtlLower(ext))).string();
    bool written = false;
    if (!form.EdWrite(path, written)) {
        MsgShow1Arg(13610, name + ext);
        return false;
    }
    // A declined replacement wrote nothing: the edits are still unsaved.
    if (!written) return false;
    form.EdSetCaption(EdTitle() + LangStr(19221) + name + ext);
    gEdDirty = false;
    return true;
}

bool EdDescrCheck(const std::string& text) {
    if (text.find_first_of("',\"") == std::string::npos) return true;
    MsgShow(14200);
    return false;
}

// Returns false at the edges of the grid. With 5 columns, Right from column 5 of row 0 goes to
// column 1 of row 1, and Left from there goes back; Up and Down keep the column.
bool EdKeyTarget(int cols, int rowLimit, int col, int row, int key, int& toCol, int& toRow) {
    const int last = rowLimit - 1;
    toCol = col;
    toRow = row;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        if (col < cols) {
            toCol = col + 1;
            return true;
        }
        if (row >= last) return false;
        toCol = 1;
        toRow = row + 1;
        return true;
    case Qt::Key_Left:
        if (col > 1) {
            toCol = col - 1;
            return true;
        }
        if (row <= 0) return false;
        toCol = cols;
        toRow = row - 1;
        return true;
    case Qt::Key_Down:
        if (row >= last) return false;
        toRow = row + 1;
        return true;
    case Qt::Key_Up:
        if (row <= 0) return false;
        toRow = row - 1;
        return true;
    default:
        return false;
    }
}

// Swaps the first neighbouring pair that is out of order, then starts again from the top until a
// pass finds none. Every row must have a cell at index key.
bool EdSortRows(std::vector<std::vector<std::string>>& rows, size_t key, bool integer) {
    auto num = [integer](const std::string& t) {
        const double v = EdVal(t);
        return integer ? std::floor(v) : v;
    };
    bool moved = false;
    for (;;) {
        bool swapped = false;
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            const std::string& a = rows[i][key];
            const std::string& b = rows[i + 1][key];
            // Only a strictly smaller number moves up, which keeps equal keys in their order. With
            // integer set, 2.7 and 2.1 both count as 2 and stay put. An empty key sinks below a
            // filled one.
            if ((a.empty() && !b.empty()) || (!a.empty() && !b.empty() && num(b) < num(a))) {
                std::swap(rows[i], rows[i + 1]);
                swapped = moved = true;
                break;
            }
        }
        if (!swapped) return moved;
    }
}
