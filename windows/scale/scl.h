// Axis scaling, labels, value texts, zoom and scrolling of trace windows,
// as the window commands and the other window modules use them. Setters
// answer 0 changed, 1 nothing changed, 2 refused (outside the limits);
// sweeps are named by their sweep number.
#pragma once

#include "windows/scale/sclaxistexts.h"
#include "windows/scale/sclcurve.h"
#include "windows/scale/scllabels.h"
#include "windows/scale/sclladder.h"
#include "windows/scale/sclscroll.h"
#include "windows/scale/sclset.h"
#include "windows/scale/scltexts.h"
#include "windows/scale/sclxaxis.h"
#include "windows/scale/sclzoom.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
