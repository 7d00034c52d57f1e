#include "orvgen.h"

double ConvertDetectorDataToUnit([[maybe_unused]] int32_t s, [[maybe_unused]] uint8_t dataUnit, [[maybe_unused]] double ref, [[maybe_unused]] uint8_t unit, [[maybe_unused]] uint8_t impedance) { return {}; }
int32_t ConvertUnitToDetectorData([[maybe_unused]] double value, [[maybe_unused]] uint8_t dataUnit, [[maybe_unused]] double ref, [[maybe_unused]] uint8_t unit, [[maybe_unused]] uint8_t impedance) { return {}; }
double ConvertToUnit([[maybe_unused]] double value, [[maybe_unused]] uint8_t fromUnit, [[maybe_unused]] uint8_t fromImpedance, [[maybe_unused]] double oldRef, [[maybe_unused]] uint8_t toUnit, [[maybe_unused]] uint8_t toImpedance, [[maybe_unused]] double newRef) { return {}; }
double ConvertRefLevelUnitToUnit([[maybe_unused]] double value, [[maybe_unused]] uint8_t fromUnit, [[maybe_unused]] uint8_t fromImpedance, [[maybe_unused]] uint8_t toUnit, [[maybe_unused]] uint8_t toImpedance) { return {}; }
double RoundRefLevel([[maybe_unused]] double level, [[maybe_unused]] uint8_t unit) { return {}; }
double ConvertDetectorDataToPercentage([[maybe_unused]] int32_t s, [[maybe_unused]] double base, [[maybe_unused]] double ref, [[maybe_unused]] uint8_t unit, [[maybe_unused]] uint8_t impedance) { return {}; }
double ConvertUnitToPercentage([[maybe_unused]] double value, [[maybe_unused]] double base, [[maybe_unused]] uint8_t unit) { return {}; }
double ConvertPercentageToUnit([[maybe_unused]] double percent, [[maybe_unused]] double base, [[maybe_unused]] uint8_t unit) { return {}; }
int32_t ConvertPercentageToDetectorData([[maybe_unused]] double percent, [[maybe_unused]] double base, [[maybe_unused]] double ref, [[maybe_unused]] uint8_t unit, [[maybe_unused]] uint8_t impedance) { return {}; }
double CalcPWRSAbsValue([[maybe_unused]] double watts, [[maybe_unused]] double offsetDb, [[maybe_unused]] double referenceDb, [[maybe_unused]] uint8_t unit) { return {}; }
double CalcPWRSAbsValueDob([[maybe_unused]] double reading, [[maybe_unused]] double offsetDb, [[maybe_unused]] double referenceDb, [[maybe_unused]] uint8_t unit) { return {}; }
void DetectorDataWrap([[maybe_unused]] const int32_t* in, [[maybe_unused]] int32_t* out) {}
void DetectorDataUnwrap([[maybe_unused]] const int32_t* previous, [[maybe_unused]] const int32_t* sample, [[maybe_unused]] int32_t* out) {}
void PhaseDegreeWrap([[maybe_unused]] const double* in, [[maybe_unused]] double* out) {}
