#include "datasets/dscorrect.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "datasets/dsbytes.h"
#include "datasets/dsfile.h"
#include "datasets/dsfolder.h"
#include "datasets/dsnames.h"
#include "datasets/dsparse.h"
#include "frame/msg.h"

bool DsCorrectName(const std::string& path, const std::string& newName) {
    if (!DsNameValid(newName)) {
        MsgShow1Arg(kDsMsgWriteError, DsNameToFile(newName));
        return false;
    }
    if (!DsSameNoCase(DsFileToName(DsFileMsgName(path)), newName)) {
        MsgAssertBox("assert: DsCorrectName: parameters do not match");
        return false;
    }
    // In the dataset folder the file itself is rewritten, also when a twin
    // that differs only in case stands beside it.
    std::error_code ec;
    const bool inFolder = std::filesystem::equivalent(std::filesystem::path(path).parent_path(), gDsFolder, ec);
    return DsRewriteName(path, inFolder ? path : DsFileTarget(newName), newName);
}

bool DsRewriteName(const std::string& from, const std::string& to, const std::string& newName) {
    ByteBuf old;
    if (!DsFileLoad(from, old)) return false;
    // The whole dataset must read, so a damaged file is not rewritten; its
    // bytes are kept as they are, blocks with a wrong checksum included.
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
    if (!DsParse(old, hdr, nodes, act, ref, misc)) {
        MsgShow1Arg(kDsMsgReadError, DsFileMsgName(from));
        return false;
    }
    const auto nameEnd = std::find(old.begin(), old.end(), uint8_t(','));
    ByteBuf bytes = GnlBufFromStr("'" + newName + "'");
    bytes.insert(bytes.end(), nameEnd, old.end());
    if (int64_t(bytes.size()) > kDsFileMax) {
        MsgShow1Arg(kDsMsgWriteError, DsNameToFile(newName));
        return false;
    }
    if (!DsFileSave(to, bytes)) return false;
    DsFileSetTime(to, hdr);
    return true;
}
