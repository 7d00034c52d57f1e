// FmTitle, the title dialog: the active window's title (template) and the
// name of its active sweep. A box applies its text when the focus leaves it
// (not towards Cancel); Cancel puts back what the window had at load.
#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <string>

#include "frame/dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

class FmTitle : public QDialog, public DlgLoadHandler {
public:
    FmTitle();
    QLabel* LbWin = nullptr;
    QLineEdit* TbWin = nullptr;
    QLabel* LbGraph = nullptr;
    QLineEdit* TbGraph = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;
    void FormLoad() override;
    // The two boxes read again from the window.
    void ReadTexts();
    void ApplyTitle();
    void ApplyName();
    void FocusMoved(QWidget* from, QWidget* to);
    // The end of the dialog with its result; unload false: it closes already.
    void Finish(int16_t result, bool unload = true);
    int16_t Win = 0;
    std::string OpenTitle, OpenName;  // as shown at load
    std::string OpenTemplate;         // the stored template at load
    bool Ending = false;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
};
