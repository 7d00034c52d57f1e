// Dataset transfers between the instrument and the PC folder, run inside the
// progress dialog FmDsXfer on the dataset dialog's two lists: upload,
// download, a PC dataset as the active settings, the active settings as a
// new PC dataset. The instrument stays in remote state while a series runs
// and is back in local state when it ends.
#pragma once

#include <QDialog>
#include <cstdint>

#include "frame/bytebuf.h"
#include "frame/dialogs.h"
#include "link/dscmd.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

constexpr int16_t kDsXferUpload = 1;
constexpr int16_t kDsXferDownload = 2;
constexpr int16_t kDsXferPcToActive = 3;
constexpr int16_t kDsXferActiveToPc = 4;

extern int16_t gDsXferOp;
extern bool gDsXferCancel;
extern bool gDsXferRunning;

class FmDsXfer : public QDialog, public DlgLoadHandler {
public:
    FmDsXfer(QTreeWidget* lvInstr, QTreeWidget* lvPc, QWidget* parent = nullptr);
    void FormLoad() override;

    QLabel* Label = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* BtCancel = nullptr;
    QTreeWidget* LvInstr = nullptr;
    QTreeWidget* LvPc = nullptr;

protected:
    void showEvent(QShowEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
};

// The open transfer dialog (nullptr when none is open).
extern FmDsXfer* gFmDsXfer;

// Shows FmDsXfer modally for gDsXferOp on the two lists; its result.
int16_t DsXferShow(QTreeWidget* lvInstr, QTreeWidget* lvPc, QWidget* owner);
// Runs the series of gDsXferOp (the dialog's activation).
void DsXferRun(FmDsXfer* form);
void DsXferDownload(QTreeWidget* lvInstr, QTreeWidget* lvPc);
// Stores one downloaded dataset in gDsFolder and lists it; one whose name
// is no dataset name is reported and not stored. False when the series must
// stop.
bool DsXferStore(QTreeWidgetItem* instrItem, DsHeaderRec& hdr, const ByteBuf& nodes, const ByteBuf& actTrace,
                 const ByteBuf& refTrace, const ByteBuf& misc, QTreeWidget* lvPc);
void DsXferUpload(QTreeWidget* lvPc, QTreeWidget* lvInstr);
int16_t DsXferCount(QTreeWidget* list);
// The label text of the open transfer dialog for the next dataset; its bar
// stands at the datasets done so far.
void DsXferStep(const std::string& label);
// Around the transfer of one dataset: its bytes move the dialog's bar
// through that dataset's share (expected 0: as many as the last one had).
void DsXferBytesBegin(int32_t expected);
void DsXferBytesEnd();

void DsActiveToPc(QTreeWidget* lvPc);
void DsPcToActive(QTreeWidget* lvPc);
