// The sweep settings command of the Options menu. wvsetdlg.cpp holds a weak
// definition until the window panels bring the dialog.
#pragma once

// Shows the sweep settings dialog for the active trace window modally.
void WvSetDlgOpen();
// The marker editor of the active trace window (weak here as well).
void WvSetMarkInputOpen();
