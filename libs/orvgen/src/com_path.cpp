// Port numbers to device paths: the program speaks of COM ports by number, as
// the instrument's users know them; the environment can point any number at
// any device (the instrument simulator's pseudo-terminal, an odd adapter).
#include "com_path.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

namespace {

// Numbers n of the devices /dev/<prefix>n present, ascending.
std::vector<long> ComDeviceNumbers(const char* prefix) {
    std::vector<long> found;
    DIR* d = opendir("/dev");
    if (!d) return found;
    size_t len = strlen(prefix);
    while (dirent* e = readdir(d)) {
        if (strncmp(e->d_name, prefix, len) != 0) continue;
        const char* digits = e->d_name + len;
        if (*digits < '0' || *digits > '9') continue;
        char* end = nullptr;
        long n = strtol(digits, &end, 10);
        if (*end == 0) found.push_back(n);
    }
    closedir(d);
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

bool GenComDevicePath(int portNo, std::string* path) {
    if (portNo < 1 || portNo > 255 || !path) return false;
    char var[32];
    snprintf(var, sizeof var, "ORVISTA_COM%d", portNo);
    if (const char* v = getenv(var); v && *v) {
        *path = v;
        return true;
    }
    if (portNo <= 4) {
        char dev[32];
        snprintf(dev, sizeof dev, "/dev/ttyS%d", portNo - 1);
        *path = dev;
        return true;
    }
    size_t index = size_t(portNo - 5);
    for (const char* prefix : {"ttyUSB", "ttyACM"}) {
        std::vector<long> numbers = ComDeviceNumbers(prefix);
        if (index < numbers.size()) {
            char dev[64];
            snprintf(dev, sizeof dev, "/dev/%s%ld", prefix, numbers[index]);
            *path = dev;
            return true;
        }
        index -= numbers.size();
    }
    return false;
}
