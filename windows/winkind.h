// What the registry hands to the window of each kind: colours, painting into
// a picture box, printing, preview and graph sizes. A free entry gives 0 and
// nothing is done.
#pragma once

#include <cstdint>
#include <string>

class PictureBox;
class QWidget;
struct GnlRect;

// What printing and the preview lend the windows that draw onto a page: the
// box prepared for page picture i (white for print; for the preview with its
// title, description and status drawn in) with the rectangle left for the
// graph, the print width, the height of picture i and its aspect (width to
// full height). The page pictures set them when the program starts
// (export/prtpicts).
struct WinPageHooks {
    void (*printLayout)(PictureBox* box, int32_t width, int32_t height, int16_t i, GnlRect& graphRect) = nullptr;
    void (*previewLayout)(PictureBox* box, int32_t width, int32_t height, int16_t i, GnlRect& graphRect) = nullptr;
    int32_t (*printWidth)() = nullptr;
    int32_t (*printHeight)(int16_t i) = nullptr;
    float (*aspect)(int16_t i) = nullptr;
};
extern WinPageHooks gWinPage;

// The form of a window as it is now (nothing is created); nullptr for a free
// entry and for a window whose form is not there.
QWidget* WinFormOf(int16_t win);

uint32_t WinGetColor(int16_t win, int16_t index);
// 1 and nothing changed when the colour is -1 or equals the current one,
// else 0 after setting it.
int16_t WinSetColor(uint32_t color, int16_t win, int16_t index, bool redraw);
uint32_t WinGetBackColor(int16_t win);
uint32_t WinGetTextColor(int16_t win);
void WinApplyBackColor(int16_t win);
// The whole window (graph, text blocks, description, status pane) into box.
void WinPaintToPb(int16_t win, PictureBox* box);
void WinPrint(int16_t win, int16_t page, PictureBox* box);
void WinPreviewDraw(int16_t win, int16_t page, PictureBox* target);
int32_t WinGetGraphWidth(int16_t win);
int32_t WinGetGraphHeight(int16_t win);
int32_t WinGetDefGraphWidth(int16_t win);
int32_t WinGetDefGraphHeight(int16_t win);
void WinSetActiveLabel(const std::string& label, int16_t win, bool redraw);
