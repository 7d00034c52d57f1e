// What the marker dialog's modules read of its window and sweeps.
#pragma once

#include <cstdint>
#include <string>

struct SelMarkView;

// The record index of the window's active sweep, -1 without one.
int16_t SmActiveIdx();
// The instrument's marker function of the first (or the active) sweep; 0
// without a record.
uint8_t SmMarkerFunc(bool firstSweep);
// The x unit text of the active sweep.
std::string SmXUnit();
// The n-dB-down frame of the view, as the refresh sets it.
void SmNdbView(SelMarkView& v);
