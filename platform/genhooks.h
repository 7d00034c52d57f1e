// The services liborvgen needs of the GUI and so asks of the program: the
// Save As dialog, the yield to the message loop and the window under the
// mouse. The program registers them once the library has loaded.
#pragma once

#include <cstdint>

class QWidget;

// Opens the help topic of a context id; the save dialog's Help button calls it
// with the dialog and the caller's help id.
using GenHelpFn = void (*)(QWidget* owner, int32_t helpId);

// Hands the three services to liborvgen (GenSetHooks). Without help the save
// dialog has no Help button.
void GenHooksRegister(GenHelpFn help);
// Withdraws them, before the GUI they use goes away.
void GenHooksUnregister();
