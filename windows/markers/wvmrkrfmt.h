// The marker readings of Smith chart sweeps in the seven marker formats, the
// inductance or capacitance a reactance stands for, and the names of the
// trace-math modes. Texts are formatted without a metric prefix.
#pragma once

#include <cstdint>
#include <string>

// The marker formats (MrkFormat of a trace window).
enum WvMrkFormat : uint8_t {
    kWvFmtMagDb = 0, kWvFmtMagPct, kWvFmtRho, kWvFmtImpedance, kWvFmtAdmittance, kWvFmtNormZ, kWvFmtNormY
};

// Of one Smith chart reading (magnitude level m, phase level p): out[0..1]
// the pair of the format, out[2..3] R and X in ohm, out[4..11] unused by
// the readouts (zero).
void WvMrkrVecValues(double refOffset, uint8_t impedanceCode, uint8_t format, double z0, int32_t m, int32_t p,
                     double (&out)[12]);

std::string WvFmtMagDbPhase(double a, double b, std::string& unit);
std::string WvFmtMagPctPhase(double a, double b, std::string& unit);
std::string WvFmtRho(double re, double im, std::string& unit);
std::string WvFmtImpedance(double r, double x, std::string& unit);
std::string WvFmtAdmittance(double g, double b, std::string& unit);
std::string WvFmtNormImpedance(double r, double x, std::string& unit);
std::string WvFmtNormAdmittance(double g, double b, std::string& unit);
// The value line of a format (0..6) for the pair.
std::string WvFmtByFormat(uint8_t format, double a, double b, std::string& unit);

double WvIndFromX(double f, double x);
double WvCapFromX(double f, double x);

std::string WvTraceMathText(int16_t code);
int16_t WvTraceMathFromText(const std::string& text);
