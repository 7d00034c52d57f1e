// The window registry of the measurement windows: what the application frame
// asks of it at start-up, in its housekeeping tick, at exit and for drag and
// drop of sweeps. Window numbers are 1..200; 0 means none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bytebuf.h"

class QMimeData;

constexpr int16_t kWinMax = 200;

// The dragged sweep in the memory form of the window-file field stream.
extern ByteBuf gDdPayload;

void WinInitReg();
void WvInitGlobals();
// Closes all windows after their save questions; false when the user
// cancelled one.
bool WinCloseAll();
// The housekeeping tick: deferred re-layout, toolbar tips, serial poll,
// instrument-off check, in this order.
void WinTimerTick();
void WinDeferredResize();
void MultStopStateUpdate();
bool WinAppActive();
bool WinMainActive();
int16_t WinGetKind(int16_t win);
int16_t WinGetPoolIndex(int16_t win);
// View flags of a window: the description box, the status panel.
bool WinGetViewDescr(int16_t win);
bool WinGetViewStatus(int16_t win);

// Sweep drag and drop: one MIME type per measurement mode, named after the
// product, its version and the mode ("ANALYZER").
std::string DdFormatName(const std::string& mode);
void DdRegisterFormats();
// The registered formats (empty until DdRegisterFormats).
const std::vector<std::string>& DdFormats();
// 1-based number of the first registered format that data carries, 0 none.
int16_t DdFindFormat(const QMimeData* data);
// Shows the sweep in gDdPayload: -1 opens a new trace window.
void DdDrop(int16_t win);
