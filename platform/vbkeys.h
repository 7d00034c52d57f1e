// Key codes and shift states as the program's key handlers take them: the
// window system's virtual-key numbers (27 Esc, 13 Return, 37..40 arrows,
// 46 Delete, 65..90 the letters, 112.. F1.., 188 comma, 190 full stop) and
// the shift state 1 Shift, 2 Ctrl, 4 Alt, added up.
#pragma once

#include <Qt>
#include <cstdint>

class QKeyEvent;

// 0 for a key that has no code of its own.
int16_t VbKeyCode(int qtKey);
int16_t VbKeyCode(const QKeyEvent* ev);
int16_t VbShiftState(Qt::KeyboardModifiers mods);
