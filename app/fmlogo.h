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

    // Loads the form once: the dialog protocol loads it again when the splash
    // was put up ahead of its modal stay (FmLogoShowEarly).
    void FormLoad() override;

private:
    bool loaded_ = false;
    bool timeUp_ = false;
};

// The splash picture of the main window's ImLogo: the pixels the build drew.
QPixmap FmLogoPicture();

// Loads the splash and puts it on the screen at once, before its modal stay,
// and returns once it has drawn its picture there: the program builds its
// main window while the splash is up. DlgShow then runs the stay; the
// splash's 5 seconds count from here.
void FmLogoShowEarly(FmLogo& logo);
