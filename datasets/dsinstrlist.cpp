// The instrument's dataset list: the catalogue, its refresh keeping the
// selection, lock and preset marks and deleting. Every series that sets
// remote mode ends in local mode.
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <vector>

#include "datasets/dslists.h"
#include "frame/bracket.h"
#include "frame/msg.h"
#include "link/comport.h"
#include "link/connect.h"
#include "platform/cp1252.h"

namespace {

// An answer that concerns one dataset only: the loops go on to the next item, while other failures
// end them.
constexpr CmdErrorCode kCmdRefused = 2;

// Changes one flag on the selected items. A list item holds no full header, so the catalogue is
// fetched again and the matching record is sent back with only its lock and preset flags changed.
void InstrFlags(QTreeWidget* list, bool preset, bool on) {
    StatBusyLng(preset ? (on ? 10129 : 10130) : (on ? 10127 : 10128));
    if (InstrRemote(10) != kCmdOk) {
        StatBusyEnd();
        MsgShow(12630);
        return;
    }
    DsInstrListRefresh(list);
    InstrRemote(10);
    ByteBuf answer;
    const CmdErrorCode listed = InstrDsList(answer);
    if (listed != kCmdOk) {
        DsCommErr(listed);
        InstrLocal();
        StatBusyEnd();
        return;
    }
    std::vector<DsHeaderRec> catalogue;
    // An answer that is empty or starts with '0' leaves the catalogue empty, and the loop below
    // then finds no record to send.
    if (!answer.empty() && answer[0] != '0') InstrDsListParse(answer, catalogue);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (!item->isSelected()) continue;
        const DsFlagChange c = DsLvFlagChange(DsLvIcon(item), preset, on);
        if (!c.eligible) continue;
        const std::string name = Cp1252FromQ(item->text(0));
        DsHeaderRec* rec = nullptr;
        // The search runs to the end, so of several records with this name the last one is used.
        for (DsHeaderRec& h : catalogue)
            if (h.Name == name) rec = &h;
        if (!rec) continue;
        rec->Locked = c.locked;
        rec->Preset = c.preset;
        InstrRemote(3);
        const CmdErrorCode r = InstrDsPutHeader(*rec);
        if (r == kCmdOk) {
            // The icon is the state the next lock or preset reads, so it changes only once the
            // instrument has accepted the header.
            DsLvSetIcon(item, c.icon);
        } else if (r == kCmdRefused) {
            if (preset) MsgShow1Arg(13470, name);
        } else {
            // Items handled before the failure keep their new flags; the series still ends in
            // local mode below.
            DsCommErr(r);
            break;
        }
    }
    InstrLocal();
    StatBusyEnd();
}

}  // namespace

void DsCommErr(CmdErrorCode code) { MsgShow(code == kCmdTimeout ? 12640 : 12630); }

void DsInstrListFill(QTreeWidget* list) {
    ByteBuf answer;
    const CmdErrorCode r = InstrDsList(answer);
    if (r != kCmdOk) {
        // The list has not been cleared yet, so a failed command leaves the old items in view.
        DsCommErr(r);
        return;
    }
    list->setUpdatesEnabled(false);
    list->clear();
    std::vector<DsHeaderRec> catalogue;
    if ((answer.empty() || answer[0] != '0') && InstrDsListParse(answer, catalogue))
        for (const DsHeaderRec& h : catalogue) DsLvAddItem(list, h, false);
    list->setCurrentItem(nullptr);
    list->setUpdatesEnabled(true);
    list->update();
}

// Filling destroys the items, so the selection is remembered by text; a name missing from the new
// catalogue simply drops out.
void DsInstrListRefresh(QTreeWidget* list) {
    QSet<QString> selected;
    for (QTreeWidgetItem* item : list->selectedItems()) selected.insert(item->text(0));
    DsInstrListFill(list);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (selected.contains(item->text(0))) item->setSelected(true);
    }
}

void DsInstrLock(QTreeWidget* list, bool lock) { InstrFlags(list, false, lock); }

void DsInstrPreset(QTreeWidget* list, bool preset) { InstrFlags(list, true, preset); }

void DsInstrDelete(QTreeWidget* list) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (!item->isSelected()) continue;
        const CmdErrorCode r = InstrDsDelete(Cp1252FromQ(item->text(0)));
        if (r == kCmdOk || r == kCmdRefused) continue;
        DsCommErr(r);
        break;
    }
    // Refilled after a failure too, since some of the items may already be deleted.
    DsInstrListFill(list);
}
