// The dialog protocol every form of the program follows, and small form
// helpers.
//
// A caller shows a form with DlgShow and receives its result. DlgShow runs
// the form's Load handler (DlgLoadHandler), which calls DlgBegin; a button
// ends the form with DlgUnload and a result; when it closes by any way its
// registration ends (DlgEnd). A form without a Load handler is registered
// by DlgShow as closable. Result 1
// is the preset (a dialog closed from its title bar), 3 means that showing
// failed. At most four dialogs are open at a time. In a registered form
// Return ends the edit it is in or presses the button the form made its
// default (or the button that has the focus); it never presses another.
#pragma once

#include <cstdint>
#include <initializer_list>

class QDialog;
class QWidget;
class QLabel;
class QLineEdit;
class QEvent;
class QObject;

constexpr int kDlgStackSize = 4;
constexpr int16_t kDlgResultPreset = 1;
constexpr int16_t kDlgResultFailed = 3;

// The Load event of a form: DlgShow calls it before the form is shown.
class DlgLoadHandler {
public:
    virtual void FormLoad() = 0;

protected:
    ~DlgLoadHandler() = default;
};

extern int16_t gDlgResult;
extern QDialog* gDlgStack[kDlgStackSize];  // outermost first
extern int16_t gDlgDepth;
extern bool gDlgModeless;

int16_t DlgShow(QDialog* form);
int16_t DlgShowModal(QDialog* form);
void DlgBegin(QDialog* form, bool noClose);
void DlgUnload(QDialog* form, int16_t result);
// Ends the registration of form (called when it closes; a form that is not
// registered changes nothing).
void DlgEnd(QDialog* form);
bool DlgIsOpen();
bool DlgIsActive();
void DlgResetDepth();
// The top-most open dialog, nullptr when none is open.
QDialog* DlgTop();

// ---- form helpers ------------------------------------------------------------------
// Centres the form on its screen by the size it opens at (frame included)
// and keeps it inside the screen's available area.
void FrmCenter(QWidget* form);
// Moves a top-level form by the least distance that brings it inside the
// available area of its screen; one larger than the area keeps its top-left
// corner in it.
void FrmKeepOnScreen(QWidget* form);
void FrmTrimSysMenu(QDialog* form, bool noClose);
// Pixels the label's caption needs beyond its width in the font it is drawn
// with (0 when it fits).
int FrmTextOverflow(const QLabel* label);
// A column of labels with the fields to their right, laid out for another
// font: the labels grow by what the widest caption lacks, and the fields
// start that much further right and keep their right edges.
void FrmFitLabelColumn(std::initializer_list<QLabel*> labels, std::initializer_list<QWidget*> fields);
bool FrmFontStepUp(QWidget* form);
bool FrmFontStepDown(QWidget* form);
void FrmSetClientSize(QWidget* form, int32_t width, int32_t height);
void FrmSelectAll(QLineEdit* box);
int16_t FrmTagValue(QWidget* form);
int16_t FrmKindMaxWins(int16_t kind);
bool FrmIsPositive(double number);
// Status-bar help: the text id a control shows while the mouse rests on it;
// an event filter of the form passes its events to FrmStatusHelpEvent (the
// form itself, or a control without id, clears the help). Never consumes.
void FrmSetStatusHelp(QWidget* control, int32_t id);
bool FrmStatusHelpEvent(QWidget* form, QObject* watched, QEvent* ev);
