// FmDescr, the description options: how many characters a line of the
// active window's description box holds. Apply shows a length at once; only
// Close keeps it, and then the stored description is cut to ten lines of it.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "frame/dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;
class UpDownBox;

// Limits of the window kind: trace windows 60..110 (90), screens 30..60 (40).
struct DescrLenLimits {
    int16_t Min, Max, Default;
};
DescrLenLimits DescrLenLimitsOf(int16_t win);

// The state kept while the dialog is open.
struct DescrDlgState {
    int16_t Win = 0;
    int16_t SavedLen = 0;
    std::string SavedText;
};
extern DescrDlgState gDescrDlg;

// True when the text is a number that rounds (halves to even) to a 16-bit
// integer within the active window's limits.
bool ValidInt(const std::string& text, int16_t& value);

void DescrDlgOpen();
// Shows the saved text cut for that line length; the stored text stays.
void DescrDlgApply(int16_t len);
// result 0 keeps len and the cut text, anything else puts back what was.
void DescrDlgUnload(int16_t result, int16_t len);

// The form the description box's Options command shows.
QDialog* FmDescrCreate();

class FmDescr : public QDialog, public DlgLoadHandler {
public:
    FmDescr();
    QLabel* LbText1 = nullptr;
    QLabel* LbText2 = nullptr;
    QLineEdit* Tb = nullptr;
    UpDownBox* UpDown = nullptr;
    QLabel* LbDefault = nullptr;
    QPushButton* BtApply = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtDefault = nullptr;
    QPushButton* BtHelp = nullptr;
    void FormLoad() override;

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    // The number is checked; false (message shown, focus in the box) when not.
    bool TakeNumber();
    bool Ending = false;
};
