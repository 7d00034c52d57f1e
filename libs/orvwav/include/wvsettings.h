/* The instrument settings of one sweep as they cross into the libraries.
 *
 * The record that crosses the boundary is the settings exchange image
 * (1376 bytes, fixed offsets) declared once with the support library, whose
 * limit verdict takes it as well: StartFreq, StopFreq, RefUnit, ScaleCode,
 * RefLevel, RefOffset, Impedance, MeasMode, TransducerOffset, VswrLimitOn,
 * VswrLimit, PreselConnected, TgDisplay, PhaseWrap and PhaseRange are the
 * fields the libraries read (VswrLimitOn and VswrLimit are also written by
 * the trace block parser); the bytes between them are carried unchanged.
 * This header is where the trace library and the program take it from. */
#ifndef WVSETTINGS_H
#define WVSETTINGS_H

#include "orvgen.h"

#endif
