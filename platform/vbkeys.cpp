/*
 * Translates Qt key numbers and modifier flags into the codes the key handlers compare with,
 * through plain functions that keep no state. The event overload only unpacks the key.
 */
#include "platform/vbkeys.h"

#include <QKeyEvent>

int16_t VbKeyCode(int key) {
    // Qt numbers letters and digits by their ASCII codes (A is 65, 0 is 48), so they pass
    // unchanged.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<int16_t>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<int16_t>(key);
    // F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<int16_t>(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // The comma and full-stop keys keep their code when shifted.
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    default: return 0;
    }
}

int16_t VbKeyCode(const QKeyEvent* ev) { return ev ? VbKeyCode(ev->key()) : 0; }

// Ctrl with Alt gives 2 + 4 = 6.
int16_t VbShiftState(Qt::KeyboardModifiers m) {
    return static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                                (m & Qt::AltModifier ? 4 : 0));
}
