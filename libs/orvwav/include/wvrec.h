/* Records shared by liborvwav and the program.
 *
 * The curve image (WvCurveImg with its WvCurveSlotRec slots and
 * WvCurveHdrRec headers), the sweep image (WvSweepImg) and the settings
 * exchange image (WvSettingsImg) are declared with the support library,
 * whose limit-line and VSWR verdicts take them too; the trace library works
 * on exactly those. The trace-window image below is the trace library's own.
 * Like the others it holds the fields the library reads, in their order, each
 * on its natural boundary up to four bytes.
 *
 * The program's own records of the same things, with every field of the
 * design, are WvSettingsRec (wvsettings.h), WvCurveRec
 * (windows/scale/wvcurves.h), WvSweepRec and WvWindowRec
 * (windows/trace/wvrecs.h); it copies them into these images around each
 * call and back afterwards. Only the C names differ: the layouts, and so the
 * exports, are those the libraries always had. */
#ifndef WVREC_H
#define WVREC_H

#include "orvabi.h"
#include "orvdc.h"
#include "orvgen.h"
#include "wvsettings.h"

#pragma pack(push, 4)

/* The parts of a trace window that curve drawing, the Smith chart and the
 * Smith-chart placement of reflection coefficients use. */
typedef struct WvWindowImg {
    OrvDcRect PlotRect;        /* plot area of the curves, pixels */
    OrvDcRect SmithRect;       /* square of the Smith chart, pixels */
    uint8_t SmithZoom;         /* 2 = chart zoomed */
    uint8_t SmithZoomFactor;   /* 1..8; 1 while not zoomed */
    double SmithPanX;          /* pan of the zoomed chart, 0..1 of the overhang */
    double SmithPanY;
} WvWindowImg;

#pragma pack(pop)

#ifdef __cplusplus
#include <stddef.h>
static_assert(offsetof(WvWindowImg, SmithRect) == 16, "WvWindowImg layout");
static_assert(offsetof(WvWindowImg, SmithZoom) == 32, "WvWindowImg layout");
static_assert(offsetof(WvWindowImg, SmithPanX) == 36, "WvWindowImg layout");
static_assert(sizeof(WvWindowImg) == 52, "WvWindowImg layout");
#endif

#endif
