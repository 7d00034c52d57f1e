// The texts of the marker readouts, kept per trace window: worked out when
// something they are made from changes (a marker's position or type, the
// sweep's data, unit or reference, the readout format, the number
// separators), not at every repaint. Each is kept under a key of all it
// reads, so no caller has to say what changed.
#pragma once

#include <cstdint>
#include <string>

struct WvWindowRec;

// Readouts answered from kept texts (for the tests and benchmarks).
extern int32_t gWvMrkrTextsHits;

// WvMrkrReadoutTexts, through the window's kept texts.
bool WvMrkrReadoutTextsKept(WvWindowRec& win, int16_t wv, int16_t m, std::string& xText, std::string& xUnit,
                            std::string& value, std::string& unit, std::string& next, std::string& nextUnit);
// Readouts between these (nested as they like) may take each sweep's data
// as unchanged: its part of the keys is worked out once.
void WvMrkrTextsBatchBegin();
void WvMrkrTextsBatchEnd();
// The batch of a scope: it ends however the scope is left.
struct WvMrkrTextsBatch {
    WvMrkrTextsBatch() { WvMrkrTextsBatchBegin(); }
    ~WvMrkrTextsBatch() { WvMrkrTextsBatchEnd(); }
    WvMrkrTextsBatch(const WvMrkrTextsBatch&) = delete;
    WvMrkrTextsBatch& operator=(const WvMrkrTextsBatch&) = delete;
};
// Forgets a pool slot's texts, or every window's.
void WvMrkrTextsDrop(int16_t poolIdx);
void WvMrkrTextsClear();
