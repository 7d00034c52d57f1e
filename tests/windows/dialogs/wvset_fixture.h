// The sweep settings dialog's tests: trace windows whose records the tests
// set up field by field, a byte image of one sweep's records to compare
// before and after, and the dialog's logic driven without its form.
#pragma once

#include <string>
#include <vector>

#include "../win_fixture.h"

// Curve (scalars, headers, every sample buffer), settings, result and
// sweep record of the window's active sweep, as text and bytes.
struct SweepImage {
    std::string curve, settings, result, sweep;
    bool operator==(const SweepImage&) const = default;
};
SweepImage ImageOf(int16_t win);
// The first field that differs, for the failure message.
std::string FirstDifference(const SweepImage& a, const SweepImage& b);

class WvSetTest : public WinTest {
public:
    // A window with one sweep of these settings, its curve prepared as a
    // transfer leaves it, made active.
    int16_t Open(const WvSettingsRec& stg, const CurveFill& cv);
    // The dialog's logic opened on the active window (no form).
    static void Load();
    // Close: typed values taken, the dialog ends with 0.
    static void Close();
    // Cancel, then the unload that follows it.
    static void Cancel();
    // The index of an entry's text in a list control, -1 when absent.
    static int32_t IndexOf(int id, const std::string& text);
    static void Choose(int id, const std::string& text);
    static std::string Shown(int id);

protected:
    void TearDown() override;
};
