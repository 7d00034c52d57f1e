/*
 * Maps folder paths to the volumes that hold them and walks folders up to their volume's root.
 * Every volume lookup goes through gFso.Drives, so replacing that function changes FsoIsRoot,
 * FsoParent and FsoDepth along with it. Path handling is plain string work on the form FsoNormal
 * produces; only the volume listing and the two existence checks ask the system.
 */
#include "datasets/fso.h"

#include <QStorageInfo>
#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/files.h"

namespace fs = std::filesystem;

FsoService gFso{&FsoSystemDrives};

namespace {

// File systems of the kernel that hold no files of the user.
const std::set<std::string>& VirtualTypes() {
    static const std::set<std::string> types = {
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "pstore", "debugfs",
        "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "bpf", "autofs", "binfmt_misc",
        "efivarfs", "rpc_pipefs", "nsfs", "ramfs", "squashfs", "fuse.gvfsd-fuse", "fuse.portal"};
    return types;
}

// Mount points under these hold the system's own run-time state.
bool UnderSystemFolder(const std::string& root) {
    for (const char* p : {"/proc", "/sys", "/dev", "/run", "/snap"}) {
        const std::string s = p;
        // The added "/" limits the match to whole path steps: "/dev/shm" is dropped, "/device" is
        // kept.
        if (root == s || root.rfind(s + "/", 0) == 0) return true;
    }
    return false;
}

bool Holds(const std::string& root, const std::string& path) {
    if (root == "/") return !path.empty() && path[0] == '/';
    return path == root || path.rfind(root + "/", 0) == 0;
}

}  // namespace

void FsoUseDrives(const std::vector<FsoDrive>& drives) {
    // The lambda keeps its own copy, so the caller's vector may go away.
    gFso.Drives = [drives] { return drives; };
}

void FsoUseSystemDrives() { gFso.Drives = &FsoSystemDrives; }

std::vector<FsoDrive> FsoSystemDrives() {
    std::vector<FsoDrive> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        FsoDrive d;
        d.Path = FsoNormal(FsPathFromQ(v.rootPath()));
        d.FsType = v.fileSystemType().toStdString();
        if (VirtualTypes().count(d.FsType) || UnderSystemFolder(d.Path)) continue;
        d.VolumeName = FsPathFromQ(v.name());
        d.IsReady = v.isValid() && v.isReady();
        if (std::none_of(out.begin(), out.end(), [&](const FsoDrive& o) { return o.Path == d.Path; }))
            out.push_back(d);
    }
    std::sort(out.begin(), out.end(), [](const FsoDrive& a, const FsoDrive& b) { return a.Path < b.Path; });
    return out;
}

FsoDriveType FsoTypeOf(const FsoDrive& drive) {
    static const std::set<std::string> removable = {"vfat", "msdos", "exfat", "fat", "fuseblk"};
    static const std::set<std::string> cdrom = {"iso9660", "udf"};
    const std::string& t = drive.FsType;
    if (cdrom.count(t)) return FsoCdrom;
    if (removable.count(t)) return FsoRemovable;
    if (t == "nfs" || t == "nfs4" || t == "cifs" || t == "smb3" || t == "smbfs" || t == "9p" ||
        t.rfind("fuse.sshfs", 0) == 0)
        return FsoNetwork;
    return FsoFixed;
}

bool FsoDriveOf(const std::string& path, FsoDrive& drive) {
    bool found = false;
    for (const FsoDrive& d : gFso.Drives()) {
        // The longest matching root wins: with "/" and "/media/usb" listed, "/media/usb/a" belongs
        // to "/media/usb". found is tested before drive.Path, so what the caller left in drive
        // does not matter, and it stays unchanged when nothing matches.
        if (Holds(d.Path, path) && (!found || d.Path.size() > drive.Path.size())) {
            drive = d;
            found = true;
        }
    }
    return found;
}

bool FsoDriveByPath(const std::string& root, FsoDrive& drive) {
    for (const FsoDrive& d : gFso.Drives()) {
        if (d.Path == root) {
            drive = d;
            return true;
        }
    }
    return false;
}

std::string FsoDriveText(const FsoDrive& drive) {
    // A ready "data" at "/media/usb" gives "data (/media/usb)"; without a name the text starts
    // with the blank.
    return (drive.IsReady ? drive.VolumeName : "") + " (" + drive.Path + ")";
}

// Works on the text alone without following links: "/a/./b/../c/" becomes "/a/c", and an empty
// path becomes "/".
std::string FsoNormal(const std::string& path) {
    std::string s = fs::path(path).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s.empty() ? "/" : s;
}

bool FsoIsRoot(const std::string& folder) {
    if (folder == "/") return true;
    FsoDrive d;
    return FsoDriveOf(folder, d) && d.Path == folder;
}

std::string FsoParent(const std::string& folder) {
    if (FsoIsRoot(folder)) return folder;
    const size_t slash = folder.rfind('/');
    // A slash at position 0 means a folder directly under "/", such as "/home"; substr would give
    // an empty path there.
    if (slash == std::string::npos || slash == 0) return "/";
    return folder.substr(0, slash);
}

std::string FsoName(const std::string& folder) {
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

int FsoDepth(const std::string& folder) {
    int depth = 1;
    // With the volume root "/media/usb", "/media/usb/a/b" takes two steps and gives 3. Each step
    // asks gFso.Drives again, which for the system source lists the mounted volumes anew.
    for (std::string f = folder; !FsoIsRoot(f); f = FsoParent(f)) ++depth;
    return depth;
}

std::string FsoSubFolder(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

bool FsoFolderExists(const std::string& folder) {
    std::error_code ec;
    // With the error code, a path that cannot be examined gives false instead of an exception.
    return fs::is_directory(folder, ec);
}

bool FsoFileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
