/* Records shared by liborvwav and the program.
 *
 * The curve image (WvCurveImg with its WvCurveSlotRec slots and
 * WvCurveHdrRec headers; the program's WvCurveRec maps onto it), the sweep record (WvSweepRec) and the settings
 * exchange image (WvSettingsImg; the program's own WvSettingsRec is in
 * wvsettings.h) are declared with the support library, whose limit-line and
 * VSWR verdicts take them too; the trace library works on exactly those. The trace-window record below is the trace library's
 * own. Like the others it holds the fields the library reads, in their order,
 * each on its natural boundary up to four bytes; the program copies its window
 * into this form around each call. */
#ifndef WVREC_H
#define WVREC_H

#include "orvabi.h"
#include "orvdc.h"
#include "orvgen.h"
#include "wvsettings.h"

#pragma pack(push, 4)

/* The parts of a trace window that curve drawing, the Smith chart and the
 * Smith-chart placement of reflection coefficients use. */
typedef struct WvWindowRec {
    OrvDcRect PlotRect;        /* plot area of the curves, pixels */
    OrvDcRect SmithRect;       /* square of the Smith chart, pixels */
    uint8_t SmithZoom;         /* 2 = chart zoomed */
    uint8_t SmithZoomFactor;   /* 1..8; 1 while not zoomed */
    double SmithPanX;          /* pan of the zoomed chart, 0..1 of the overhang */
    double SmithPanY;
} WvWindowRec;

#pragma pack(pop)

#ifdef __cplusplus
#include <stddef.h>
static_assert(offsetof(WvWindowRec, SmithRect) == 16, "WvWindowRec layout");
static_assert(offsetof(WvWindowRec, SmithZoom) == 32, "WvWindowRec layout");
static_assert(offsetof(WvWindowRec, SmithPanX) == 36, "WvWindowRec layout");
static_assert(sizeof(WvWindowRec) == 52, "WvWindowRec layout");
#endif

#endif
