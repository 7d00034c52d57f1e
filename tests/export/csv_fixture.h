// Sweep text and Touchstone exports in the tests: trace windows from the
// simulator, the exported lines split at CR LF, and the readers of other
// programs (tests/tools/sweeptext.py).
#pragma once

#include <string>
#include <vector>

#include "zqs_fixture.h"

struct WvCurveRec;

class CsvTest : public ZqsTest {
protected:
    void TearDown() override;

public:
    // The text split at every CR LF (the text must end with one).
    static std::vector<std::string> Lines(const std::string& text);
    static std::vector<std::string> Fields(const std::string& line, char sep = '\t');
    // First fields of the lines before the first empty one.
    static std::vector<std::string> HeaderLabels(const std::vector<std::string>& lines);
    // The drag text of the window's active sweep.
    static std::vector<std::string> DragLines(int16_t win);
    // The value of the first header line whose first field is label.
    static std::string Value(const std::vector<std::string>& lines, const std::string& label);
    // The records of the window's first sweep.
    static int16_t FirstIdx(int16_t win);
    // Replaces a slot's samples (count of them).
    static void SetSamples(WvCurveRec& c, int slot, const std::vector<int32_t>& samples);
    // Output of tests/tools/sweeptext.py for these arguments.
    static std::string Tool(const std::vector<std::string>& args);
};
