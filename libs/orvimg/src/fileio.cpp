#include "fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

bool ImgReadFile(const char* path, std::vector<uint8_t>& out) {
    out.clear();
    if (!path) return false;
    // Opened without waiting, so that a named pipe or a device under a
    // picture's name never blocks the caller; only a regular file is read.
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              uint64_t(st.st_size) <= kImgFileMax;
    if (ok) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        // One byte beyond the size shows a file that grew meanwhile.
        out.resize(size_t(st.st_size) + 1);
        size_t got = 0;
        while (ok && got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            else if (n == 0) break;
            else got += size_t(n);
        }
        ok = ok && got <= size_t(st.st_size);
        out.resize(got);
    }
    ::close(fd);
    if (!ok) {
        out.clear();
        out.shrink_to_fit();
    }
    return ok;
}

bool ImgWriteFile(const char* path, const uint8_t* data, size_t size) {
    if (!path) return false;
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
