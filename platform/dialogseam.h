// The one place where the program waits for a modal dialog. Normally a dialog
// runs its own event loop until it closes (QDialog::exec). A test registers a
// responder instead: the dialog is shown, the responder is asked (it clicks
// the buttons it wants), and a dialog still open afterwards is closed as from
// its title bar, then, if it refuses that, ended without a result.
#pragma once

#include <functional>
#include <string>

class QDialog;

using SeamResponder = std::function<void(QDialog* dialog)>;

// Registers the responder (an empty function restores normal modal dialogs).
void SeamSetResponder(SeamResponder responder);
bool SeamHasResponder();

// Shows the dialog modally, through the responder when one is registered.
// Returns QDialog's own result code.
int SeamExec(QDialog* dialog);

// The text a dialog shows, for responders and the log (UTF-8): the dialog's
// property "seamText" when it sets one, else a message box's text, else the
// text of a child label named "LbMsg", else "".
std::string SeamDialogText(QDialog* dialog);

// With the environment variable ORVISTA_DIALOG_LOG naming a file, no dialog
// is waited for: each one is appended to that file as one line (object or
// class name, a tab, the title, a tab, the text with line breaks as "|") and
// closed. Scripts and tests that run the program unattended use it.
void SeamInitFromEnvironment();
