// Limit lines of trace windows: the instrument's lines downloaded by name,
// turned into the limit curves of a sweep on its own x grid, and the
// verdict against them.
#pragma once

#include <cstdint>
#include <string>

struct InstrFileRec;
struct WvCurveRec;
struct WvSweepRec;
struct WvSettingsRec;

// "QL": a failed download leaves the record as it was (callers pass it
// empty, so 0 points); nothing is shown.
void FCtlLimitLineGet(const std::string& name, InstrFileRec& rec);
// Build the lower (kind 2) or upper (kind 3) limit curve from the record;
// true when a curve was built.
bool FCtlLowerLimitFill(InstrFileRec& rec, WvSweepRec& sweep, WvCurveRec& curve, const WvSettingsRec& settings);
bool FCtlUpperLimitFill(InstrFileRec& rec, WvSweepRec& sweep, WvCurveRec& curve, const WvSettingsRec& settings);
bool FCtlLimitCheckOn(const WvSweepRec& sweep);
std::string FCtlLimitResultText(int16_t verdict);
// The verdict of a sweep: 0 no check, 1 FAIL, 2 PASS. A line whose check is
// on but that has no curve (never fetched, no points, too many points) can
// not have been tested, so the sweep gets no verdict rather than PASS.
int16_t WvVerdict(const WvSettingsRec& settings, const WvCurveRec& curve, const WvSweepRec& sweep);
