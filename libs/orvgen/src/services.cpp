// Small services: file times, path parts, loading a file into a block, and
// the arithmetic helpers under the program's tolerant comparisons.
#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "elems_table.h"

int16_t GenFileDateAndTime(const char* path, int16_t* year, int16_t* month, int16_t* day,
                           int16_t* hour, int16_t* minute, int16_t* second) {
    struct stat sb;
    if (!path || stat(path, &sb) != 0) return -1;
    tm local;
    if (!localtime_r(&sb.st_mtime, &local)) return -1;
    // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    if (year) *year = int16_t(local.tm_year + 1900);
    if (month) *month = int16_t(local.tm_mon + 1);
    if (day) *day = int16_t(local.tm_mday);
    if (hour) *hour = int16_t(local.tm_hour);
    if (minute) *minute = int16_t(local.tm_min);
    if (second) *second = int16_t(local.tm_sec);
    return 0;
}

OrvBstr GenSplitPath(const char* path, OrvBstr* drive, OrvBstr* dir, OrvBstr* name, OrvBstr* ext) {
    try {
        // No drives here: the drive part is always empty. The directory keeps
        // its trailing "/"; the extension starts at the last "." of the name.
        std::string p = path ? path : "";
        size_t slash = p.rfind('/');
        size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
        size_t dot = p.rfind('.');
        // A dot before the last slash belongs to a folder: "/a.b/cd" gives "/a.b/", "cd" and no
        // extension. For ".profile" the name is empty and the whole text is the extension.
        size_t extAt = dot == std::string::npos || dot < nameAt ? p.size() : dot;
        std::string d = p.substr(0, nameAt);
        std::string n = p.substr(nameAt, extAt - nameAt);
        std::string e = p.substr(extAt);
        if (drive) CtoBstr("", drive, 0);
        if (dir) CtoBstr(d.c_str(), dir, 0);
        if (name) CtoBstr(n.c_str(), name, 0);
        if (ext) CtoBstr(e.c_str(), ext, 0);
        return ext ? *ext : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// Returns 0 when loaded, 1 without a usable block, 2 when the file cannot be opened and 3 when it
// yields fewer bytes than wanted. A block of 1024 bytes with maxBytes 1000 wants 1000: a 600-byte
// file gives 3 with its bytes in place, a longer one is cut and gives 0.
int16_t GenLdFile(GenElems block, const char* fileName, int32_t maxBytes) {
    GenBlock* b = GenBlockFind(block);
    if (!b || b->Size == 0) return 1;
    uint8_t* data = static_cast<uint8_t*>(GenElemsLock(&block));
    if (!data) return 1;
    int64_t n = maxBytes < 0 ? 0 : (maxBytes < int64_t(b->Size) ? maxBytes : int64_t(b->Size));
    int16_t result = 2;
    int fd = fileName ? open(fileName, O_RDONLY | O_CLOEXEC) : -1;
    if (fd >= 0) {
        int64_t got = 0;
        while (got < n) {
            ssize_t r = read(fd, data + got, size_t(n - got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += r;
        }
        close(fd);
        result = got == n ? 0 : 3;
    }
    GenElemsUnlock(&block);
    return result;
}

double GenMultiple(double value, double step) {
    if (step == 0) return 0;
    double s = fabs(step);
    // Adding half a step before truncating rounds to the nearest multiple, halves away from zero:
    // for 7.5 and step 5, 10 / 5 gives k = 2 and the result 10; -7.5 gives -10.
    double k = trunc((fabs(value) + fabs(step / 2)) / s);
    double r = k * s;
    return ((value > 0) != (step > 0)) ? -r : r;
}

int32_t GenPower2GE(int32_t n) {
    // Above 2^30 the next doubling would overflow int32_t. Within range, 0 gives 1, 5 gives 8 and
    // 8 stays 8.
    if (n < 0 || n > (int32_t(1) << 30)) return 0;
    int32_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// Mirrors the byte, bit i moving to bit 7 - i: 0x01 becomes 0x80 and 0x06 becomes 0x60.
int32_t SwapBits(uint8_t b) {
    int32_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i)) r |= 0x80 >> i;
    return r;
}
