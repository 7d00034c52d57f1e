#include "datasets/dsheader.h"

#include <sys/stat.h>

#include <algorithm>

#include "frame/msg.h"
#include "platform/rawfile.h"

namespace {

constexpr int32_t kMsgReadError = 13600;
// Enough for every header the instrument writes; a longer one is read on.
constexpr int32_t kHeadFirst = 512;

// A quoted field without its quotes (their values are not looked at).
bool Unquoted(const std::string& field, std::string& text) {
    if (field.size() < 2) return false;
    text = field.substr(1, field.size() - 2);
    return true;
}

}  // namespace

DsHeaderStatus DsHeaderParse(DsCursor& cur, DsHeaderRec& hdr) {
    DsHeaderRec h = hdr;
    std::string f;
    auto next = [&cur, &f] { return DsReadField(cur, f); };
    auto text = [&](std::string& out) {
        if (!next()) return kDsHeaderShort;
        return Unquoted(f, out) ? kDsHeaderOk : kDsHeaderBad;
    };
    auto number = [&](int16_t& out) {
        if (!next()) return kDsHeaderShort;
        return InstrDsNumber(f, out) ? kDsHeaderOk : kDsHeaderBad;
    };
    const int32_t start = cur.pos;
    DsHeaderStatus st = text(h.Name);
    for (int16_t* v : {&h.Version, &h.Year, &h.Month, &h.Day, &h.Hour, &h.Minute, &h.Second})
        if (st == kDsHeaderOk) st = number(*v);
    std::string flag;
    if (st == kDsHeaderOk) st = text(flag);
    if (st == kDsHeaderOk) {
        // Only the letter counts; the quotes around it are not tested.
        InstrDsFlagsFromLetter(f.substr(1, 1), h);
        st = number(h.Type);
    }
    h.Subtype = 0;
    if (st == kDsHeaderOk && h.Version >= 8) st = number(h.Subtype);
    h.ModelCode.clear();
    h.SerialNo.clear();
    h.Firmware.clear();
    if (st == kDsHeaderOk && h.Version >= 7) {
        st = text(h.ModelCode);
        if (st == kDsHeaderOk) st = text(h.SerialNo);
        if (st == kDsHeaderOk) st = text(h.Firmware);
    }
    if (st != kDsHeaderOk) {
        cur.pos = start;
        return st;
    }
    hdr = h;
    return kDsHeaderOk;
}

DsHeaderStatus DsParseFileHead(const std::string& path, const std::function<DsHeaderStatus(const ByteBuf&)>& parse,
                               bool* readable) {
    int64_t want = kHeadFirst;
    for (;;) {
        ByteBuf head;
        if (!FsReadHead(path, want, head)) {
            if (readable) *readable = false;
            return kDsHeaderBad;
        }
        const DsHeaderStatus st = parse(head);
        // Bytes short of what was asked for: the file ends there.
        if (st != kDsHeaderShort || int64_t(head.size()) < want || want >= kDsFileMax) return st;
        want = std::min<int64_t>(want * 8, kDsFileMax);
    }
}

bool DsFileReadHeader(const std::string& path, DsHeaderRec& hdr) {
    bool readable = true;
    const DsHeaderStatus st = DsParseFileHead(path, [&](const ByteBuf& head) {
        if (head.empty() || head[0] != '\'') return kDsHeaderBad;
        DsCursor cur{head};
        return DsHeaderParse(cur, hdr);
    }, &readable);
    // Only a file that is not there has its message; one that does not read
    // is left out silently.
    struct stat info {};
    if (!readable && ::stat(path.c_str(), &info) != 0) MsgShow1Arg(kMsgReadError, path);
    return st == kDsHeaderOk;
}
