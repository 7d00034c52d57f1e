// Buffered file layer over a file descriptor, with a base offset so that a
// file embedded in a larger one reads like a file of its own.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "orvgen.h"

namespace {

constexpr int32_t kChunk = 16384;
// These codes go out through the error pointers and come back from ReadBytes and WriteBytes, where
// 0 means success.
constexpr int16_t kErrRead = 2;
constexpr int16_t kErrWrite = 3;
constexpr int16_t kErrDiskFull = 10;

// Descriptor 0 counts as open, so a record without a file must hold -1, not zero.
bool IsOpen(const OvFileRec* f) { return f && f->Handle >= 0; }

// Gives only 0 or -1, never the new position, which may not fit 32 bits; OvTell and OvTellFile
// check that range themselves.
int32_t SeekTo(OvFileRec* f, int64_t offset, int whence) {
    if (!IsOpen(f)) return -1;
    return lseek(f->Handle, static_cast<off_t>(offset), whence) < 0 ? -1 : 0;
}

int64_t Position(const OvFileRec* f) {
    if (!IsOpen(f)) return -1;
    return lseek(f->Handle, 0, SEEK_CUR);
}

void SetError(int16_t* error, int16_t value) {
    if (error) *error = value;
}

// One chunk: n bytes or fewer at the end of the file; -1 on a read error.
ssize_t ReadChunk(int fd, uint8_t* p, size_t n) {
    // Loops because read may deliver less than asked before the end of the file. OvReadBytes
    // relies on this: a chunk shorter than requested can then only mean the end.
    size_t got = 0;
    while (got < n) {
        const ssize_t r = read(fd, p + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

// An empty path means a rewind on the descriptor already held, leaving Base and Length alone; a
// real path resets both, so an embedded file's base has to be set after opening.
int32_t OvOpen(OvFileRec* file, const char* path, const char* mode) {
    if (!file) return -1;
    if (!path || !*path) {
        // Keeps the open file and goes back to the start of the logical file.
        return SeekTo(file, file->Base, SEEK_SET);
    }
    file->Reserved = 0;
    file->Base = 0;
    file->Length = 0;
    int flags;
    if (mode && std::strcmp(mode, "rb") == 0)
        flags = O_RDONLY;
    else if (mode && std::strcmp(mode, "rb+") == 0)
        flags = O_RDWR;
    else if (mode && std::strcmp(mode, "wb+") == 0)
        flags = O_RDWR | O_CREAT | O_TRUNC;
    else
        return -1;
    const size_t len = std::strlen(path);
    // Checked before open, so that a path too long for the record, counting its terminating zero,
    // leaves no descriptor behind.
    if (len >= sizeof file->Path) {
        file->Handle = -1;
        return -1;
    }
    file->Handle = open(path, flags | O_CLOEXEC, 0666);
    if (file->Handle < 0) {
        file->Handle = -1;
        return -1;
    }
    std::memcpy(file->Path, path, len + 1);
    return 0;
}

// Mirrors OvOpen: without a path nothing is closed and the result is 0, so the descriptor stays
// usable.
int32_t OvClose(OvFileRec* file, const char* path) {
    if (!path || !*path || !IsOpen(file)) return 0;
    const int fd = file->Handle;
    // Cleared before close, so that the record no longer refers to the descriptor even when close
    // fails, and a second call does nothing.
    file->Handle = -1;
    return close(fd);
}

int32_t OvSeek(OvFileRec* file, int32_t offset, int32_t origin) {
    if (!file) return -1;
    // The sum is formed in 64 bits, since base plus offset may exceed the 32-bit range.
    if (origin == 0) return SeekTo(file, static_cast<int64_t>(file->Base) + offset, SEEK_SET);
    if (origin == 2 && file->Length > 0)
        return SeekTo(file, static_cast<int64_t>(file->Base) + file->Length, SEEK_SET);
    // A relative move needs no base, and with Length 0 the end is that of the physical file.
    return OvSeekFile(file, offset, origin);
}

int32_t OvSeekFile(OvFileRec* file, int32_t offset, int32_t origin) {
    switch (origin) {
    case 0: return SeekTo(file, offset, SEEK_SET);
    case 1: return SeekTo(file, offset, SEEK_CUR);
    case 2: return SeekTo(file, offset, SEEK_END);
    default: return -1;
    }
}

int32_t OvTell(OvFileRec* file) {
    const int64_t pos = Position(file);
    if (pos < 0) return -1;
    // With Base 1000 and a physical position of 1500 the result is 500. A position before the base
    // gives -1, like a failed seek.
    const int64_t rel = pos - file->Base;
    return rel < 0 || rel > INT32_MAX ? -1 : static_cast<int32_t>(rel);
}

int32_t OvTellFile(OvFileRec* file) {
    const int64_t pos = Position(file);
    return pos < 0 || pos > INT32_MAX ? -1 : static_cast<int32_t>(pos);
}

// Returns the bytes read, which may be fewer than count at the end of the file with error still 0.
// A count of 40000 is read as 16384, 16384 and 7232 bytes.
int32_t OvReadBytes(OvFileRec* file, void* buffer, int32_t count, int16_t* error) {
    if (!IsOpen(file) || count < 0 || (!buffer && count > 0)) {
        SetError(error, kErrRead);
        return -1;
    }
    auto* p = static_cast<uint8_t*>(buffer);
    int32_t total = 0;
    while (total < count) {
        const int32_t want = count - total < kChunk ? count - total : kChunk;
        const ssize_t got = ReadChunk(file->Handle, p + total, static_cast<size_t>(want));
        if (got < 0) {
            SetError(error, kErrRead);
            return -1;
        }
        total += static_cast<int32_t>(got);
        if (got < want) break;  // end of the file
    }
    SetError(error, 0);
    return total;
}

int32_t OvWriteBytes(OvFileRec* file, const void* data, int32_t count, int16_t* error) {
    if (!IsOpen(file) || count < 0 || (!data && count > 0)) {
        SetError(error, kErrWrite);
        return -1;
    }
    const auto* p = static_cast<const uint8_t*>(data);
    int32_t total = 0;
    while (total < count) {
        const int32_t want = count - total < kChunk ? count - total : kChunk;
        const ssize_t put = write(file->Handle, p + total, static_cast<size_t>(want));
        if (put < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as a failure, as repeating it could loop forever; errno is
        // consulted only for a negative result.
        if (put <= 0) {
            SetError(error, put < 0 && errno == ENOSPC ? kErrDiskFull : kErrWrite);
            return -1;
        }
        // A partial write is continued; the next write reports why it stopped.
        total += static_cast<int32_t>(put);
    }
    SetError(error, 0);
    return total;
}

// Turns a byte count into a status: all or nothing. With one byte left and two requested,
// OvReadBytes returns 1 with error 0, and this returns kErrRead.
int32_t ReadBytes(OvFileRec* file, void* buffer, int32_t count) {
    int16_t error = 0;
    const int32_t got = OvReadBytes(file, buffer, count, &error);
    if (got == count) return 0;
    return error != 0 ? error : kErrRead;
}

int32_t WriteBytes(OvFileRec* file, const void* data, int32_t count) {
    int16_t error = 0;
    const int32_t put = OvWriteBytes(file, data, count, &error);
    if (put == count) return 0;
    return error != 0 ? error : kErrWrite;
}

int32_t ReadOneByteInt(OvFileRec* file, int32_t* value) {
    uint8_t b = 0;
    const int32_t err = ReadBytes(file, &b, 1);
    if (err == 0 && value) *value = b;
    return err;
}

// Low byte first, unlike the big-endian instrument fields: bytes 0x34, 0x12 give 52 + 256 * 18 =
// 4660. On failure value keeps its old content.
int32_t ReadTwoByteInt(OvFileRec* file, int32_t* value) {
    uint8_t b[2] = {0, 0};
    const int32_t err = ReadBytes(file, b, 2);
    if (err == 0 && value) *value = b[0] + 256 * b[1];
    return err;
}

int32_t WriteOneByteInt(OvFileRec* file, int32_t value) {
    // Only the low 8 bits are kept: 256 writes 0 and -1 writes 255.
    const uint8_t b = static_cast<uint8_t>(value & 0xFF);
    return WriteBytes(file, &b, 1);
}
