// FmDsViewer, the dataset quick viewer: a dialog whose picture box PbGraph
// shows the viewer's trace window. Its handlers forward to the functions
// below; the arrow keys step through the PC dataset list.
#pragma once

#include <QDialog>
#include <cstdint>

#include "frame/dialogs.h"

class PictureBox;
class QTreeWidget;
struct WvWindowRec;

class FmDsViewer : public QDialog, public DlgLoadHandler {
public:
    explicit FmDsViewer(QWidget* parent = nullptr);
    void FormLoad() override;

    PictureBox* PbGraph = nullptr;
    // Set once the picture went to the clipboard for the automation request
    // being served.
    bool Copied = false;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
};

// The viewer form while it is loaded (nullptr otherwise).
extern FmDsViewer* gFmDsViewer;

// The whole picture of the viewer's window into the box.
void DsVwDraw(PictureBox* box, WvWindowRec& win);
// The handlers of the form.
void DsVwFormLoad(FmDsViewer* form);
void DsVwFormResize(FmDsViewer* form);
void DsVwFormUnload(FmDsViewer* form);
// key: 37 left, 38 up, 39 right, 40 down; other codes do nothing.
void DsVwFormKeyDown(FmDsViewer* form, int key);
// The item index (from 0) a key leads to from item `from` over the list's
// dataset items; from when there is none in that direction.
int32_t DsVwStepTarget(QTreeWidget* list, int32_t from, int key);
// Shows the form: modal, or modeless while dialogs are shown so for an
// automation request.
void DsVwFormShow(QWidget* owner);
