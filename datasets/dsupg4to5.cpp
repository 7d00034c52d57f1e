// The upgrade from version 4 to 5: the cable model, the transducers and the
// limit lines that older datasets only name are looked up on the PC and
// embedded; the trace block and the power-sensor results get their new
// record versions.
#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include <QWidget>

#include "datasets/dsupgfiles.h"
#include "datasets/dsupgold.h"
#include "datasets/dsupgrade.h"
#include "datasets/dsupgshared.h"
#include "files/mdlfile.h"
#include "frame/captions.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "frame/settings.h"
#include "link/dataobj.h"

std::string gDsCmPath;
std::string gDsTfPath;

namespace {

constexpr int32_t kMsgNotFound = 13480;
constexpr int32_t kTitleCable = 13500;
constexpr int32_t kTitleTransducer = 13501;
constexpr int32_t kTitleLimit = 13502;
constexpr int32_t kNameLen = 16;
constexpr int32_t kDescrLen = 32;
constexpr uint8_t kRecVersionBit = 0x40;
constexpr uint8_t kKindPowerSensor = 13;

const char* const kExt[] = {".zqc", ".zql", ".zqt"};  // by file kind

// The name in a 16-byte field: the text before its first NUL.
std::string NameOf(const ByteBuf& field) {
    const auto end = std::find(field.begin(), field.end(), uint8_t(0));
    return std::string(field.begin(), end);
}

// A name from the settings becomes part of a path only when it stays a file
// of the folder it is looked for in.
bool NameSafe(const std::string& name) { return name.find('/') == std::string::npos && name != ".."; }

std::string InFolder(const std::string& folder, const std::string& file) {
    return !folder.empty() && folder.back() == '/' ? folder + file : folder + "/" + file;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y)); });
}

// The path of the named file in the folder. Files made on other systems
// carry their extension in capitals: the extension matches in any case,
// the name as it is; of several such files the first in name order.
std::string FileIn(const std::string& folder, const std::string& name, const std::string& ext) {
    const std::string exact = InFolder(folder, name + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    std::string best;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() == name.size() + ext.size() && n.compare(0, name.size(), name) == 0 &&
            SameNoCase(n.substr(name.size()), ext) && it->is_regular_file(ec) && (best.empty() || n < best))
            best = n;
    }
    return best.empty() ? exact : InFolder(folder, best);
}

// Looks the file up in folder, then in folders the operator picks: the first
// miss opens the folder browser, every further one asks first. A picked
// folder is remembered at once. False when the operator gave up.
bool FileLookup(const std::string& name, int16_t kind, std::string folder, int32_t title, std::string& remembered,
                QWidget* owner, InstrFileRec& rec) {
    if (!NameSafe(name)) return false;
    const std::string file = name + kExt[kind];
    MdlSetKind(kind);
    bool browsed = false;
    for (;;) {
        // Without a folder there is nothing to read: a bare name would be
        // taken from the root of the file system.
        if (!folder.empty()) {
            rec = InstrFileRec{};
            int16_t failLine = 0;
            if (MdlRead(FileIn(folder, name, kExt[kind]), rec, failLine, false)) {
                remembered = folder;
                return true;
            }
        }
        if (!browsed || MsgAskYesNo2Arg(kMsgNotFound, file, folder) == kMsgYes) {
            folder = GnlBrowseFolder(owner, LangStr(title), folder.empty() ? folder : InFolder(folder, file));
            browsed = true;
        } else {
            folder.clear();
        }
        if (folder.empty()) return false;
        remembered = folder;
    }
}

std::string StartFolder(const std::string& first, const std::string& remembered, int16_t kind) {
    if (!first.empty()) return first;
    if (!remembered.empty()) return remembered;
    return IniGetKindPath(IniFileName(), kind);
}

ByteBuf Description(const std::string& text) {
    ByteBuf out = GnlBufFromStr(text.substr(0, kDescrLen));
    out.resize(kDescrLen, 0);
    return out;
}

ByteBuf FileTime(const InstrFileRec& rec) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", rec.Year, rec.Month, rec.Day, rec.Hour,
                  rec.Minute, rec.Second);
    ByteBuf out = GnlBufFromStr(text);
    out.resize(14, '0');
    return out;
}

// The point count and the points as singles, x then y.
ByteBuf Points(const InstrFileRec& rec) {
    const int16_t n = std::clamp<int16_t>(rec.Count, 0, kInstrFilePointsMax);
    ByteBuf out = GnlBufFromInt(n);
    for (int i = 0; i < n; ++i) out = DsUpgJoin({out, GnlBufFromSng(float(rec.X[i])), GnlBufFromSng(float(rec.Y[i]))});
    return out;
}

const ByteBuf& DefaultTime() {
    static const ByteBuf t = GnlBufFromStr("19950101000000");
    return t;
}

// ---- the node list ----------------------------------------------------------------

bool NoCable(const std::string& name) {
    if (name.empty()) return true;
    for (const char* none : {"NONE", "None", "none"})
        if (name.compare(0, 4, none) == 0) return true;
    for (const char* none : {"<NONE>", "<None>", "<none>"})
        if (name.compare(0, 6, none) == 0) return true;
    return false;
}

void Cable(ByteBuf& nodes, QWidget* owner) {
    ByteBuf fault = DsUpgNodeGet(nodes, 30);
    const ByteBuf name = DsUpgField(fault, 0, kNameLen);
    if (NoCable(NameOf(name))) return;
    InstrFileRec rec;
    if (FileLookup(NameOf(name), kFileCable, StartFolder("", gDsCmPath, kFileCable), kTitleCable, gDsCmPath, owner,
                   rec)) {
        DsUpgNodePut(nodes, 48,
                     DsUpgJoin({name, Description(rec.Description), FileTime(rec), GnlBufFromDbl(rec.Velocity),
                                Points(rec)}));
    } else if (int32_t(fault.size()) >= kNameLen) {
        DsUpgPut(fault, 0, GnlBufFromStr("<none>          "));
        DsUpgNodePut(nodes, 30, fault);
    }
}

void Transducers(ByteBuf& nodes, QWidget* owner) {
    ByteBuf settings = DsUpgNodeGet(nodes, 33);
    bool switchedOff = false;
    ByteBuf entries;
    for (int t = 0; t < 2; ++t) {
        const ByteBuf name = DsUpgField(settings, 2 + kNameLen * t, kNameLen);
        ByteBuf entry = DsUpgJoin({name, ByteBuf(kDescrLen, 0), DefaultTime(), ByteBuf{22}, GnlBufFromInt(0)});
        if (GnlBufGetByte(settings, t) != 0) {
            InstrFileRec rec;
            if (FileLookup(NameOf(name), kFileTransducer, StartFolder("", gDsTfPath, kFileTransducer),
                           kTitleTransducer, gDsTfPath, owner, rec)) {
                entry = DsUpgJoin({name, Description(rec.Description), FileTime(rec), ByteBuf{rec.YUnit}, Points(rec)});
            } else if (settings.size() > 1) {
                settings[size_t(t)] = 0;
                switchedOff = true;
            }
        }
        entries = DsUpgJoin({entries, entry});
    }
    if (switchedOff) DsUpgNodePut(nodes, 33, settings);
    DsUpgNodePut(nodes, 49, entries);
}

void LimitLines(ByteBuf& nodes, const std::string& lowerFolder, const std::string& upperFolder, QWidget* owner) {
    ByteBuf settings = DsUpgNodeGet(nodes, 32);
    bool switchedOff = false;
    ByteBuf entries;
    // The upper line first: on byte 2, name at 4; the lower: 3 and 20.
    for (int l = 0; l < 2; ++l) {
        const int32_t onAt = 2 + l;
        const ByteBuf name = DsUpgField(settings, 4 + kNameLen * l, kNameLen);
        ByteBuf entry = DsUpgJoin({name, ByteBuf(kDescrLen, 0), DefaultTime(), ByteBuf{10, 0, 22}, GnlBufFromInt(0)});
        if (GnlBufGetByte(settings, onAt) != 0) {
            InstrFileRec rec;
            const std::string& first = l == 0 ? upperFolder : lowerFolder;
            if (FileLookup(NameOf(name), kFileLimit, StartFolder(first, gDsLlPath, kFileLimit), kTitleLimit,
                           gDsLlPath, owner, rec)) {
                entry = DsUpgJoin({name, Description(rec.Description), FileTime(rec),
                              ByteBuf{rec.XUnit, rec.XScaling, rec.YUnit}, Points(rec)});
            } else if (settings.size() > 3) {
                settings[size_t(onAt)] = 0;
                switchedOff = true;
            }
        }
        entries = DsUpgJoin({entries, entry});
    }
    if (switchedOff) DsUpgNodePut(nodes, 32, settings);
    DsUpgNodePut(nodes, 50, entries);
}

void Nodes(ByteBuf& nodes, const std::string& folder1, const std::string& folder2, QWidget* owner) {
    DsUpgNodePut(nodes, 46,
                 DsUpgJoin({ByteBuf{0}, GnlBufFromDbl(1.5e9), GnlBufFromDbl(1.0), GnlBufFromDbl(0.0)}));
    DsUpgNodePut(nodes, 47, DsUpgJoin({ByteBuf{25, 0}, GnlBufFromStr("Unknown"), ByteBuf{0}}));
    Cable(nodes, owner);
    Transducers(nodes, owner);
    LimitLines(nodes, folder1, folder2, owner);
}

// ---- the blocks --------------------------------------------------------------------

void Trace(ByteBuf& act) {
    DsUpgOldBlock b;
    if (!DsUpgOldBlockTake(act, b) || b.data.empty()) return;
    b.data[0] = 3;
    b.data.push_back(0);
    b.flag |= kRecVersionBit;
    DsUpgOldBlockPut(act, b, "DsUpgradeV4toV5", "ActTraceBuf");
}

constexpr int32_t kPsReadingAt = 29;  // the reading in dBm, a single

void Misc(const ByteBuf& nodes, ByteBuf& misc) {
    DsUpgOldBlock b;
    if (!DsUpgOldBlockTake(misc, b) || InstrBlockKind(b.flag) != kKindPowerSensor) return;
    if (int32_t(b.data.size()) < kPsReadingAt + 4) return;
    const ByteBuf ps = DsUpgNodeGet(nodes, 45);
    const double watts = std::pow(10.0, (GnlBufGetSng(b.data, kPsReadingAt) - 30.0) / 10.0);
    b.data.resize(16);
    b.data[0] = 3;
    b.data = DsUpgJoin({b.data, DsUpgField(ps, 8, 1), ByteBuf{25}, DsUpgField(ps, 18, 8), DsUpgField(ps, 9, 8),
                   GnlBufFromDbl(watts), GnlBufFromDbl(0.0)});
    DsUpgOldBlockPut(misc, b, "DsUpgradeV4toV5", "MiscBuf");
}

}  // namespace

void DsUpgradeV4toV5(ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& misc, const std::string& folder1,
                     const std::string& folder2, intptr_t owner, int16_t part) {
    DsUpgNodeScope nodeScope(nodes);
    if (DsUpgPartWanted(nodes, part, kDsUpgNodes)) Nodes(nodes, folder1, folder2, reinterpret_cast<QWidget*>(owner));
    if (DsUpgPartWanted(actTrace, part, kDsUpgTraces)) Trace(actTrace);
    if (DsUpgPartWanted(misc, part, kDsUpgMisc)) Misc(nodes, misc);
}
