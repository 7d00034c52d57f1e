// FmConnect: the small dialog that shows the rate being tried while the
// connection search runs, with a Cancel button that stops it.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "frame/dialogs.h"

class QLabel;
class QPushButton;

class FmConnect : public QDialog, public DlgLoadHandler {
public:
    explicit FmConnect(QWidget* parent = nullptr);
    void FormLoad() override;

    QPushButton* BtCancel = nullptr;
    QLabel* LbTry = nullptr;

protected:
    void showEvent(QShowEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void FirstActivation();
    bool activated_ = false;
    bool searching_ = false;
};

// Runs the dialog modally (the search runs on its first activation);
// returns the dialog result.
int16_t FmConnectShow();
// Shows text in the open dialog's LbTry and repaints it.
void FmConnectSetTry(const std::string& text);
// The text LbTry showed last.
std::string FmConnectTryText();
