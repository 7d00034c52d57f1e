// Limit lines of trace windows: the instrument's lines downloaded by name,
// turned into the limit curves of a sweep on its own x grid, and the
// verdict against them.
#pragma once

#include <cstdint>
#include <string>

class QWidget;
struct InstrFileRec;
struct WvCurveRec;
struct WvSweepRec;
struct WvSettingsRec;

// "QL": a failed download leaves the record as it was (callers pass it
// empty, so 0 points); nothing is shown.
void FCtlLimitLineGet(const std::string& name, InstrFileRec& rec);
// The folder where the last limit-line file for a dataset was found or that
// the operator last chose; "" at start, not kept in the settings file.
extern std::string gDsLlPath;
// Reads from the PC the lines the settings switch on (lower into lines[0],
// upper into lines[1]) by their names, from gDsLlPath or the limit-line
// folder, offering the folder browser when one is not found there; folders
// receive where each was found ("" when off or not read). A name that could
// reach outside its folder is never looked up. True when every line that is
// on was read; a line not read keeps its record as it was.
bool FCtlDsLimitLinesLoad(const WvSettingsRec& settings, InstrFileRec (&lines)[2], std::string (&folders)[2],
                          QWidget* owner);
// Build the lower (kind 2) or upper (kind 3) limit curve from the record;
// true when a curve was built.
bool FCtlLowerLimitFill(InstrFileRec& rec, WvSweepRec& sweep, WvCurveRec& curve, const WvSettingsRec& settings);
bool FCtlUpperLimitFill(InstrFileRec& rec, WvSweepRec& sweep, WvCurveRec& curve, const WvSettingsRec& settings);
bool FCtlLimitCheckOn(const WvSweepRec& sweep);
std::string FCtlLimitResultText(int16_t verdict);
// The verdict of a sweep: 0 no check, 1 FAIL, 2 PASS. A line whose check is
// on but that has no curve (never fetched, no points, too many points) can
// not have been tested: a failure of the other checks (the other line, the
// thresholds) still fails the sweep, but their passing gives no verdict
// rather than PASS.
int16_t WvVerdict(const WvSettingsRec& settings, const WvCurveRec& curve, const WvSweepRec& sweep);
