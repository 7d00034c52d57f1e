// The handlers of the sweep settings dialog's controls, run by the action
// functions of wvset.h whenever a control's state changes.
#pragma once

#include <cstdint>

void WvSetRangeChosen();
void WvSetUnitChosen();
void WvSetTraceMathChosen();
void WvSetMeasModeChosen();
void WvSetWrapClick();
void WvSetDegreeLeave();
void WvSetDegreeArrow(int direction);
void WvSetLimitBoxClick(int id);
void WvSetVswrBoxClick();
void WvSetVswrValidate();
void WvSetVswrArrow(int direction);
void WvSetMemTraceClick();
void WvSetTraceStyleClick(int index);
// The display line as a sample value, and a sample value as y.
int32_t WvSetYvalLvl(double y);
double WvSetLvlYval(int32_t level);
