/*
 * Copies the selected files between gDsFolder and the instrument and deletes selected ones on the
 * instrument. Both copying runs go through the source rows in order, ask before they overwrite,
 * and update the target list row by row instead of filling it anew. An answer meant for all files
 * holds for one run: EndRun clears it and calls InstrLocal, so once the connection stands, a run
 * is left by break and not by return.
 */
#include "instrfiles/fctlxfer.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "datasets/dsfolder.h"
#include "datasets/fso.h"
#include "files/fctlnames.h"
#include "files/filecmd.h"
#include "frame/captions.h"
#include "frame/msg.h"
#include "instrfiles/fctllists.h"
#include "link/comport.h"
#include "link/connect.h"
#include "platform/files.h"
#include "platform/rawfile.h"

namespace fs = std::filesystem;

namespace {

// "%s was not sent: its name differs only in case from %s, ..."
constexpr int32_t kMsgCaseTwin = 13705;

QTreeWidgetItem* FindByText(QTreeWidget* list, const std::string& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = list->topLevelItem(i);
        if (FCtlLower(FCtlItemText(it)) == FCtlLower(text)) return it;
    }
    return nullptr;
}

// 1 overwrite, 0 skip, -1 end the run.
int AskOverwrite(const std::string& name) {
    if (gMsgYesAll) return 1;
    if (gMsgNoAll) return 0;
    InstrRemote(20);
    const int16_t a = MsgAskToAll1Arg(13700, name);
    // Any answer other than Yes or No ends the run.
    return a == kMsgYes ? 1 : a == kMsgNo ? 0 : -1;
}

void EndRun() {
    gMsgYesAll = false;
    gMsgNoAll = false;
    InstrLocal();
}

void CopyDateTime(const QTreeWidgetItem* from, QTreeWidgetItem* to) {
    // On an FCtlRow, setText marks the column as stored, so the copied text replaces the one the
    // row would form from its own date.
    to->setText(1, from->text(1));
    to->setText(2, from->text(2));
}

// A folder in gDsFolder named like the file, in any case.
bool FolderNamed(const std::string& name) {
    std::error_code ec;
    for (fs::directory_iterator it(gDsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // An error about one entry goes into e2, apart from ec, which controls the loop.
        std::error_code e2;
        if (FCtlLower(it->path().filename().string()) == FCtlLower(name) && it->is_directory(e2)) return true;
    }
    return false;
}

}  // namespace

void FCtlUpload(QTreeWidget* source, QTreeWidget* target) {
    if (InstrRemote(1) != 0) {
        MsgShow(12630);
        return;
    }
    auto rec = std::make_unique<InstrFileRec>();
    // The files sent in this run, text and key: the instrument does not tell
    // names apart by case, so a second PC file whose name differs from a
    // sent one only so would replace it.
    std::vector<std::pair<std::string, std::string>> sent;
    for (int i = 0; i < source->topLevelItemCount(); ++i) {
        QTreeWidgetItem* src = source->topLevelItem(i);
        if (!src->isSelected() || FCtlLvItemIsFolder(src)) continue;
        const std::string text = FCtlItemText(src), key = FCtlItemKey(src);
        const auto twin = std::find_if(sent.begin(), sent.end(),
                                       [&](const auto& s) { return FCtlLower(s.first) == FCtlLower(text); });
        // This must come before the search in the target list, which by now has a row for the file
        // just sent and would lead to the question whether to overwrite it. After "abc" was sent,
        // "ABC" is reported together with the key of "abc" and skipped.
        if (twin != sent.end()) {
            InstrRemote(20);
            MsgShow2Arg(kMsgCaseTwin, key, twin->second);
            continue;
        }
        QTreeWidgetItem* match = FindByText(target, text);
        if (match) {
            const int a = AskOverwrite(text);
            if (a < 0) break;
            if (a == 0) continue;
        }
        *rec = InstrFileRec();
        int16_t failLine = 0;
        if (!MdlRead(FsoSubFolder(gDsFolder, key), *rec, failLine, false)) {
            MsgShow1Arg(13600, key);
            break;
        }
        // The instrument takes a limited number of points. With the user's consent the record in
        // memory is resampled, while the file on the PC keeps all its points; without it the run
        // ends.
        if (gFileKind == kFileTransducer && rec->Count > kInstrTransducerPoints) {
            if (MsgAskYesNoDefNo2Arg(14312, rec->Name + gFileExt, std::to_string(kInstrTransducerPoints)) != kMsgYes)
                break;
            InstrFileResample(*rec);
        }
        InstrRemote(1);
        const CmdErrorCode r = InstrFilePut(*rec, gFileKind);
        if (r != 0) {
            // Three error codes have messages of their own; the others share the general one.
            MsgShow(r == 3 ? 13720 : r == 9 ? 12640 : r == 14 ? 12750 : 12630);
            break;
        }
        // Noted after a successful transfer, so a file that was skipped at the overwrite question
        // does not block a later twin.
        sent.emplace_back(text, key);
        if (!match) {
            // Creating the item with the list as parent appends it and hands it over. It gets no
            // key, as is the rule for instrument rows.
            match = new QTreeWidgetItem(target);
            match->setIcon(0, src->icon(0));
        }
        // An existing row is updated too, so it takes over the upper and lower case of the name
        // just sent.
        match->setData(0, kFCtlTextRole, QByteArray::fromStdString(text));
        match->setText(0, src->text(0));
        CopyDateTime(src, match);
        match->setSelected(false);
    }
    EndRun();
}

void FCtlDownload(QTreeWidget* source, QTreeWidget* target) {
    if (InstrRemote(1) != 0) {
        MsgShow(12630);
        return;
    }
    const std::string noun = LangStr(kTxtKindNoun + gFileKind);
    auto rec = std::make_unique<InstrFileRec>();
    auto old = std::make_unique<InstrFileRec>();
    for (int i = 0; i < source->topLevelItemCount(); ++i) {
        QTreeWidgetItem* src = source->topLevelItem(i);
        if (!src->isSelected()) continue;
        const std::string text = FCtlItemText(src);
        // The name comes from the instrument and becomes a file name here:
        // it must be a plain name of the kind, never a path.
        if (!FCtlNameValid(text, gFileKind)) {
            InstrRemote(20);
            MsgShow2Arg(13550, text, noun);
            continue;
        }
        int16_t code = 0;
        const std::string bare = FCtlStdSplitName(text, gFileKind, code);
        InstrRemote(1);
        *rec = InstrFileRec();
        if (InstrFileGet(bare, *rec, gFileKind, code)) {
            // InstrFileGet tells just that it failed; the reason is in gComError.
            const CmdErrorCode e = gComError;
            MsgShow(e == 14 ? 12750 : e == 9 ? 12640 : 12630);
            break;
        }
        const std::string fileName = text + gFileExt;
        // A file cannot be written where a folder has its name, and a folder that differs in case
        // is refused as well.
        if (FolderNamed(fileName)) {
            InstrRemote(20);
            MsgShow1Arg(13680, fileName);
            continue;
        }
        // A file of the same name in any case is the one overwritten.
        const std::string onDisk = FCtlPcFileFind(fileName);
        // If "abc.zqc" arrives and "ABC.ZQC" is on disk, the path leads to "ABC.ZQC", so no second
        // file appears beside it.
        const bool exists = !onDisk.empty();
        const std::string path = FsoSubFolder(gDsFolder, exists ? onDisk : fileName);
        QTreeWidgetItem* item = nullptr;
        if (exists) {
            const int a = AskOverwrite(fileName);
            if (a < 0) break;
            if (a == 0) continue;
            item = FindByText(target, text);
            if (gFileKind == kFileTransducer) {
                int16_t failLine = 0;
                *old = InstrFileRec();
                // Replacing a file that has more points than the instrument can hold would lose
                // detail, hence the second question. An old file that cannot be read is replaced
                // without it.
                if (MdlRead(path, *old, failLine, false) && old->Count > kInstrTransducerPoints &&
                    MsgAskYesNoDefNo2Arg(14313, "", "") != kMsgYes)
                    continue;
            }
        }
        if (!MdlWrite(path, *rec, true)) {
            MsgShow1Arg(13610, fileName);
            break;
        }
        // A plain item forms nothing by itself, so the shown name and icon are set along with the
        // key and text. The key has the extension and the text does not, as in FCtlPcListFill.
        if (!exists) {
            item = new QTreeWidgetItem(target);
            item->setData(0, kFCtlKeyRole, QByteArray::fromStdString(fileName));
            item->setData(0, kFCtlTextRole, QByteArray::fromStdString(text));
            item->setText(0, FsPathToQ(text));
            item->setIcon(0, src->icon(0));
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
        // There is no row when the overwritten file was not listed, for example because its inside
        // name differed; the file is then replaced and the list stays as it is.
        if (item) {
            CopyDateTime(src, item);
            item->setSelected(false);
        }
        // This comes after the write, which would otherwise leave the current time on the file
        // instead of the record's.
        FsSetWriteTimeLocal(path, rec->Year, rec->Month, rec->Day, rec->Hour, rec->Minute, rec->Second);
    }
    EndRun();
}

void FCtlInstrDelete(QTreeWidget* list) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = list->topLevelItem(i);
        // The rows stay in place; FCtlInstrListFill brings the list back in line with the
        // instrument.
        if (it->isSelected()) InstrFileDelete(FCtlItemText(it), gFileKind);
    }
}
