// The open window save files behind the stream's file numbers. A file read
// is opened read-only and held in memory; a file written goes through the
// safe writer (a temporary file beside the target, renamed over it only when
// everything was written), so a failed save leaves the old file as it was.
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"

// Reading: the file number (1..) in file; false when it cannot be read.
bool ZqsFileOpen(const std::string& path, int16_t& file);
// Writing: false when the folder does not take a new file.
bool ZqsFileCreate(const std::string& path, int16_t& file);
// Closes the file; for a written one, commit true replaces the target and
// answers whether that succeeded, commit false discards what was written.
bool ZqsFileClose(int16_t file, bool commit);

// The stream's access to an open file (zqsstream.cpp).
struct ZqsFileRec {
    bool used = false;
    bool writing = false;
    bool failed = false;
    std::string path;
    ByteBuf data;   // read: the file's bytes; write: what was written so far
    size_t pos = 0;
};
ZqsFileRec* ZqsFileOf(int16_t file);
