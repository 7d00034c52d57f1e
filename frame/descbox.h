// The description box of the measurement windows: a free text of up to ten
// lines below the graph, typed into the window's multi-line text box, stored
// per window slot and drawn with the graph into pictures, prints and
// previews. This module keeps the texts, chooses the box's monospaced font so
// that the window's line length fills it, places box and separator line,
// gives the window the height that makes room for it, and shows or hides it
// by the window's description view flag.
//
// Window numbers are 1..200. The window registry supplies the forms and the
// registry facts through gDescrWin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/proj.h"

class QDialog;
class QFrame;
class QPlainTextEdit;
class QWidget;

// The description of each window slot 1..200 (index 0 unused), lines
// separated by CR LF, Windows-1252.
extern std::string gWinDescr[kWinMax + 1];
// True while the description options dialog is open: the windows' change
// handlers then leave gWinDescr alone.
extern bool gDescrDlgOpen;

// The controls of a window form that the description uses; the form works
// in pixels.
struct DescrFormRec {
    QWidget* form = nullptr;
    QWidget* graph = nullptr;              // PbGraph
    QPlainTextEdit* textBox = nullptr;     // TbDescription
    QFrame* line = nullptr;                // LnDescr
};

// What the description asks of the window registry. Unset entries answer
// as for a window that does not exist.
struct DescrWinServices {
    // Selects the window's form and gives its controls (all null for a free entry).
    DescrFormRec (*form)(int16_t win) = nullptr;
    int16_t (*kind)(int16_t win) = nullptr;          // 1 trace, 2 screen window
    bool (*viewDescr)(int16_t win) = nullptr;        // false for a maximised window
    int16_t (*lineLength)(int16_t win) = nullptr;    // characters per line
    int16_t (*state)(int16_t win) = nullptr;         // 0 normal, 1 minimised, 2 maximised
    bool (*isModified)(int16_t win) = nullptr;
    void (*setModified)(bool flag, int16_t win) = nullptr;
    bool (*getResizing)(int16_t win) = nullptr;
    void (*setResizing)(bool flag, int16_t win) = nullptr;
    void (*resize)(int16_t win) = nullptr;           // re-layout after a size change
    int32_t (*statusHeight)(int16_t win) = nullptr;  // pixels of the status panel
    void (*applyBackColor)(int16_t win) = nullptr;   // the form gets the window's back colour
    uint32_t (*backColor)(int16_t win) = nullptr;    // 0x00BBGGRR
    uint32_t (*textColor)(int16_t win) = nullptr;
};
extern DescrWinServices gDescrWin;

// The description options dialog (made by its own module), shown by
// DescrShowDlg; null while there is none.
extern QDialog* (*gDescrDlgCreate)();

// Options > Description: the options dialog, then the end of the busy phase.
void DescrShowDlg();
// The text cut after its tenth line: a line ends at each CR LF and at each
// multiple of n characters counted from the start; the CR LF that would
// start the eleventh line is dropped.
std::string DescrLimitLines(const std::string& text, int16_t n);
// The lines as the box shows them, soft line breaks included.
std::vector<std::string> DescrGetLines(QPlainTextEdit* box);
// The box's text with CR LF line ends in Windows-1252 (what gWinDescr keeps),
// and the other way round.
std::string DescrBoxText(QPlainTextEdit* box);
void DescrBoxSetText(QPlainTextEdit* box, const std::string& text);

void DescrSetText(int16_t win);
int16_t DescrLineHeight(int16_t win);
int16_t DescrLineCount(int16_t win);
int16_t DescrHeight(int16_t win);
void DescrFitHeight(int16_t win);
// width < 2: the form's inner width.
void DescrSetFont(int16_t win, int16_t width);
void DescrLayout(int16_t win);
void DescrShow(int16_t win);
void DescrHide(int16_t win);
void DescrSetColors(int16_t win);
void DescrGetColors(int16_t win, uint32_t& back, uint32_t& text);
void DescrUpdate(int16_t win);
