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

}  // namespace

bool FsReadHead(const std::string& path, int64_t count, std::vector<uint8_t>& out) {
    out.clear();
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return false;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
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
    Fd f(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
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
