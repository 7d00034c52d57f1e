/*
 * Loads, checks, saves and re-flags dataset files; a failed read or write shows a message and
 * gives false. Reading runs from DsFileLoad, which bounds the size, into DsParse. Writing
 * validates the parts first, serialises them, replaces the file through the safe-file calls and
 * sets the file time last. Changing the flags skips all that: it finds the letter's offset from
 * the head of the file and overwrites one byte.
 */
#include "datasets/dsfile.h"

#include <sys/stat.h>

#include <filesystem>

#include "datasets/dsbytes.h"
#include "datasets/dsfolder.h"
#include "datasets/dsheader.h"
#include "datasets/dsnames.h"
#include "datasets/dsparse.h"
#include "datasets/dsserial.h"
#include "frame/msg.h"
#include "platform/files.h"
#include "platform/rawfile.h"

namespace {

bool ZqdExtension(const std::string& path) {
    // The length test comes first, since the subtraction would wrap on a shorter path.
    return path.size() >= 4 && DsSameNoCase(path.substr(path.size() - 4), ".zqd");
}

bool WriteRefused(const std::string& fileName) {
    MsgShow1Arg(kDsMsgWriteError, fileName);
    return false;
}

}  // namespace

std::string DsFileMsgName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool DsFileLoad(const std::string& path, ByteBuf& bytes) {
    bytes.clear();
    if (!ZqdExtension(path)) {
        MsgShow1Arg(kDsMsgReadError, path);
        return false;
    }
    // One byte more than the limit tells a file that is too large, without
    // trusting a size taken before the read.
    if (FsReadHead(path, int64_t(kDsFileMax) + 1, bytes) && int64_t(bytes.size()) <= kDsFileMax) return true;
    // A file over the limit has filled the buffer by now, so it is emptied for the caller.
    bytes.clear();
    struct stat st {};
    // A path that stat cannot reach is shown whole; for a file that is there the name is enough.
    MsgShow1Arg(kDsMsgReadError, ::stat(path.c_str(), &st) != 0 ? path : DsFileMsgName(path));
    return false;
}

bool DsFileRead(const std::string& path, DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& refTrace,
                ByteBuf& misc) {
    refTrace.clear();
    ByteBuf bytes;
    if (!DsFileLoad(path, bytes)) return false;
    if (DsParse(bytes, hdr, nodes, actTrace, refTrace, misc)) return true;
    MsgShow1Arg(kDsMsgReadError, DsFileMsgName(path));
    return false;
}

void DsFileSetTime(const std::string& path, const DsHeaderRec& hdr) {
    FsSetWriteTimeLocal(path, hdr.Year, hdr.Month, hdr.Day, hdr.Hour, hdr.Minute, hdr.Second);
}

bool DsFileSave(const std::string& path, const ByteBuf& bytes) {
    FsSafeFile f;
    if (FsSafeOpen(f, path) && FsSafeWrite(f, bytes.data(), bytes.size()) && FsSafeCommit(f)) return true;
    // Reached when any of the three steps fails, the open included.
    FsSafeAbort(f);
    return WriteRefused(DsFileMsgName(path));
}

bool DsFileWrite(const DsHeaderRec& hdr, const ByteBuf& nodes, const ByteBuf& actTrace, const ByteBuf& refTrace,
                 const ByteBuf& misc) {
    if (!DsNameValid(hdr.Name) || !InstrDsHeaderOk(hdr) || !DsRecordsWhole(nodes, actTrace, refTrace, misc))
        return WriteRefused(DsNameToFile(hdr.Name));
    const ByteBuf bytes = DsSerialise(hdr, nodes, actTrace, refTrace, misc);
    // The size is known only after serialising; DsFileLoad would refuse a larger file later.
    if (int64_t(bytes.size()) > kDsFileMax) return WriteRefused(DsNameToFile(hdr.Name));
    const std::string path = DsFileTarget(hdr.Name);
    if (!DsFileSave(path, bytes)) return false;
    // Set after the commit, because writing gives the file the current time.
    DsFileSetTime(path, hdr);
    return true;
}

bool DsFileSetFlags(const std::string& name, bool locked, bool preset, bool restricted) {
    if (!DsNameValid(name)) return WriteRefused(DsNameToFile(name));
    const std::string path = DsFileFind(name);
    if (path.empty()) return WriteRefused(DsNameToFile(name));
    return DsFileSetFlagsAt(path, locked, preset, restricted);
}

bool DsFileSetFlagsAt(const std::string& path, bool locked, bool preset, bool restricted) {
    // Behind name, version and the six date fields stands the quoted letter.
    int32_t quoteAt = -1;
    uint8_t quote = 0;
    // The lambda runs again on a longer head after each kDsHeaderShort, so it starts with a fresh
    // cursor every time.
    const DsHeaderStatus st = DsParseFileHead(path, [&](const ByteBuf& head) {
        DsCursor cur{head};
        std::string field;
        for (int i = 0; i < 8; ++i)
            if (!DsReadField(cur, field)) return kDsHeaderShort;
        if (cur.Left() < 1) return kDsHeaderShort;
        quoteAt = cur.pos;
        quote = head[size_t(cur.pos)];
        return kDsHeaderOk;
    });
    if (st != kDsHeaderOk) return WriteRefused(DsFileMsgName(path));
    if (quote != '\'') return true;
    DsHeaderRec flags;
    flags.Locked = locked;
    flags.Preset = preset;
    flags.Restricted = restricted;
    const uint8_t letter = uint8_t(InstrDsFlagLetter(flags)[0]);
    // The letter follows the opening quote: behind 'TEST001',10,2004,3,7,9,5,0, the quote is at
    // offset 28 and the letter at 29.
    if (!FsWriteByteAt(path, int64_t(quoteAt) + 1, letter)) return WriteRefused(DsFileMsgName(path));
    return true;
}
