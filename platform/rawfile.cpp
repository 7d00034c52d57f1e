#include "platform/rawfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <utility>

namespace {

constexpr size_t kChunk = 1 << 16;

// A descriptor that closes itself.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens for reading without waiting for a writer (a FIFO) or a carrier (a
// terminal) and without taking a terminal as the controlling one; then only
// a regular file is kept. Reads of a regular file ignore O_NONBLOCK, so the
// flag stays.
int OpenRegular(int folderFd, const std::string& path, struct stat& st, FsReadStatus& status, int& err) {
    int fd;
    do {
        fd = ::openat(folderFd, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        err = errno;
        status = err == ENOENT || err == ENOTDIR ? FsReadStatus::Missing : FsReadStatus::Failed;
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        err = errno;
        ::close(fd);
        status = FsReadStatus::Failed;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        status = FsReadStatus::NotRegular;
        return -1;
    }
    status = FsReadStatus::Ok;
    return fd;
}

template <class Buf>
FsReadStatus ReadWhole(int folderFd, const std::string& path, int64_t maxBytes, Buf& out, int* errorNo,
                       int64_t* modified) {
    out.clear();
    int err = 0;
    FsReadStatus status = FsReadStatus::Ok;
    struct stat st {};
    Fd f(OpenRegular(folderFd, path, st, status, err));
    if (f.fd >= 0 && maxBytes >= 0 && st.st_size > maxBytes) {
        err = EFBIG;
        status = FsReadStatus::TooLarge;
    }
    if (status == FsReadStatus::Ok) {
        // The size is a hint only: the file may change while it is read, so
        // memory grows with what arrives and never past the bound + 1.
        const int64_t bound = std::max<int64_t>(maxBytes, 0);
        size_t room = size_t(std::min<int64_t>(bound, std::max<int64_t>(st.st_size, 0)) + 1);
        for (;;) {
            if (out.size() == room) {
                if (int64_t(room) > bound) break;
                room = size_t(std::min<int64_t>(bound + 1, int64_t(room) + int64_t(kChunk)));
            }
            const size_t at = out.size();
            out.resize(room);
            const ssize_t n = ::read(f.fd, reinterpret_cast<char*>(out.data()) + at, room - at);
            if (n < 0 && errno == EINTR) {
                out.resize(at);
                continue;
            }
            if (n < 0) {
                err = errno;
                status = FsReadStatus::Failed;
                break;
            }
            out.resize(at + size_t(n));
            if (n == 0) break;
            // A short read that brings a regular file to the size it had
            // is its end: no further read is needed to see it. (A file
            // that tells no size, as those of /proc, is read until a read
            // gives nothing.)
            if (size_t(n) < room - at && st.st_size > 0 && int64_t(out.size()) >= int64_t(st.st_size)) break;
        }
        if (status == FsReadStatus::Ok && int64_t(out.size()) > bound) {
            err = EFBIG;
            status = FsReadStatus::TooLarge;
        }
    }
    if (status != FsReadStatus::Ok) {
        out.clear();
        out.shrink_to_fit();
    }
    if (errorNo) *errorNo = err;
    if (modified) *modified = status == FsReadStatus::Ok ? int64_t(st.st_mtime) : 0;
    return status;
}

}  // namespace

FsReadStatus FsReadWhole(const std::string& path, int64_t maxBytes, std::string& out, int* errorNo,
                         int64_t* modified) {
    return ReadWhole(AT_FDCWD, path, maxBytes, out, errorNo, modified);
}

FsReadStatus FsReadWholeAt(int folderFd, const std::string& name, int64_t maxBytes, std::string& out, int* errorNo,
                           int64_t* modified) {
    return ReadWhole(folderFd, name, maxBytes, out, errorNo, modified);
}

FsReadStatus FsReadWhole(const std::string& path, int64_t maxBytes, std::vector<uint8_t>& out, int* errorNo) {
    return ReadWhole(AT_FDCWD, path, maxBytes, out, errorNo, nullptr);
}

bool FsReadHead(const std::string& path, int64_t count, std::vector<uint8_t>& out) {
    out.clear();
    struct stat st {};
    FsReadStatus status = FsReadStatus::Ok;
    int err = 0;
    Fd f(OpenRegular(AT_FDCWD, path, st, status, err));
    if (f.fd < 0) return false;
    if (count <= 0) return true;
    // The size is a hint only: the file may change while it is read. One
    // byte beyond it shows the end without a second buffer.
    size_t room = size_t(std::min<int64_t>(count, std::max<int64_t>(st.st_size, 0) + 1));
    while (int64_t(out.size()) < count) {
        if (out.size() == room) room = size_t(std::min<int64_t>(count, int64_t(room) + int64_t(kChunk)));
        const size_t want = room - out.size();
        const size_t at = out.size();
        out.resize(room);
        const ssize_t n = ::read(f.fd, out.data() + at, want);
        if (n < 0 && errno == EINTR) {
            out.resize(at);
            continue;
        }
        if (n < 0) {
            out.clear();
            return false;
        }
        out.resize(at + size_t(n));
        if (n == 0) break;
    }
    return true;
}

bool FsWriteByteAt(const std::string& path, int64_t offset, uint8_t value) {
    Fd f(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (f.fd < 0) return false;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || offset < 0 || offset >= st.st_size) return false;
    ssize_t n;
    do {
        n = ::pwrite(f.fd, &value, 1, off_t(offset));
    } while (n < 0 && errno == EINTR);
    if (n != 1) return false;
    return ::close(std::exchange(f.fd, -1)) == 0;
}

bool FsSetWriteTimeLocal(const std::string& path, int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // whatever the zone has on that date
    const std::tm asked = tm;
    errno = 0;
    const time_t t = std::mktime(&tm);
    if (t == time_t(-1) && errno != 0) return false;
    // mktime moves a date that does not exist (February 30) on; such a date
    // is not set.
    if (tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday) return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = t;
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}
