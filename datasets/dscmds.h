// The dataset control command of the menus and the toolbar. dscmds.cpp holds
// a weak definition until the dataset store brings its dialog.
#pragma once

// Shows the dataset control dialog modally inside the command bracket.
void DsDlgOpen();
