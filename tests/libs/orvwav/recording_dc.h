// A drawing context that records every call as a line of text, so that tests
// can state the drawing they expect: "MoveTo 10,20", "LineTo 30,40",
// "SetPixel 30,40 #0000FF", "Polygon 1,2 3,4 5,6", ...
#pragma once

#include <string>
#include <vector>

#include "orvdc.h"

struct RecordingDc {
    OrvDc dc;
    std::vector<std::string> calls;

    RecordingDc();
    RecordingDc(const RecordingDc&) = delete;
    RecordingDc& operator=(const RecordingDc&) = delete;

    OrvDc* Dc() { return &dc; }
    // The calls that put pixels on the surface (lines, pixels, shapes, text,
    // bitmaps), without moves and state changes.
    std::vector<std::string> Marks() const;
    // The calls that put pixels on the surface and the moves between them.
    std::vector<std::string> Path() const;
    // The calls whose text starts with the prefix.
    std::vector<std::string> Starting(const std::string& prefix) const;
    // True when every SaveDc has its RestoreDc, in order.
    bool Balanced() const;
};
