#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string gProgramOverride, gSettingsOverride, gDataOverride;
std::string gTempFolder;
bool gTempTried = false;

std::string ExeFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    fs::path exe(std::string(buf, static_cast<size_t>(n)));
    std::string folder = exe.parent_path().string();
    return folder.empty() ? "/" : folder;
}

bool FolderWritable(const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

// $XDG_<kind>_HOME/orvista, or ~/<fallback>/orvista; created when missing.
std::string XdgFolder(const char* env, const char* fallback) {
    std::string base;
    const char* v = std::getenv(env);
    if (v && *v == '/') {
        base = v;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/" + fallback;
    }
    std::string folder = base + "/orvista";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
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

QString FsPathToQ(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string FsPathFromQ(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string FsProgramFolder() { return gProgramOverride.empty() ? ExeFolder() : gProgramOverride; }

// Decided once, so that the file read at start is the one written at exit.
std::string FsSettingsFolder() {
    if (!gSettingsOverride.empty()) return gSettingsOverride;
    static const std::string folder = [] {
        std::string prog = FsProgramFolder();
        return FolderWritable(prog) ? prog : XdgFolder("XDG_CONFIG_HOME", ".config");
    }();
    return folder;
}

std::string FsDataFolder() {
    if (!gDataOverride.empty()) return gDataOverride;
    static const std::string folder = [] {
        std::string prog = FsProgramFolder();
        return FolderWritable(prog) ? prog : XdgFolder("XDG_DATA_HOME", ".local/share");
    }();
    return folder;
}

std::string FsTempFolder() {
    if (!gTempTried) {
        gTempTried = true;
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/orvista-XXXXXX";
        if (mkdtemp(tmpl.data())) {  // mode 0700
            gTempFolder = tmpl;
            std::atexit(RemoveTempAtExit);
        }
    }
    return gTempFolder;
}

void FsTempCleanup() {
    if (gTempFolder.empty()) return;
    std::error_code ec;
    fs::remove_all(gTempFolder, ec);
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
