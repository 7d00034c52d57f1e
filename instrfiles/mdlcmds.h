// The instrument file commands of the menus and the toolbar. mdlcmds.cpp holds
// weak definitions until instrument file control and the table editors bring
// their dialogs.
#pragma once

#include <cstdint>

// Kinds: 0 cable model, 1 limit line, 2 transducer, 3 channel table, 4 standard.
// Makes the kind current and shows the file control dialog for it.
void MdlFileCtrlOpen(int16_t kind);
// Opens the table editor of the kind.
void EdOpen(int16_t kind);
