// The instrument file commands of the menus and the toolbar.
#pragma once

#include <cstdint>

// Kinds: 0 cable model, 1 limit line, 2 transducer, 3 channel table, 4 standard.
// Makes the kind current and shows the file control dialog for it.
void MdlFileCtrlOpen(int16_t kind);
// Makes the kind current and, for kinds 0 to 4, opens its table editor on
// gEdPath inside the command bracket; returns when it has closed.
void EdOpen(int16_t kind);
