// Where the program's files live, its private temporary folder, and safe
// writing of files (a temporary file in the same folder renamed over the old
// one when complete).
#pragma once

#include <QString>
#include <string>

// Paths are held as the file system's own bytes (a text of the program is
// Windows-1252, a path is not); these convert a path at the GUI boundary.
QString FsPathToQ(const std::string& path);
std::string FsPathFromQ(const QString& path);

// Folder of the executable, without a trailing "/".
std::string FsProgramFolder();
// Folder of Orvista.ini: FsUserFolder(program folder, FsUserConfig), decided
// at the first call.
std::string FsSettingsFolder();
// Folder under which the data folders (Datasets, Cable Models, ...) live:
// FsUserFolder(program folder, FsUserData), decided at the first call.
std::string FsDataFolder();
// Where a program in folder program keeps settings or data: that folder when
// its permissions let the user write it (for the superuser too: a folder made
// read-only counts as read-only), else $XDG_CONFIG_HOME/orvista
// (~/.config/orvista) or $XDG_DATA_HOME/orvista (~/.local/share/orvista),
// created on demand. With ORVISTA_USER_FOLDERS=xdg in the environment the
// user's folders are used whatever the program folder allows: a program run
// from its build tree keeps the user's work out of what a rebuild deletes.
enum FsUserKind { FsUserConfig, FsUserData };
std::string FsUserFolder(const std::string& program, FsUserKind kind);
// The private temporary folder (mode 0700), created at the first call and
// removed with its content at exit; "" when it cannot be created.
std::string FsTempFolder();
// Removes the temporary folder now (also done at exit).
void FsTempCleanup();

// Tests: replace the folders; an empty text keeps the computed one.
void FsOverrideFolders(const std::string& program, const std::string& settings, const std::string& data);

// Writes data as the whole content of path: into a temporary file in the same
// folder, flushed to disk, then renamed over path. The old file keeps its
// permissions; a symbolic link is followed; a read-only file is refused. On failure nothing at path has
// changed, the temporary file is removed, and err receives the reason.
bool FsWriteFileSafe(const std::string& path, const std::string& data, std::string* err = nullptr);

// The same for writers that produce a file piece by piece.
struct FsSafeFile {
    int fd = -1;
    std::string target;  // the file that is replaced on commit
    std::string temp;    // the temporary file beside it
    std::string error;   // first failure, "" while all is well
};
bool FsSafeOpen(FsSafeFile& f, const std::string& path);
bool FsSafeWrite(FsSafeFile& f, const void* data, size_t len);
// Flushes, closes and renames; false (and nothing replaced) after any failure.
bool FsSafeCommit(FsSafeFile& f);
// Closes and removes the temporary file; the target stays untouched.
void FsSafeAbort(FsSafeFile& f);
