#include "orvgen.h"

int16_t FillLimitLineTrace([[maybe_unused]] double xStart, [[maybe_unused]] double xStop, [[maybe_unused]] double refLevel, [[maybe_unused]] double refLevelDbm, [[maybe_unused]] int16_t lower, [[maybe_unused]] uint8_t refUnit, [[maybe_unused]] const LimitLineRec* line, [[maybe_unused]] WvCurveSlotRec* slot) { return {}; }
uint8_t LimitLineResult([[maybe_unused]] const WvSettingsRec* settings, [[maybe_unused]] const WvCurveRec* curve, [[maybe_unused]] const WvSweepRec* sweep) { return {}; }
uint8_t VSWRLimitResult([[maybe_unused]] const WvCurveRec* curve, [[maybe_unused]] const WvSweepRec* sweep) { return {}; }
