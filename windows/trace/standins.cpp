// The Multiple Transfers dialog until its module arrives. Weak, so that the
// real definition takes its place.
#include "windows/trace/mult.h"

#define ORV_XFER_DEFAULT __attribute__((weak))

ORV_XFER_DEFAULT void MultTransDlg() {}
