// FmEditorTransducer: a transducer table of up to 300 points in a grid of 20
// lines that scrolls over them. The table lives in TrdRec (trdgrid); a cell
// reaches it only through its check when the focus leaves it.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "files/mdlfile.h"
#include "frame/dialogs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class FmEditorTransducer : public QDialog, public DlgLoadHandler {
public:
    explicit FmEditorTransducer(QWidget* parent = nullptr);
    void FormLoad() override;
    void done(int result) override;

    // The checks the form runs when the focus leaves a field; true accepted.
    bool ValidateCell(QLineEdit* cell);
    bool ValidateName();
    bool ValidateDescr();
    // Key navigation of a cell by key code (13 Enter, 33/34 Page Up/Down,
    // 37..40 arrows).
    void CellKey(QLineEdit* cell, int key);

    void TrdShowRows();
    void TrdReset();
    bool TrdSort();
    bool TrdCheckRows();
    bool TrdSaveFile();
    bool TrdLoadFile(const std::string& path);
    void New();
    void Open();
    void View();

    QLabel* LbName = nullptr;
    QLineEdit* TbName = nullptr;
    QComboBox* CbExt = nullptr;
    QLabel* LbDescr = nullptr;
    QLineEdit* TbDescr = nullptr;
    QLabel* LbYUnit = nullptr;
    QComboBox* CbYUnit = nullptr;
    QComboBox* CbXUnit = nullptr;
    QGroupBox* FrTransducer = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LbHdr1 = nullptr;
    QLabel* LbHdr2 = nullptr;
    QLabel* LbCol0[20] = {};
    QLineEdit* TbCol1[20] = {};
    QLineEdit* TbCol2[20] = {};
    QScrollBar* VScroll1 = nullptr;
    QPushButton* BtNew = nullptr;
    QPushButton* BtOpen = nullptr;
    QPushButton* BtSave = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtSort = nullptr;
    QPushButton* BtView = nullptr;
    QPushButton* BtHelp = nullptr;

    InstrFileRec TrdRec;
    int16_t TrdTopRow = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    std::string Title() const;
    void TrdFillCombos();
    void TrdSetCaptions();
    void TrdSetColumnTitles();
    void TrdSetHelpIds();
    bool SaveQuestion();
    void FocusCell(int line, int column);
    int LineOf(QLineEdit* cell, int& column) const;
    bool unloadAtOnce_ = false;
    bool checking_ = false;
};

void EdShowTransducerEditor();
