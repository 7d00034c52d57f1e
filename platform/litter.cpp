#include "platform/litter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Six letters or digits at the end of name, after a ".": what mkstemp and
// mkdtemp put in place of XXXXXX.
bool RandomTail(const std::string& name, size_t from) {
    if (name.size() != from + 6) return false;
    for (size_t i = from; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool OldAndOurs(const struct stat& st, long ageSeconds) {
    return st.st_uid == ::geteuid() && std::time(nullptr) - st.st_mtime > ageSeconds;
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return names;
}

}  // namespace

bool FsIsSafeTempName(const std::string& name, const std::vector<std::string>& extensions) {
    // "." + target + "." + six characters, the target "stem.ext".
    if (name.size() < 1 + 1 + 1 + 6 || name[0] != '.' || name[name.size() - 7] != '.') return false;
    if (!RandomTail(name, name.size() - 6)) return false;
    const std::string target = name.substr(1, name.size() - 8);
    const size_t dot = target.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    const std::string ext = target.substr(dot + 1);
    for (const std::string& e : extensions)
        if (SameText(ext, e)) return true;
    return false;
}

int FsRemoveStaleTemps(const std::string& folder, const std::vector<std::string>& extensions, long ageSeconds) {
    if (folder.empty()) return 0;
    int removed = 0;
    for (const std::string& name : Entries(folder)) {
        if (!FsIsSafeTempName(name, extensions)) continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        // Never through a link, never anything but a plain file of our own.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !OldAndOurs(st, ageSeconds)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

int FsRemoveStaleTempFolders(long ageSeconds) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    int removed = 0;
    for (const std::string& name : Entries(base)) {
        if (name.rfind("orvista-", 0) != 0 || !RandomTail(name, 8)) continue;
        const std::string path = base + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !OldAndOurs(st, ageSeconds)) continue;
        // A running instance, this one too, holds a lock on its folder for as
        // long as it lives, however long ago it was made.
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ec;
            if (std::filesystem::remove_all(path, ec) > 0 && !ec) ++removed;
        }
        ::close(fd);
    }
    return removed;
}
