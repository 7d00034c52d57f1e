/*
 * Picks the user's folder, creates it on request, and hands out a path only once the folder has
 * passed the ownership and mode checks; failure comes back as an empty string.
 */
#include "platform/linkpath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
void SetErr(std::string* err, const std::string& text) {
    if (err) *err = text;
}
}  // namespace

bool LinkFolderPrivate(const std::string& path, std::string* err) {
    struct stat st {};
    // lstat looks at a link itself, where stat would report on the folder it points to.
    if (::lstat(path.c_str(), &st) != 0) {
        SetErr(err, path + ": " + std::strerror(errno));
        return false;
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
        SetErr(err, path + ": not a folder");
        return false;
    }
    if (st.st_uid != ::getuid()) {
        SetErr(err, path + ": owned by another user");
        return false;
    }
    // Mode 0750 leaves 050 here and is refused; 0700 leaves 0.
    if ((st.st_mode & 077) != 0) {
        SetErr(err, path + ": open to other users");
        return false;
    }
    return true;
}

std::string LinkFolder(bool create, std::string* err) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime && *runtime == '/')
        folder = std::string(runtime) + "/orvista";
    else
        folder = "/tmp/orvista-" + std::to_string(::getuid());
    // An existing folder is no error here; the check below decides whether it may be used.
    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        SetErr(err, folder + ": " + std::strerror(errno));
        return "";
    }
    return LinkFolderPrivate(folder, err) ? folder : "";
}

std::string LinkSocketPath(bool create, std::string* err) {
    const std::string folder = LinkFolder(create, err);
    return folder.empty() ? "" : folder + "/" + kLinkSocketName;
}
