// FmMsg: the program's message box. It shows gMsgText with the icon and the
// button set of gMsgStyle and leaves the button pressed in gMsgResult.
#pragma once

#include <QDialog>
#include <array>

#include "frame/dialogs.h"

class QLabel;
class QPushButton;

class FmMsg : public QDialog, public DlgLoadHandler {
public:
    FmMsg();

    QLabel* LbMsg = nullptr;
    QLabel* ImQuest = nullptr;
    QLabel* ImExcl = nullptr;
    QPushButton* BtYes = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtNo = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtYesAll = nullptr;
    QPushButton* BtNoAll = nullptr;

    void FormLoad() override;

protected:
    void closeEvent(QCloseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;

private:
    void Layout();
    void Clicked(int16_t code, QPushButton* button);
    bool closePermitted = false;
    std::array<QPushButton*, 6> tabOrder{};
};

// The label text of a message: "&&" becomes one ampersand, a single "&"
// underlines the next character, line breaks (CR, LF, CR LF) break lines.
QString MsgLabelHtml(const std::string& text);
