// FmWinSel, the window selection dialog on gWinSelList: the windows to
// print (mode 0) or to insert into the print preview (2), several at once,
// or the one target window of a sweep copy (3). OK leaves the chosen windows
// in the list; Cancel and the close box leave it empty.
#pragma once

#include <QDialog>
#include <cstdint>

#include "frame/dialogs.h"

class QListWidget;
class QPushButton;

class FmWinSel : public QDialog, public DlgLoadHandler {
public:
    FmWinSel();
    QListWidget* LxWin[2] = {};
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtAll = nullptr;
    QPushButton* BtClear = nullptr;
    QPushButton* BtHelp = nullptr;
    void FormLoad() override;
    QListWidget* List() const { return LxWin[Single ? 1 : 0]; }
    void ButtonStates();
    void Confirm();
    bool Single = false;
    bool Loading = false;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
};
