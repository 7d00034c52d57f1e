/*
 * Takes paths apart by plain text search without touching the disk, the stem being cut from the
 * title so that a dot in a folder name cannot shorten it.
 */
#include "files/edfile.h"

std::string EdFileTitle(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string EdFileStem(const std::string& path) {
    const std::string title = EdFileTitle(path);
    return title.substr(0, title.find('.'));
}

std::string EdFileExt(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string EdFileFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}
