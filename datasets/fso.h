// The program's file-system service as the PC folder lists and the drive and
// folder combo use it: the mounted volumes ("drives", keyed by their root
// path), and folders by path with their name, parent, drive and depth.
// Folder paths carry no trailing "/" except the file system's own root.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Drive types as the pictures tell them apart.
enum FsoDriveType { FsoFixed, FsoRemovable, FsoNetwork, FsoCdrom };

// One mounted volume.
struct FsoDrive {
    std::string Path;        // root folder, "/media/usb"
    std::string VolumeName;  // label, "data"; may be empty
    std::string FsType;      // "ext4", "vfat", "nfs", ...
    bool IsReady = true;
};

// The service object. Drives lists the volumes in the order they are shown;
// tests put fake volumes in its place (FsoUseDrives).
struct FsoService {
    std::function<std::vector<FsoDrive>()> Drives;
};
extern FsoService gFso;

// Replaces the volume list by a fixed one (tests); an empty function call
// FsoUseSystemDrives() returns to the mounted volumes.
void FsoUseDrives(const std::vector<FsoDrive>& drives);
void FsoUseSystemDrives();

// The mounted volumes of the computer, kernel virtual file systems left out,
// sorted by root path.
std::vector<FsoDrive> FsoSystemDrives();

FsoDriveType FsoTypeOf(const FsoDrive& drive);
// The drive whose root holds the path (the deepest such root); false when
// no listed drive does.
bool FsoDriveOf(const std::string& path, FsoDrive& drive);
// The drive with that root path.
bool FsoDriveByPath(const std::string& root, FsoDrive& drive);
// The drive's text in the lists: volume name, " (", root, ")"; without the
// name when the drive is not ready.
std::string FsoDriveText(const FsoDrive& drive);

// A path in the service's form: absolute, no "." or ".." steps, no trailing
// "/" (except "/" itself).
std::string FsoNormal(const std::string& path);
// True when the folder is the root of its drive (or the file system's root).
bool FsoIsRoot(const std::string& folder);
// The parent folder; a root is its own parent.
std::string FsoParent(const std::string& folder);
// The last step of the path; "" for "/".
std::string FsoName(const std::string& folder);
// 1 plus the number of parent steps from the folder up to its root.
int FsoDepth(const std::string& folder);
// The sub-folder name of folder, as a path.
std::string FsoSubFolder(const std::string& folder, const std::string& name);
bool FsoFolderExists(const std::string& folder);
bool FsoFileExists(const std::string& path);
