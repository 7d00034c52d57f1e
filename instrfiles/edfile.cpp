/*
 * Cuts the title from a path; "a/b.csv" gives "b.csv", "a/" gives "".
 */
#include "instrfiles/edfile.h"

std::string EdFileTitle(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
