// Byte stream with one shared 32,000-byte buffer (one stream at a time) and a
// variable-length signed integer form: sign in bit 7 of the first byte,
// negative values stored as their one's complement.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "orvgen.h"

namespace {

constexpr int16_t kErrRead = 2;
constexpr int16_t kErrEnd = 9;
constexpr int16_t kErrOpen = 13;

enum class StreamMode { None, Read, Write };

struct Stream {
    uint8_t buf[OVR_BUFFER_SIZE];
    int32_t held;  // bytes in buf
    int32_t pos;   // next byte to read
    StreamMode mode;
};

Stream gOvrStream{};

void SetError(int16_t* error, int16_t value) {
    if (error) *error = value;
}

int16_t OpenStream(const char* path, int32_t* handle, int flags, StreamMode mode) {
    gOvrStream.held = 0;
    gOvrStream.pos = 0;
    gOvrStream.mode = StreamMode::None;
    if (!handle) return kErrOpen;
    *handle = path && *path ? open(path, flags | O_CLOEXEC, 0666) : -1;
    if (*handle < 0) {
        *handle = -1;
        return kErrOpen;
    }
    gOvrStream.mode = mode;
    return 0;
}

bool WriteAll(int fd, const uint8_t* p, int32_t n) {
    int32_t done = 0;
    while (done < n) {
        const ssize_t w = write(fd, p + done, static_cast<size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<int32_t>(w);
    }
    return true;
}

}  // namespace

int16_t OvrOpen(const char* path, int32_t* handle) {
    return OpenStream(path, handle, O_RDONLY, StreamMode::Read);
}

int16_t OvrCreate(const char* path, int32_t* handle) {
    return OpenStream(path, handle, O_WRONLY | O_CREAT | O_TRUNC, StreamMode::Write);
}

int16_t OvrGetC(int32_t handle, int16_t* error) {
    Stream& s = gOvrStream;
    if (s.mode != StreamMode::Read) return -1;
    if (s.pos >= s.held) {
        if (handle < 1) return -1;
        ssize_t got;
        do {
            got = read(handle, s.buf, sizeof s.buf);
        } while (got < 0 && errno == EINTR);
        s.pos = 0;
        s.held = 0;
        if (got < 0) {
            // A failing read is an error of its own, not the end of the data.
            SetError(error, kErrRead);
            return -1;
        }
        if (got == 0) {
            SetError(error, kErrEnd);
            return -1;
        }
        s.held = static_cast<int32_t>(got);
    }
    return s.buf[s.pos++];
}

int16_t OvrPutC(int32_t handle, uint8_t byte, int16_t* error) {
    SetError(error, 0);
    Stream& s = gOvrStream;
    if (handle < 1 || s.mode != StreamMode::Write) return -1;
    if (s.held >= OVR_BUFFER_SIZE && OvrFlush(handle) != 0) return -1;
    s.buf[s.held++] = byte;
    return 0;
}

int16_t OvrGetL(int32_t handle, int16_t n, int32_t* value, int16_t* error) {
    // Up to 4 bytes: a longer form does not fit the 32-bit value.
    if (n < 1 || n > 4 || !value) return -1;
    const int16_t first = OvrGetC(handle, error);
    if (first < 0) return -1;
    const bool negative = first > 127;
    uint32_t m = negative ? static_cast<uint32_t>(first - 128) : static_cast<uint32_t>(first);
    for (int i = 1; i < n; ++i) {
        const int16_t b = OvrGetC(handle, error);
        if (b < 0) return -1;
        m = (m << 8) | static_cast<uint32_t>(b);
    }
    *value = negative ? static_cast<int32_t>(~m) : static_cast<int32_t>(m);
    return 0;
}

int16_t OvrPutL(int32_t handle, int32_t value, int16_t n, int16_t* error) {
    if (n < 1 || n > 4) return -1;
    const bool negative = value < 0;
    const uint32_t m = negative ? static_cast<uint32_t>(-(static_cast<int64_t>(value) + 1))
                                : static_cast<uint32_t>(value);
    for (int i = 1; i <= n; ++i) {
        uint32_t b = (m >> (8 * (n - i))) & 255u;
        if (i == 1 && negative) b += 128;
        if (OvrPutC(handle, static_cast<uint8_t>(b & 255u), error) != 0) return -1;
    }
    return 0;
}

int16_t OvrFlush(int32_t handle) {
    Stream& s = gOvrStream;
    if (handle < 1) return -1;
    if (s.mode != StreamMode::Write) return 0;  // nothing to write
    if (s.held > 0 && !WriteAll(handle, s.buf, s.held)) return -1;
    s.held = 0;
    return fsync(handle) == 0 ? 0 : -1;
}

int16_t OvrClose(int32_t handle) {
    // Handles below 1 are never a stream's: closing them would close the
    // process's standard input.
    if (handle < 1) return -1;
    if (gOvrStream.mode == StreamMode::Write && OvrFlush(handle) != 0) return -1;
    gOvrStream.mode = StreamMode::None;
    gOvrStream.held = 0;
    gOvrStream.pos = 0;
    return close(handle) == 0 ? 0 : -1;
}
