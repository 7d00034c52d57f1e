// Byte access to files that are not rewritten as a whole: bounded reads from
// the start, one byte rewritten in place, and the last-write time set from a
// local date and time (the Windows file times the design sets).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first count bytes of the regular file at path (fewer when it is
// shorter); memory grows with what is read, never with a length from the
// file. False when it cannot be opened or read.
bool FsReadHead(const std::string& path, int64_t count, std::vector<uint8_t>& out);
// Replaces the byte at offset of an existing file; the file keeps its
// length. False when offset is not inside the file or the write fails.
bool FsWriteByteAt(const std::string& path, int64_t offset, uint8_t value);
// Sets the file's last-write time to the given date and time taken as local
// time (summer time as the zone has it on that date); the access time stays.
// False when the date does not exist or the file cannot be touched.
bool FsSetWriteTimeLocal(const std::string& path, int year, int month, int day, int hour, int minute, int second);
