#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string gProgramOverride, gSettingsOverride, gDataOverride;
std::string gTempFolder;
bool gTempTried = false;
// Held open, with a lock on it, while the folder is ours: the start-up of a
// later instance leaves a locked folder alone.
int gTempLock = -1;

std::string ExeFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    fs::path exe(std::string(buf, static_cast<size_t>(n)));
    std::string folder = exe.parent_path().string();
    return folder.empty() ? "/" : folder;
}

bool InGroup(gid_t gid) {
    if (gid == getegid()) return true;
    int n = getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(n));
    n = getgroups(n, groups.data());
    for (int i = 0; i < n; ++i)
        if (groups[static_cast<size_t>(i)] == gid) return true;
    return false;
}

// A folder the user may write to. The superuser may write anywhere, but a
// folder whose permissions say read-only (an installed program) is not the
// place for settings, for the superuser either: for it the folder's bits
// count as they would for an ordinary user.
bool FolderWritable(const std::string& folder) {
    if (access(folder.c_str(), W_OK | X_OK) != 0) return false;  // also a read-only mount
    if (geteuid() != 0) return true;
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return false;
    const mode_t bit = st.st_uid == 0 ? S_IWUSR : InGroup(st.st_gid) ? S_IWGRP : S_IWOTH;
    return (st.st_mode & bit) != 0;
}

// The user's home folder: $HOME, else the one the user database gives; ""
// when there is none.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// $XDG_<kind>_HOME/orvista, or ~/<fallback>/orvista (a relative $XDG_... is
// ignored, as the base directory rules say); created when missing. "" when
// there is no home folder.
std::string XdgFolder(const char* env, const char* fallback) {
    std::string base;
    const char* v = std::getenv(env);
    if (v && *v == '/') {
        base = v;
    } else {
        std::string home = HomeFolder();
        if (home.empty()) return {};
        base = home + "/" + fallback;
    }
    std::string folder = base + "/orvista";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

// ORVISTA_USER_FOLDERS=xdg: the user's folders whatever the program folder
// allows.
bool UserFoldersAsked() {
    const char* v = std::getenv("ORVISTA_USER_FOLDERS");
    return v && std::strcmp(v, "xdg") == 0;
}

void RemoveTempAtExit() { FsTempCleanup(); }

std::string ErrnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// The file a write really replaces: the target of a symbolic link.
std::string ResolveTarget(const std::string& path) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        fs::path t = fs::read_symlink(path, ec);
        if (!ec) return t.is_absolute() ? t.string() : (fs::path(path).parent_path() / t).string();
    }
    return path;
}

}  // namespace

QString FsPathToQ(const std::string& path) {
    // Plain ASCII reads the same in every file-name encoding: it needs no
    // decoding (a list of a folder's names converts each of them).
    bool ascii = true;
    for (const char c : path) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii) return QString::fromLatin1(path.data(), qsizetype(path.size()));
    return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string FsPathFromQ(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string FsProgramFolder() { return gProgramOverride.empty() ? ExeFolder() : gProgramOverride; }

std::string FsUserFolder(const std::string& program, FsUserKind kind) {
    if (!UserFoldersAsked() && FolderWritable(program)) return program;
    std::string folder =
        kind == FsUserConfig ? XdgFolder("XDG_CONFIG_HOME", ".config") : XdgFolder("XDG_DATA_HOME", ".local/share");
    // Without a home folder the private temporary folder stands in, never a
    // fixed name in a shared folder where another user could have put a file
    // first; without that either, writing to the program folder fails and
    // says so.
    if (folder.empty()) folder = FsTempFolder();
    return folder.empty() ? program : folder;
}

// Decided once, so that the file read at start is the one written at exit.
std::string FsSettingsFolder() {
    if (!gSettingsOverride.empty()) return gSettingsOverride;
    static const std::string folder = FsUserFolder(FsProgramFolder(), FsUserConfig);
    return folder;
}

std::string FsDataFolder() {
    if (!gDataOverride.empty()) return gDataOverride;
    static const std::string folder = FsUserFolder(FsProgramFolder(), FsUserData);
    return folder;
}

std::string FsTempFolder() {
    if (!gTempTried) {
        gTempTried = true;
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/orvista-XXXXXX";
        if (mkdtemp(tmpl.data())) {  // mode 0700
            gTempFolder = tmpl;
            gTempLock = ::open(tmpl.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (gTempLock >= 0) ::flock(gTempLock, LOCK_EX | LOCK_NB);
            std::atexit(RemoveTempAtExit);
        }
    }
    return gTempFolder;
}

void FsTempCleanup() {
    if (gTempFolder.empty()) return;
    std::error_code ec;
    fs::remove_all(gTempFolder, ec);
    if (gTempLock >= 0) ::close(gTempLock);
    gTempLock = -1;
    gTempFolder.clear();
    gTempTried = false;
}

void FsOverrideFolders(const std::string& program, const std::string& settings, const std::string& data) {
    gProgramOverride = program;
    gSettingsOverride = settings;
    gDataOverride = data;
}

bool FsSafeOpen(FsSafeFile& f, const std::string& path) {
    f = FsSafeFile{};
    f.target = ResolveTarget(path);
    // A file the user made read-only is not replaced behind their back.
    if (access(f.target.c_str(), F_OK) == 0 && access(f.target.c_str(), W_OK) != 0) {
        f.error = ErrnoText("Cannot write", f.target);
        return false;
    }
    fs::path target(f.target);
    std::string folder = target.parent_path().string();
    if (folder.empty()) folder = ".";
    f.temp = folder + "/." + target.filename().string() + ".XXXXXX";
    f.fd = mkstemp(f.temp.data());
    if (f.fd < 0) {
        f.error = ErrnoText("Cannot create a file in", folder);
        f.temp.clear();
        return false;
    }
    // The new file keeps the old one's permissions; a new file gets the
    // usual ones (mkstemp creates it owner-only).
    struct stat st {};
    mode_t mode = 0666;
    if (stat(f.target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    fchmod(f.fd, mode);
    return true;
}

bool FsSafeWrite(FsSafeFile& f, const void* data, size_t len) {
    if (f.fd < 0 || !f.error.empty()) return false;
    const char* p = static_cast<const char*>(data);
    while (len > 0) {
        ssize_t n = ::write(f.fd, p, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            f.error = ErrnoText("Cannot write", f.target);
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

bool FsSafeCommit(FsSafeFile& f) {
    if (f.fd < 0) {
        if (f.error.empty()) f.error = "No file is open.";
        return false;
    }
    if (f.error.empty() && fsync(f.fd) != 0) f.error = ErrnoText("Cannot write", f.target);
    if (::close(f.fd) != 0 && f.error.empty()) f.error = ErrnoText("Cannot write", f.target);
    f.fd = -1;
    if (f.error.empty() && std::rename(f.temp.c_str(), f.target.c_str()) != 0)
        f.error = ErrnoText("Cannot replace", f.target);
    if (!f.error.empty()) {
        ::unlink(f.temp.c_str());
        f.temp.clear();
        return false;
    }
    f.temp.clear();
    // Best effort: make the rename itself durable.
    std::string folder = fs::path(f.target).parent_path().string();
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void FsSafeAbort(FsSafeFile& f) {
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
    if (!f.temp.empty()) ::unlink(f.temp.c_str());
    f.temp.clear();
}

bool FsWriteFileSafe(const std::string& path, const std::string& data, std::string* err) {
    FsSafeFile f;
    bool ok = FsSafeOpen(f, path) && FsSafeWrite(f, data.data(), data.size()) && FsSafeCommit(f);
    if (!ok) {
        FsSafeAbort(f);
        if (err) *err = f.error;
    }
    return ok;
}
