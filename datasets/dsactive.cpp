// The instrument's active settings: stored as a new PC dataset Active.NNN,
// or replaced by a PC dataset.
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <filesystem>

#include "datasets/dsfile.h"
#include "datasets/dsfolder.h"
#include "datasets/dslists.h"
#include "datasets/dsmarker.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsversion.h"
#include "datasets/dsxfer.h"
#include "datasets/fmdataset.h"
#include "frame/msg.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "platform/cp1252.h"

namespace {

// Compared with the result of InstrDsPut, and also the starting value in DsPcToActive for a
// dataset that is never sent.
constexpr CmdErrorCode kCmdRefused = 2;

// Announces a step under the text the transfer dialog already shows; without a dialog it does
// nothing.
void Step() {
    if (gFmDsXfer) DsXferStep(Cp1252FromQ(gFmDsXfer->Label->text()));
}

// Called after the last look at gDsXferCancel, as a later press would have no effect.
void CancelOff() {
    if (gFmDsXfer) gFmDsXfer->BtCancel->setEnabled(false);
}

// The PC list's selected item: the current one when it is selected, else the
// first selected.
QTreeWidgetItem* SelectedItem(QTreeWidget* list) {
    QTreeWidgetItem* item = list->currentItem();
    if (item && item->isSelected()) return item;
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

}  // namespace

// Reads the active settings into memory, picks a free name, and only then writes the file and adds
// its list item. An earlier return leaves no new file.
void DsActiveToPc(QTreeWidget* lvPc) {
    InstrRemote(20);
    Step();
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
    DsXferBytesBegin(0);
    // The empty name addresses the active settings, as the cleared hdr.Name does in DsPcToActive.
    const CmdErrorCode r = InstrDsGet("", hdr, nodes, act, ref, misc);
    DsXferBytesEnd();
    if (r != kCmdOk) {
        DsCommErr(r);
        return;
    }
    InstrLocal();
    lvPc->clearSelection();
    hdr.Name = DsActiveName("Active");
    if (hdr.Name.empty()) {
        // Every number is taken; a fourth digit would make no dataset name.
        MsgShow1Arg(13650, "Active.999");
        return;
    }
    if (gDsXferCancel) return;
    CancelOff();
    if (gFmDsXfer) DlgUnload(gFmDsXfer, 0);
    if (!DsMarkerBufCheck(hdr, misc)) {
        MsgShow(12750);
        return;
    }
    if (!DsFileWrite(hdr, nodes, act, ref, misc)) return;
    // The list item gets the file name as found on disk, not one built from hdr.Name.
    const std::string file = std::filesystem::path(DsFileFind(hdr.Name)).filename().string();
    QTreeWidgetItem* item = DsLvAddItem(lvPc, hdr, true, file);
    if (gFmDataset) gFmDataset->FrPc->setEnabled(true);
    lvPc->setFocus();
    item->setSelected(true);
    lvPc->setCurrentItem(item);
    // Opens the new item for editing, so the operator can rename it at once.
    lvPc->editItem(item, 0);
}

// The checks for version, model, options and markers all come before InstrDsPut, so a dataset that
// fails one leaves the active settings as they were.
void DsPcToActive(QTreeWidget* lvPc) {
    InstrRemote(20);
    QTreeWidgetItem* item = SelectedItem(lvPc);
    if (!item || DsLvItemIsFolder(item)) return;
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
    if (!DsFileRead(DsLvPcPath(item), hdr, nodes, act, ref, misc)) return;
    bool upgrade = false;
    const int16_t check = DsVersionCheck(hdr, upgrade);
    // -1 means the version is accepted; the other results only choose the message.
    if (check != -1) {
        InstrRemote(20);
        MsgAskOkCancel1Arg(check == 1 ? 13450 : 13460, hdr.Name);
        InstrLocalClear();
        return;
    }
    if (InstrModelLess(gInstrModelCode, hdr.ModelCode) &&
        MsgAskYesNoDefNo3Arg(13490, InstrModelShortName(1, hdr.ModelCode), hdr.Name,
                             InstrModelShortName(gInstrFamily, gInstrModelCode)) != kMsgYes) {
        InstrLocalClear();
        return;
    }
    // Type 2 needs option level 1 and type 6 needs level 2, so an instrument at level 1 takes type
    // 2 but not type 6.
    if (hdr.Type == 2 && gInstrOptions < 1) {
        MsgShow1Arg(13430, hdr.Name);
        return;
    }
    if (hdr.Type == 6 && gInstrOptions < 2) {
        MsgShow1Arg(13420, hdr.Name);
        return;
    }
    if (upgrade) DsUpgrade(hdr, gInstrDsVersion, nodes, act, ref, misc, kDsUpgAll, "", "", 0);
    // Kept for the messages below, because hdr.Name is cleared before sending.
    const std::string name = hdr.Name;
    CmdErrorCode r = kCmdRefused;
    if (DsMarkerBufCheck(hdr, misc)) {
        hdr.Name = "";
        if (gDsXferCancel) return;
        CancelOff();
        Step();
        // The expected total is the sum of the four blocks without the header. DsActiveToPc passes
        // 0, having no blocks yet.
        DsXferBytesBegin(int32_t(nodes.size() + act.size() + ref.size() + misc.size()));
        r = InstrDsPut(hdr, nodes, act, ref, misc);
        DsXferBytesEnd();
    }
    // Reached by a refusal from the instrument and by a failed marker check alike.
    if (r == kCmdRefused)
        MsgShow1Arg(13440, name);
    else if (r == kCmdTimeout)
        MsgShow(12640);
    else if (r != kCmdOk)
        MsgShow(12630);
}
