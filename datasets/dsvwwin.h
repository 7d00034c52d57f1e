// The dataset viewer's own trace window, as the trace-window drawing asks.
#pragma once

struct WvWindowRec;

bool DsVwIsViewerWin(const WvWindowRec& win);
