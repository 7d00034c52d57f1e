// The commands of the instrument's file store.
#include "files/filecmd.h"

#include "link/framing.h"

namespace {

// The argument naming a file: 'name', for a standard 'name',code.
std::string NameArg(const std::string& name, int16_t kind, int16_t code) {
    std::string arg = "'" + name + "'";
    if (kind == kFileStandard) arg += "," + std::to_string(code);
    return arg;
}

// A name that can travel: not empty, nothing that would end or shift the
// quoted field.
bool NameOk(const std::string& name) { return !name.empty() && InstrFileTextOk(name); }

}  // namespace

std::string InstrFileSuffix(int16_t kind) {
    static const char* const kSuffix[5] = {"K", "L", "T", "BD", "U"};
    return kind >= 0 && kind <= 4 ? kSuffix[kind] : "";
}

CmdErrorCode InstrFileList(ByteBuf& answer, int16_t kind) {
    answer.clear();
    if (!ComBeginCmd()) return gComError;
    const std::string suffix = InstrFileSuffix(kind);
    if (suffix.empty())
        ComSetError(kCmdBadData);
    else
        answer = InstrQuery("L" + suffix, true, gComMediumTimeout);
    const CmdErrorCode err = ComGetError();
    if (err != 0) answer.clear();
    ComEndCmd();
    return err;
}

void InstrFileDelete(const std::string& name, int16_t kind) {
    if (!ComBeginCmd()) return;
    int16_t code = 0;
    const std::string bare = FCtlStdSplitName(name, kind, code);
    const std::string suffix = InstrFileSuffix(kind);
    if (suffix.empty() || !NameOk(bare)) {
        ComSetError(kCmdBadData);
    } else {
        InstrCmd("D" + suffix, gComShortTimeout);
        if (gComError == 0) InstrCmd(NameArg(bare, kind, code), gComMediumTimeout);
    }
    ComGetError();
    ComEndCmd();
}

bool InstrFileGet(const std::string& name, InstrFileRec& rec, int16_t kind, int16_t measCode) {
    if (!ComBeginCmd()) return true;
    const std::string suffix = InstrFileSuffix(kind);
    ByteBuf answer;
    if (suffix.empty() || !NameOk(name)) {
        ComSetError(kCmdBadData);
    } else {
        InstrCmd("Q" + suffix, gComShortTimeout);
        if (gComError == 0) answer = InstrQuery(NameArg(name, kind, measCode), true, gComMediumTimeout);
    }
    // A failed query keeps its own code (a time-out stays 9): the empty
    // answer is not parsed over it.
    if (ComGetError() == 0) InstrFileParse(answer, rec, kind);
    const bool failed = ComGetError() != 0;
    ComEndCmd();
    return failed;
}

CmdErrorCode InstrFilePut(const InstrFileRec& rec, int16_t kind) {
    if (!ComBeginCmd()) return gComError;
    const std::string suffix = InstrFileSuffix(kind);
    const std::string text = suffix.empty() ? "" : InstrFileText(rec, kind);
    if (text.empty()) {
        ComSetError(kCmdBadData);
    } else {
        InstrCmd("P" + suffix, gComMediumTimeout);
        if (gComError == 0) InstrCmd(text, gComMediumTimeout);
    }
    const CmdErrorCode err = ComGetError();
    ComEndCmd();
    return err;
}
