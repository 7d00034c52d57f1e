// Display Sweep and the series of timed transfers, as the windows and the
// frame reach them.
#pragma once

// The transfer-sweep command; multiple: a series of timed transfers.
void WvCmdDispWvs(bool multiple);
void MultTransDlg();
// The transfer counter of a series back to 0.
void MultCountReset();
void MultStopStateUpdate();
