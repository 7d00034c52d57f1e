// A folder held open while it is listed and its files are read: a file is
// then opened by its name relative to the folder's descriptor, so the
// system does not walk the folder's whole path again for every file.
#pragma once

#include <string>
#include <vector>

struct FsFolder {
    void* dir = nullptr;  // the DIR stream; its descriptor is fd
    int fd = -1;
    FsFolder() = default;
    FsFolder(const FsFolder&) = delete;
    FsFolder& operator=(const FsFolder&) = delete;
    ~FsFolder();
};

// Opens the folder at path (a symbolic link to a folder counts as one);
// false, with f closed, when it is no folder or cannot be read.
bool FsFolderOpen(FsFolder& f, const std::string& path);
void FsFolderClose(FsFolder& f);
// The folder's names without "." and "..", in the order the system gives
// them: those of folders and those of regular files, a symbolic link taken
// as what it points to; any other entry, and one whose type cannot be told,
// is in neither list. False when the folder could not be read to its end.
bool FsFolderList(FsFolder& f, std::vector<std::string>& folders, std::vector<std::string>& files);
