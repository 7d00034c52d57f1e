// The download and upload series of FmDsXfer: each selected dataset in list
// order, "GR" 3 before each dataset command, "GR" 20 before each question,
// "GL" at the end whatever stopped the series.
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "datasets/dsfile.h"
#include "datasets/dsfolder.h"
#include "datasets/dslists.h"
#include "datasets/dsmarker.h"
#include "datasets/dsnames.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsversion.h"
#include "datasets/dsxfer.h"
#include "frame/captions.h"
#include "frame/msg.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

constexpr CmdErrorCode kCmdRefused = 2;
constexpr CmdErrorCode kCmdNoRoom = 3;
// "%s is not a valid dataset name"
constexpr int32_t kMsgBadName = 13400;
// "%s was not sent: its name differs only in case from %s, ..."
constexpr int32_t kMsgCaseTwin = 13705;

// A list's first item whose text equals text without regard to case.
QTreeWidgetItem* ItemNamed(QTreeWidget* list, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).compare(text, Qt::CaseInsensitive) == 0) return list->topLevelItem(i);
    return nullptr;
}

// Icon, date and time of from given to the item.
void CopyLook(QTreeWidgetItem* to, const QTreeWidgetItem* from) {
    DsLvSetIcon(to, DsLvIcon(from));
    to->setText(1, from->text(1));
    to->setText(2, from->text(2));
    to->setSelected(false);
}

// The message of a failed download after its retry.
void DownloadErr(CmdErrorCode r) {
    if (r == kCmdTimeout)
        MsgShow(12640);
    else if (r == kCmdBadData)
        MsgShow(12750);
    else if (r == kCmdLineEvent)
        MsgShow(ComEventMsgId(gComLastEvent));
    else
        MsgShow(12630);
}

// One of the "to all" questions of the upload: true to go on with the dataset.
// stop is set by Cancel.
bool AskToAll(bool& yesAll, bool& noAll, bool& stop, int16_t answer) {
    bool go = false;
    if (answer == kMsgYes) {
        yesAll = gMsgYesAll;
        go = true;
    } else if (answer == kMsgNo) {
        noAll = gMsgNoAll;
    } else {
        stop = true;
    }
    gMsgYesAll = false;
    gMsgNoAll = false;
    return go;
}

}  // namespace

void DsXferDownload(QTreeWidget* lvInstr, QTreeWidget* lvPc) {
    if (InstrRemote(10) != kCmdOk) {
        MsgShow(12630);
        return;
    }
    DsInstrListRefresh(lvInstr);
    for (int i = 0; i < lvInstr->topLevelItemCount(); ++i) {
        if (gDsXferCancel) break;
        QTreeWidgetItem* item = lvInstr->topLevelItem(i);
        if (!item->isSelected()) continue;
        const std::string name = Cp1252FromQ(item->text(0));
        DsXferStep(LangStr1Arg(19111, name));
        // A name that is no dataset name can neither travel in the request
        // nor become a file here: that one dataset is named and skipped.
        if (!DsNameValid(name)) {
            InstrRemote(20);
            MsgShow1Arg(kMsgBadName, DsNameShown(name));
            continue;
        }
        DsHeaderRec hdr;
        ByteBuf nodes, act, ref, misc;
        InstrRemote(3);
        DsXferBytesBegin(0);
        CmdErrorCode r = InstrDsGet(name, hdr, nodes, act, ref, misc);
        DsXferBytesEnd();
        if (r == kCmdTimeout) {
            MsgShow(12640);
            break;
        }
        if (r != kCmdOk) {
            IntvWait(500);
            ComFlushIn();
            InstrRemote(3);
            DsXferBytesBegin(0);
            r = InstrDsGet(name, hdr, nodes, act, ref, misc);
            DsXferBytesEnd();
            if (r != kCmdOk) {
                DownloadErr(r);
                break;
            }
        }
        if (!DsMarkerBufCheck(hdr, misc)) {
            MsgShow(12750);
            break;
        }
        if (!DsXferStore(item, hdr, nodes, act, ref, misc, lvPc)) break;
    }
    gMsgYesAll = false;
    gMsgNoAll = false;
    InstrLocal();
}

bool DsXferStore(QTreeWidgetItem* instrItem, DsHeaderRec& hdr, const ByteBuf& nodes, const ByteBuf& actTrace,
                 const ByteBuf& refTrace, const ByteBuf& misc, QTreeWidget* lvPc) {
    // The name becomes a path in the folder: only a dataset name may. One
    // such dataset is not stored, and the series goes on with the next.
    if (!DsNameValid(hdr.Name)) {
        InstrRemote(20);
        MsgShow1Arg(kMsgBadName, DsNameShown(hdr.Name));
        return true;
    }
    const std::string file = DsNameToFile(hdr.Name);
    std::error_code ec;
    if (fs::is_directory(fs::path(gDsFolder) / file, ec)) {
        InstrRemote(20);
        MsgShow1Arg(13680, file);
        return true;
    }
    const QString text = Cp1252ToQ(hdr.Name);
    if (!DsFileFind(hdr.Name).empty()) {
        if (!gMsgYesAll) {
            if (gMsgNoAll) return true;
            InstrRemote(20);
            const int16_t answer = MsgAskToAll1Arg(13700, hdr.Name);
            if (answer == kMsgCancel) gDsXferCancel = true;
            if (answer != kMsgYes) return true;
        }
    }
    if (!DsFileWrite(hdr, nodes, actTrace, refTrace, misc)) return true;
    // The item names the file as it was written, in case the instrument
    // sent a dataset under another name than the one asked for.
    const QString key = FsPathToQ(fs::path(DsFileFind(hdr.Name)).filename().string());
    QTreeWidgetItem* item = ItemNamed(lvPc, text);
    if (item && DsLvItemIsFolder(item)) item = nullptr;
    if (!item) {
        item = new QTreeWidgetItem;
        item->setText(0, text);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        lvPc->addTopLevelItem(item);
    }
    item->setData(0, Qt::UserRole, key);
    CopyLook(item, instrItem);
    return true;
}

void DsXferUpload(QTreeWidget* lvPc, QTreeWidget* lvInstr) {
    if (InstrRemote(10) != kCmdOk) {
        MsgShow(12630);
        return;
    }
    DsInstrListRefresh(lvInstr);
    bool owYes = false, owNo = false, mdYes = false, mdNo = false;
    struct Sent {
        QString text;      // the dataset's name as listed
        std::string file;  // its file on the PC
    };
    std::vector<Sent> sent;  // the datasets sent in this series
    for (int i = 0; i < lvPc->topLevelItemCount(); ++i) {
        if (gDsXferCancel) break;
        QTreeWidgetItem* item = lvPc->topLevelItem(i);
        if (DsLvItemIsFolder(item) || !item->isSelected()) continue;
        const std::string text = Cp1252FromQ(item->text(0));
        DsXferStep(LangStr1Arg(19110, text));
        // The instrument does not tell names apart by case: of two PC
        // datasets whose names differ only so, the second would replace the
        // first one sent in this series.
        const auto twin = std::find_if(sent.begin(), sent.end(), [&](const Sent& s) {
            return s.text.compare(item->text(0), Qt::CaseInsensitive) == 0;
        });
        const std::string file = fs::path(DsLvPcPath(item)).filename().string();
        if (twin != sent.end()) {
            InstrRemote(20);
            // Two files may hold the very same name; then only their file
            // names tell the operator which is which.
            const bool same = twin->text == item->text(0);
            MsgShow2Arg(kMsgCaseTwin, same ? file : text, same ? twin->file : Cp1252FromQ(twin->text));
            continue;
        }
        DsHeaderRec hdr;
        ByteBuf nodes, act, ref, misc;
        if (!DsFileRead(DsLvPcPath(item), hdr, nodes, act, ref, misc)) continue;
        bool upgrade = false;
        const int16_t check = DsVersionCheck(hdr, upgrade);
        if (check != -1) {
            InstrRemote(20);
            if (MsgAskOkCancel1Arg(check == 1 ? 13450 : 13460, hdr.Name) == kMsgOk) continue;
            break;
        }
        bool stop = false;
        if (ItemNamed(lvInstr, item->text(0)) && !owYes) {
            if (owNo) continue;
            InstrRemote(20);
            if (!AskToAll(owYes, owNo, stop, MsgAskToAll1Arg(13700, text))) {
                if (stop) break;
                continue;
            }
        }
        if (InstrModelLess(gInstrModelCode, hdr.ModelCode) && !mdYes) {
            if (mdNo) continue;
            InstrRemote(20);
            const int16_t answer = MsgAskToAll3Arg(13490, InstrModelShortName(1, hdr.ModelCode), text,
                                                   InstrModelShortName(gInstrFamily, gInstrModelCode));
            if (!AskToAll(mdYes, mdNo, stop, answer)) {
                if (stop) break;
                continue;
            }
        }
        const int32_t missing = hdr.Type == 2 && gInstrOptions < 1   ? 13430
                                : hdr.Type == 6 && gInstrOptions < 2 ? 13420
                                                                     : 0;
        if (missing) {
            InstrRemote(20);
            if (MsgAskOkCancel1Arg(missing, hdr.Name) == kMsgOk) continue;
            break;
        }
        if (upgrade) DsUpgrade(hdr, gInstrDsVersion, nodes, act, ref, misc, kDsUpgAll, "", "", 0);
        CmdErrorCode r = kCmdRefused;
        if (DsMarkerBufCheck(hdr, misc)) {
            InstrRemote(3);
            DsXferBytesBegin(int32_t(nodes.size() + act.size() + ref.size() + misc.size()));
            r = InstrDsPut(hdr, nodes, act, ref, misc);
            DsXferBytesEnd();
        }
        if (r == kCmdOk) {
            sent.push_back({item->text(0), file});
            QTreeWidgetItem* target = ItemNamed(lvInstr, item->text(0));
            if (!target) {
                target = new QTreeWidgetItem;
                lvInstr->addTopLevelItem(target);
            }
            target->setText(0, item->text(0));
            CopyLook(target, item);
            continue;
        }
        if (r == kCmdRefused)
            MsgShow1Arg(13440, hdr.Name);
        else if (r == kCmdNoRoom)
            MsgShow(13720);
        else if (r == kCmdTimeout)
            MsgShow(12640);
        else if (r == kCmdBadData)
            MsgShow(12750);
        else
            MsgShow(12630);
        break;
    }
    gMsgYesAll = false;
    gMsgNoAll = false;
    InstrLocal();
    DsInstrListFill(lvInstr);
}
