// Dataset files for the viewer's tests and benchmarks: the hand-written
// fixtures, and a few made from them by small edits, each as the layout
// describes it.
#pragma once

#include <cstddef>
#include <string>

#include "frame/bytebuf.h"

// The fixture's file bytes (tests/datasets/fixtures/<name>.hex).
ByteBuf FixtureBytes(const std::string& name);
// The offset in the file bytes of the first occurrence of part.
size_t FindBytes(const ByteBuf& bytes, const ByteBuf& part, size_t from = 0);
// The checksum byte of a block whose flag byte is at `at` made right again
// after its record bytes were changed.
void FixBlockSum(ByteBuf& bytes, size_t at);

// Dataset files made from the hand-written fixtures by small edits, each as
// the layout describes it.
// v7-trackgen as a Smith chart (reference range 10) whose trace record is
// of version 6 with that zoom state and centre.
ByteBuf SmithDataset(uint8_t zoomOn, uint8_t factor, uint16_t cx, uint16_t cy);
// v6-analyzer with its trace stored again as the reference trace.
ByteBuf WithReference();
// v9-fault as a 3GPP dataset (mode 12) with a result record (kind 19,
// version 2) whose first `used` channel entries are in use.
ByteBuf G3Dataset(int used);
