/*
 * Lists a folder through one descriptor that stays open between calls. The DIR stream owns that
 * descriptor once opened, so closing the stream releases both, and reopening an FsFolder first
 * closes what it held.
 */
#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FsFolder::~FsFolder() { FsFolderClose(*this); }

bool FsFolderOpen(FsFolder& f, const std::string& path) {
    FsFolderClose(f);
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    DIR* d = ::fdopendir(fd);
    // fdopendir takes over the descriptor only when it succeeds; after a failure it still has to
    // be closed here.
    if (!d) {
        ::close(fd);
        return false;
    }
    f.dir = d;
    f.fd = fd;
    return true;
}

void FsFolderClose(FsFolder& f) {
    if (f.dir) ::closedir(static_cast<DIR*>(f.dir));  // closes fd too
    f.dir = nullptr;
    f.fd = -1;
}

// Names are appended to both lists, which may be partly filled when the answer is false.
bool FsFolderList(FsFolder& f, std::vector<std::string>& folders, std::vector<std::string>& files) {
    if (!f.dir) return false;
    DIR* d = static_cast<DIR*>(f.dir);
    ::rewinddir(d);
    for (;;) {
        // readdir returns null at the end and on an error alike; only errno, cleared beforehand,
        // tells them apart.
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) return errno == 0;
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        unsigned char type = e->d_type;
        // The entry's own type serves unless it is a link (its target
        // counts) or the file system does not tell it.
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(f.fd, n, &st, 0) != 0) continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_DIR)
            folders.emplace_back(n);
        else if (type == DT_REG)
            files.emplace_back(n);
    }
}
