/*
 * Wraps the system's file calls and the splitting of paths for the rest of the program, and keeps
 * the last used path in three globals that FileSetLastPath fills together. Failures come back as a
 * return value or reach the operator as a message; FileKill reports nothing.
 */
#include "frame/filesvc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "frame/captions.h"
#include "frame/msg.h"
#include "frame/parse.h"

std::string gLastDir;
std::string gLastFile;
std::string gLastType;

namespace {

// Changes ASCII letters only; the bytes of other characters pass through as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

void FileKill(const std::string& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

void FileMsgName(int32_t id, const std::string& path) {
    MsgShow1Arg(id, std::filesystem::path(path).filename().string());
}

bool FileNameValid(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('\0') == std::string::npos &&
           name.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

bool FileFolderExists(const std::string& path) {
    std::string p = path;
    if (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    struct stat st {};
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileMakeFolder(const std::string& path, bool showError) {
    std::string p = path;
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    if (!p.empty() && ::mkdir(p.c_str(), 0777) == 0) return true;
    // errno is saved at once, because the string and message calls below may overwrite it. For an
    // empty path mkdir never ran, so ENOENT gives the reason.
    const int err = p.empty() ? ENOENT : errno;
    if (showError) {
        const size_t slash = p.find_last_of('/');
        const std::string last = slash == std::string::npos ? p : p.substr(slash + 1);
        // The text names the folder; the system's reason follows it.
        MsgShowText(LangStr1Arg(13920, last) + "\n\n" + FileSysErrText(err), 13920);
    }
    return false;
}

std::string FileSysErrText(int err) {
    if (err == 0) return {};
    char buf[260];
    // This strerror_r returns the text and may leave buf untouched, so the returned pointer is
    // used, not buf.
    const char* text = ::strerror_r(err, buf, sizeof buf);
    return text ? std::string(text) : std::string();
}

void FileSetLastPath(const std::string& path) {
    const std::string p = StrTrimBlanks(path);
    if (p.empty()) return;
    const std::filesystem::path fp(p);
    gLastDir = StrTrimBlanks(fp.parent_path().string());
    // The parent of "/run.txt" is "/" and gets no second slash; "/data/run.txt" gives "/data/",
    // "run.txt" and "TXT".
    if (!gLastDir.empty() && gLastDir.back() != '/') gLastDir += '/';
    gLastFile = StrTrimBlanks(fp.filename().string());
    std::string ext = StrTrimBlanks(fp.extension().string());
    if (!ext.empty()) ext.erase(0, 1);
    gLastType = Upper(ext);
}
