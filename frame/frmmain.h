// The main window as the modules below the program see it: the MDI area, the
// toolbar buttons, the status panels and progress bar, the timers, the hidden
// controls others draw into or read, and the common dialog's settings. The
// program's main window (MfMain) is one; it is announced in gFrmMain while it
// lives, so no lower module needs the program's own header.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <map>
#include <string>

class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;
class QTimer;
class PictureBox;

// The picture box of the progress bar: a persistent picture painted as is.
class PbPicture : public QWidget {
public:
    explicit PbPicture(QWidget* parent, int width, int height);
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

// The settings of the main window's common dialog.
struct MfComDlgRec {
    std::string helpFile;
    int helpCommand = 0;
    std::string initDir;
};

class FrmMainBase : public QMainWindow {
public:
    QMdiArea* MdiClient = nullptr;
    QPushButton* Cm[27] = {};  // toolbar buttons 1..26
    QLineEdit* DDEStatus = nullptr;
    QLineEdit* DDESettings = nullptr;
    PictureBox* PbPrint = nullptr;  // hidden: window pictures for the clipboard
    QTimer* TmCom = nullptr;
    QTimer* TmProgress = nullptr;
    QTimer* TmInterval = nullptr;
    MfComDlgRec ComDlg;
    QLabel* Panel[4] = {};  // StatusBar panels 1..4 (panel 2 lies under ProgressBar)
    PbPicture* ProgressBar = nullptr;
    // Icons of file and dataset lists, drive combos, window icons and mouse
    // cursors, by key (ImgLstKeys).
    std::map<std::string, QPixmap> ImgLst;
    // The window is being unloaded (its close was accepted).
    bool unloading = false;
};

// The main window while it exists; nullptr before it is created and from
// the moment its destruction begins.
extern FrmMainBase* gFrmMain;
