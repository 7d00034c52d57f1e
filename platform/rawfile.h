// Byte access to files that are not rewritten as a whole: bounded reads of
// the whole file or of its start, one byte rewritten in place, and the
// last-write time set from a local date and time (the Windows file times the
// design sets). Every read opens without waiting (a named pipe or a device
// under a file's name never blocks the caller) and reads regular files only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Why a whole-file read gave nothing.
enum class FsReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

// The whole regular file at path when it holds at most maxBytes; a larger
// one (also one that grows past the bound while it is read) is refused
// before its content is held. errorNo, when given, receives the errno of a
// failed open or read (EFBIG for a file too large, 0 otherwise). modified,
// when given, receives the file's last-write time (seconds since 1970) as
// the open file has it, 0 when nothing was read.
FsReadStatus FsReadWhole(const std::string& path, int64_t maxBytes, std::string& out, int* errorNo = nullptr,
                         int64_t* modified = nullptr);
// The same for the file name in the folder open as folderFd (FsFolder's
// descriptor), as the files of a folder being listed are read. out may be
// the caller's buffer of the previous file: its room is used again.
FsReadStatus FsReadWholeAt(int folderFd, const std::string& name, int64_t maxBytes, std::string& out,
                           int* errorNo = nullptr, int64_t* modified = nullptr);
FsReadStatus FsReadWhole(const std::string& path, int64_t maxBytes, std::vector<uint8_t>& out,
                         int* errorNo = nullptr);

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
