// The header text that starts every dataset file: read on its own for the
// lists, and as the first part of the whole file. Fields end with a comma,
// the last one too; texts are quoted; numbers are signed 16-bit decimals. A
// header has ten fields below version 7, thirteen at 7 (texts, no subtype)
// and fourteen from 8 on.
#pragma once

#include <functional>
#include <string>

#include "datasets/dsbytes.h"
#include "link/dscmd.h"

enum DsHeaderStatus : int8_t {
    kDsHeaderOk,
    kDsHeaderBad,    // a field that does not convert or is too short
    kDsHeaderShort,  // the bytes end before the last field's comma
};

// Reads the header fields from the cursor into hdr (the cursor then stands
// behind the last field's comma). TraceRecVer and MiscRecVer are not
// touched; on failure hdr is unchanged.
DsHeaderStatus DsHeaderParse(DsCursor& cur, DsHeaderRec& hdr);

// Parses a growing part of the file from its start (a few hundred bytes
// first, more while parse runs short, never more than the file or
// kDsFileMax). kDsHeaderBad, and *readable false, when the file cannot be
// read.
DsHeaderStatus DsParseFileHead(const std::string& path, const std::function<DsHeaderStatus(const ByteBuf&)>& parse,
                               bool* readable = nullptr);

// Fills hdr from the header of the dataset file at path; never reads the
// rest. A missing file shows text 13600 with the path; a file that does not
// begin with a quote or whose header does not read gives false silently.
bool DsFileReadHeader(const std::string& path, DsHeaderRec& hdr);
