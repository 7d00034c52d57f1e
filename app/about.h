// The About box FmAbout (product, purpose, notice, version and build date, a
// picture of the instrument) and the version information FmInfo, which lists
// every component of the program with its file and product version: the
// program, its help, its four libraries, and the toolkit and system
// libraries it runs on.
#pragma once

#include <QDialog>
#include <string>

#include "frame/dialogs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class FmAbout : public QDialog, public DlgLoadHandler {
public:
    FmAbout();
    QLabel* LbProd = nullptr;
    QLabel* LbUse1 = nullptr;
    QLabel* LbCopy = nullptr;
    QLabel* LbVers = nullptr;
    QLabel* ImInstr = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtInfo = nullptr;
    QPushButton* BtHelp = nullptr;

    void FormLoad() override;
    void FmInit();
    void FmInitHelp();
    void FmInitLang();

protected:
    void keyPressEvent(QKeyEvent* ev) override;
    bool eventFilter(QObject* watched, QEvent* ev) override;
};

class FmInfo : public QDialog, public DlgLoadHandler {
public:
    FmInfo();
    QLabel* LbFileName = nullptr;
    QLabel* LbFileVer = nullptr;
    QLabel* LbProdVer = nullptr;
    QPlainTextEdit* TbInfo = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtHelp = nullptr;

    void FormLoad() override;
    void InfoLangInit();
    void InfoHelpIds();
    void InfoFill();

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
};

// Shows the About box modally.
void AboutShow();
// "Version: 14.2.0 (<build date>)" in the loaded language.
std::string AboutVersionLine();
// The versions of a component by its row name (a file of the program folder
// or a system library); false, with "?.?.?.?" twice, when it has none.
bool InfoVersionRead(const std::string& path, std::string& fileVersion, std::string& productVersion);
// The text of the list: one row per component, name TAB file version TAB
// product version; an empty line between the program's files and the
// system's, no line break at the end.
std::string InfoText();
// A version "a.b.c" written with four parts ("a.b.c.0"); "" stays "".
std::string InfoFourParts(const std::string& version);
