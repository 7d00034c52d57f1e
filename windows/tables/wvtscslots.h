// What the trace and status tables keep between building their texts and
// painting them: one slot per sweep number. The first slot of a window
// (WvTscFirstSlot) also holds the window's row lists; every slot holds the
// text columns of its own sweep. Lists are 1-based; element 0 is unused.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "windows/trace/wvrecs.h"

struct WvCurveRec;
struct WvSettingsRec;

// How a row's texts are made.
enum WvTscRowKind : int16_t {
    kTscSetting = 1,    // settings formatter
    kTscResult = 2,     // result formatter
    kTscInfo = 3,       // curve record and a few results
    kTscCheck = 4,      // limit and threshold checks of the sweep
    kTscReference = 5,  // CSO or CTB reference level
};

struct WvTscRowList {
    std::vector<int32_t> Ids{0};
    std::vector<std::string> Labels{""};
    std::vector<int16_t> Kinds{0};
};

struct WvTscColumns {
    std::vector<std::string> Lead{""};
    std::vector<std::string> Value{""};
    std::vector<std::string> Unit{""};
};

struct WvTscSlotRec {
    WvTscRowList Trace;
    std::vector<int32_t> ClockFlags{0};
    std::vector<int32_t> SecondaryIds{0};
    WvTscRowList Status;
    std::vector<bool> RowShown;
    WvTscColumns TraceText;
    WvTscColumns StatusText;
};

extern WvTscSlotRec gWvTscSlots[kWvSweepMax + 1];

int16_t WvTscFirstSlot(const WvWindowRec& win);
void WvTscTraceRowsBuild(WvWindowRec& win);
void WvTscStatusRowsBuild(WvWindowRec& win);
void WvTscTraceValues(WvWindowRec& win, const WvCurveRec& curve, WvSettingsRec& settings, int16_t wv, bool resize);
void WvTscStatusValues(WvWindowRec& win, const WvCurveRec& curve, WvSettingsRec& settings, int16_t wv,
                       bool resize);
// The sweep's texts made again from its current records (the layout passes
// keep the tables up to date this way); nothing for a sweep without records.
void WvTscTraceRefresh(WvWindowRec& win, int16_t wv);
void WvTscStatusRefresh(WvWindowRec& win, int16_t wv);

void WvTscInfoText(const WvWindowRec& win, const WvCurveRec& curve, const WvSettingsRec& settings, std::string& lead,
                   std::string& value, std::string& unit, int32_t id);
void WvTscCheckText(const WvCurveRec& curve, const WvSettingsRec& settings, int16_t wv, int32_t id,
                    std::string& lead, std::string& value, std::string& unit);
std::string WvTscSepText(const WvWindowRec& win, int16_t wv, bool hide);
// Position of the sweep in the window's chain, 1 for the first sweep.
int16_t WvTscPosition(const WvWindowRec& win, int16_t wv);
// Whole text is a number in the locale's separators (an empty text is not).
bool WvTscIsNumber(const std::string& text);

// ---- layout -----------------------------------------------------------------------

class PictureBox;

// What the table layouts measure with: the text height and text widths of
// the table font. Taken from a picture box in the program; a test gives
// fixed metrics so that the arithmetic can be followed by hand.
struct WvTscMetrics {
    double TextHeight = 0;
    double (*Width)(void* ctx, const std::string& text) = nullptr;
    void* Ctx = nullptr;

    static WvTscMetrics Of(PictureBox* box);
    double W(const std::string& text) const { return Width ? Width(Ctx, text) : 0; }
    // Rounded width, halves to even.
    int32_t RW(const std::string& text) const;
    int32_t HalfHeight() const;              // (R(TH + 1)) \ 2
    int32_t LineY(int16_t line) const;       // y of text line `line` inside a band
    int32_t TableLineY(const WvWindowRec& w, int16_t lines) const;  // height of a table of n lines
    int32_t TableLeft(const WvWindowRec& w) const;                  // gap between two tables
    int32_t MaxWidth(const std::vector<std::string>& list, int16_t n) const;
    int32_t MaxWidthLeft(const std::vector<std::string>& list, int16_t n, const std::string& sep) const;
    int32_t MaxWidthRight(const std::vector<std::string>& list, int16_t n, const std::string& sep) const;
};

int32_t WvTscRound(double x);

// Widths of the chain positions 1..4 (element 0 unused).
using WvTscWidths = std::array<int32_t, kWvSweepsPerWin + 1>;
// Alone, positions 1 and 3, and 2 and 4, get the larger of their widths.
void WvTscPair(WvTscWidths& widths);
// Moves cols[0] right to need where it is less, and the count - 1 columns
// after it by the same amount.
void WvTscAtLeast(int32_t need, int32_t* cols, int count);
// A line in that colour (the end pixel not painted).
void WvTscLine(PictureBox* box, uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The layouts with given metrics (the Pb forms take them from the box).
void WvTscTraceLayoutM(const WvTscMetrics& m, WvWindowRec& win, GnlRect& running);
void WvTscStatusLayoutM(const WvTscMetrics& m, WvWindowRec& win, GnlRect& running);
void WvTscMarkerLayoutM(const WvTscMetrics& m, WvWindowRec& win, GnlRect& running);
void WvTscTraceMeasure(const WvTscMetrics& m, WvWindowRec& win);
void WvTscStatusMeasure(const WvTscMetrics& m, WvWindowRec& win);
void WvTscMarkerMeasure(const WvTscMetrics& m, WvWindowRec& win);
// Lines of the marker table: the 3GPP entries or the markers shown; with
// smith, one more for every "M" marker of a Smith chart.
int16_t WvTscMarkerLines(const WvWindowRec& win, bool smith);
// The sweeps of the window's chain in order (at most four).
std::vector<int16_t> WvTscChain(const WvWindowRec& win);
// A 3GPP entry as the code list shows it: codes and CPICH power.
std::string WvTsc3gEntryText(int16_t primary, int16_t secondary, double power);
