// Dataset fixtures written by hand as annotated hex (fixtures/*.hex):
//   # ...            a comment to the end of the line
//   2C 23 30         bytes in hex
//   "'A.001',"       the ASCII bytes of a text (no escapes)
//   X*N              the item X (a byte, a text or a group) N times in all
//   ( ... )          a group
//   @nodes           the bytes that follow belong to that section: header,
//                    sep (separators no buffer keeps), nodes, act, ref,
//                    misc (a further block or the ",#0" between two), drop
//                    (bytes the reader does not keep), end
//   @expect k=v ...  what reading the file gives (read=ok|fail, boxes=N,
//                    name, version, type, subtype, flags, tracerv, miscrv,
//                    model, serial, firmware, writeback=same|refused)
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/bytebuf.h"

struct HexFixture {
    std::string file;                        // the fixture's file name
    ByteBuf bytes;                           // the whole dataset file
    std::map<std::string, ByteBuf> section;  // bytes by section
    std::map<std::string, std::string> expect;
};

// Parses the fixture file; false with a reason on a syntax error.
bool HexFixtureLoad(const std::string& path, HexFixture& fx, std::string& error);
// Every fixture file of tests/datasets/fixtures, sorted.
std::vector<std::string> HexFixturePaths();
// The fixture of that file name in tests/datasets/fixtures (a failed test
// when it does not load).
HexFixture HexFixtureNamed(const std::string& file);
