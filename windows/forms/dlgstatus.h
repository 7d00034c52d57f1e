// Status-bar help of the screen dialogs' controls: the text id a control
// shows while the mouse rests on it (the form itself clears the help).
#pragma once

#include <cstdint>

class QEvent;
class QObject;
class QWidget;

void ScDlgSetStatusHelp(QWidget* control, int32_t id);
// For a form's event filter; never consumes the event.
void ScDlgStatusHelpEvent(QWidget* form, QObject* watched, QEvent* ev);
