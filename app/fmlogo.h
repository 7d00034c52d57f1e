// FmLogo: the splash window shown at start-up in normal mode. It shows the
// main window's splash picture and closes itself after 5 seconds with result 0.
#pragma once

#include <QDialog>

#include "frame/dialogs.h"

class QLabel;
class QTimer;

class FmLogo : public QDialog, public DlgLoadHandler {
public:
    FmLogo();

    QLabel* ImLogo = nullptr;
    QTimer* TmLogo = nullptr;

    void FormLoad() override;
};

// The splash picture of the main window's ImLogo (drawn by the program).
QPixmap FmLogoPicture();
