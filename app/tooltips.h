// Toolbar tooltips drawn by the program: the tooltip window FmTip that the
// 50 ms housekeeping tick shows below the pointer after it rested half a
// second on a toolbar button, and that moves on at once to a neighbouring
// button.
#pragma once

#include <QFrame>
#include <cstdint>

class QLabel;
class QPoint;

class FmTip : public QFrame {
public:
    FmTip();
    QLabel* LbTip = nullptr;
};

// Tooltip state kept between ticks: the language id shown now (0 none) and
// the delay counter (counts up to 10 while resting on buttons; 20 after a
// shown tooltip was left, counted down to 11, during which another button's
// tooltip comes at once).
struct TipState {
    int32_t shownId = 0;
    int16_t counter = 0;
};
extern TipState gTip;

struct TipStepResult {
    bool hide = false;  // hide the tooltip shown now
    bool show = false;  // show the tooltip of id
};
// One tick of the delay logic for the tooltip id under the pointer (0 none).
TipStepResult TipStep(TipState& state, int32_t id);

// The tooltip step of the housekeeping tick; it also keeps the tick at its
// working interval of 50 ms.
void TipTick();
// Shows the tooltip of a button at a pointer position (screen pixels).
void TipShow(int16_t button, const QPoint& screenPoint, int32_t id);
// Tooltip text id of a toolbar button, 0 for a number outside 1..26.
int32_t TipTextId(int16_t button);
// True when the point lies left of and above the bottom-right corner of the
// main window's client area.
bool TipInMainClient(const QPoint& screenPoint);
// Unloads the tooltip window when it exists.
void TipUnload();
// The tooltip window, nullptr while unloaded.
FmTip* TipWindow();
// The pointer position the tick reads; tests replace it.
extern QPoint (*gTipCursorPos)();
