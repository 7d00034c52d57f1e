// Stineman interpolation of a transducer or cable curve onto the 301-point
// grid of a sweep: monotonic, with slopes weighted by squared segment lengths.
#include <cmath>

#include "orvgen.h"

namespace {

constexpr int kGridPoints = 301;
constexpr double kEpsilon = 2.220446049250313e-16;
constexpr double kLimit = 100.0;

struct Curve {
    int n;
    double x[STINEMAN_MAX_POINTS];  // scaled
    double y[STINEMAN_MAX_POINTS];
    double s[STINEMAN_MAX_POINTS];  // slope at every point
    double f;                       // x scale factor
};

// Copies the curve and stretches x so that its extent is 50 times the largest
// |y|, which makes the length weights compare like with like.
void StinemanScaleCurve(const StinemanCurveRec& rec, Curve& c) {
    c.n = rec.Count;
    double m = 0.0;
    for (int k = 0; k < c.n; ++k) m = std::fmax(m, std::fabs(rec.Points[k].Y));
    const double last = rec.Points[c.n - 1].X;
    const double span = last - rec.Points[0].X;
    // A last x of 0 or below cannot be the extent: it would divide by zero or
    // reverse the order of the points. Such a curve is measured by its span.
    if (last > 0.0)
        c.f = 50.0 * m / last;
    else if (span > 0.0)
        c.f = 50.0 * m / span;
    else
        c.f = 1.0;
    for (int k = 0; k < c.n; ++k) {
        c.x[k] = rec.Points[k].X * c.f;
        c.y[k] = rec.Points[k].Y;
        c.s[k] = 0.0;
    }
}

double EndSlope(double m0, double s1) {
    if (std::fabs(m0) <= kEpsilon) return 0.0;
    if ((m0 > 0.0 && m0 > s1) || (m0 < 0.0 && m0 < s1)) return 2.0 * m0 - s1;
    return m0 + (m0 - s1) * std::fabs(m0) / (std::fabs(m0) + std::fabs(m0 - s1));
}

double Secant(const Curve& c, int k) {
    const double dx = c.x[k + 1] - c.x[k];
    return dx == 0.0 ? 0.0 : (c.y[k + 1] - c.y[k]) / dx;
}

void StinemanSlopes(Curve& c) {
    const int n = c.n;
    if (n < 3) return;  // two points interpolate on a straight line
    for (int k = 1; k <= n - 2; ++k) {
        const double dx1 = c.x[k] - c.x[k - 1], dy1 = c.y[k] - c.y[k - 1];
        const double dx2 = c.x[k + 1] - c.x[k], dy2 = c.y[k + 1] - c.y[k];
        const double w1 = dx1 * dx1 + dy1 * dy1, w2 = dx2 * dx2 + dy2 * dy2;
        const double den = dx1 * w2 + dx2 * w1;
        c.s[k] = den == 0.0 ? 0.0 : (dy1 * w2 + dy2 * w1) / den;
    }
    c.s[0] = EndSlope(Secant(c, 0), c.s[1]);
    c.s[n - 1] = EndSlope(Secant(c, n - 2), c.s[n - 2]);
}

double StinemanValueAt(const Curve& c, int k, double x) {
    double y;
    if (c.n <= 2) {
        const double dx = c.x[1] - c.x[0];
        y = dx == 0.0 ? c.y[0] : c.y[0] + (c.y[1] - c.y[0]) * (x - c.x[0]) / dx;
    } else {
        const double xk = c.x[k], xk1 = c.x[k + 1];
        const double dd = (c.y[k + 1] - c.y[k]) / (xk1 - xk);
        const double y0 = c.y[k] + dd * (x - xk);
        const double d1 = (c.s[k] - dd) * (x - xk);
        const double d2 = c.y[k + 1] - y0 + (x - xk1) * c.s[k + 1];
        const double p = d1 * d2;
        if (p > 0.0)
            y = y0 + p / (d1 + d2);
        else if (p < 0.0)
            y = y0 + p * (x - xk + x - xk1) / ((d1 - d2) * (xk1 - xk));
        else
            y = y0;
    }
    return std::fmax(-kLimit, std::fmin(kLimit, y));
}

}  // namespace

int32_t StinemanInterpolation(double start, double stop, const StinemanCurveRec* curve,
                              double* result) {
    if (!curve || !result || curve->Count < 1 || curve->Count > STINEMAN_MAX_POINTS) return 0;
    Curve c;
    StinemanScaleCurve(*curve, c);
    StinemanSlopes(c);

    const double first = curve->Points[0].X;
    const double last = curve->Points[c.n - 1].X;
    int j = 0;
    for (int i = 0; i < kGridPoints; ++i) {
        // The last grid point is the stop itself, not start + span rounded.
        const double xi = i == kGridPoints - 1 ? stop : start + (i / 300.0) * (stop - start);
        if (xi < first || xi > last) continue;
        const double xs = xi * c.f;
        while (j < c.n && c.x[j] < xs) ++j;
        if (j == c.n) break;
        if (std::fabs(c.x[j] - xs) <= kEpsilon)
            result[i] += c.y[j];
        else if (j > 0)
            result[i] += StinemanValueAt(c, j - 1, xs);
    }
    return 0;
}
