/*
 * Keeps up to eight save files open in a fixed table whose index is the file number; entry 0 stays
 * unused, so 0 can mean none. Reading loads the whole file at open, while writing collects bytes
 * in the same kind of record and hands them to the safe file at close. Each successful open or
 * create needs a ZqsFileClose, which frees the slot.
 */
#include "export/zqsfile.h"

#include "platform/files.h"
#include "platform/rawfile.h"

namespace {

constexpr int16_t kZqsFiles = 8;
// A window file is a few hundred kilobytes at most; anything far larger is
// not one and is not read into memory.
constexpr int64_t kZqsFileMax = 64 * 1024 * 1024;

ZqsFileRec gZqsFiles[kZqsFiles + 1];
FsSafeFile gZqsSafe[kZqsFiles + 1];

int16_t FreeSlot() {
    for (int16_t i = 1; i <= kZqsFiles; ++i)
        if (!gZqsFiles[i].used) return i;
    return 0;
}

}  // namespace

ZqsFileRec* ZqsFileOf(int16_t file) {
    if (file < 1 || file > kZqsFiles || !gZqsFiles[file].used) return nullptr;
    return &gZqsFiles[file];
}

bool ZqsFileOpen(const std::string& path, int16_t& file) {
    file = 0;
    const int16_t slot = FreeSlot();
    if (!slot) return false;
    ByteBuf data;
    if (FsReadWhole(path, kZqsFileMax, data) != FsReadStatus::Ok) return false;
    gZqsFiles[slot] = ZqsFileRec{true, false, false, path, std::move(data), 0};
    file = slot;
    return true;
}

bool ZqsFileCreate(const std::string& path, int16_t& file) {
    file = 0;
    const int16_t slot = FreeSlot();
    if (!slot) return false;
    gZqsSafe[slot] = FsSafeFile{};
    if (!FsSafeOpen(gZqsSafe[slot], path)) return false;
    gZqsFiles[slot] = ZqsFileRec{true, true, false, path, {}, 0};
    file = slot;
    return true;
}

bool ZqsFileClose(int16_t file, bool commit) {
    ZqsFileRec* f = ZqsFileOf(file);
    if (!f) return false;
    bool ok = true;
    if (f->writing) {
        FsSafeFile& s = gZqsSafe[file];
        // The chain stops at the first failure, so the target is replaced only after a complete
        // write; anything else ends in the abort.
        ok = commit && !f->failed && FsSafeWrite(s, f->data.data(), f->data.size()) && FsSafeCommit(s);
        if (!ok) FsSafeAbort(s);
        s = FsSafeFile{};
    }
    *f = ZqsFileRec{};
    return ok;
}
