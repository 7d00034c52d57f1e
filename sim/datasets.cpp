// The simulated instrument's dataset store: catalogue ("LD"), download
// ("QD"), upload and header rewrite ("PD"), delete ("DD") and the highest
// accepted version ("DV"). A download is the header text, ",", the settings
// data object, "," and a block for each block, and CR; an upload is the
// same bytes sent as one command line, taken apart by their lengths since
// binary data may hold CR.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "simcmds.h"

namespace {

struct StoredDataset {
    std::vector<std::string> header;  // the header's fields as sent (quotes kept)
    Bytes nodes;                      // "#0" and the node records
    std::vector<Bytes> blocks;        // "#0", flag, length, data, checksum
};

std::vector<StoredDataset> gDatasets;
StoredDataset gActive;                // the active settings (empty name)
size_t gCapacity = 12;
int gVersion = 13;
bool gVersionEmpty = false;
bool gExtraAfterCr = false;
bool gGarbageAfterTrace = false;
bool gBadBlockOnce = false;                      // the next download's first block has a wrong checksum
std::map<std::string, std::string> gSentAs;      // name -> the name its download's header gives
std::set<std::string> gRefusePd;                 // names whose "PD" is answered 2

std::string Q(const std::string& s) { return "'" + s + "'"; }

std::string Join(const std::vector<std::string>& f) {
    std::string t;
    for (size_t i = 0; i < f.size(); ++i) t += (i ? "," : "") + f[i];
    return t;
}

// The fields a header of its version has: 10 below 7, 13 at 7, 14 from 8.
size_t FieldsOf(int version) { return version < 7 ? 10 : version == 7 ? 13 : 14; }

Bytes* NodeOf(std::vector<std::pair<int, Bytes>>& nodes, int id) {
    for (auto& [i, data] : nodes)
        if (i == id) return &data;
    return nullptr;
}

void Put(std::vector<std::pair<int, Bytes>>& nodes, int id, const Bytes& data) {
    if (Bytes* old = NodeOf(nodes, id))
        *old = data;
    else
        nodes.push_back({id, data});
}

// A stored dataset carries the instrument files its settings name: the
// cable model (node 48, when there is one), the transducers (49) and the
// limit lines (50).
void Embed(std::vector<std::pair<int, Bytes>>& nodes) {
    const Bytes none;
    const Bytes* n30 = NodeOf(nodes, 30);
    const Bytes* n32 = NodeOf(nodes, 32);
    const Bytes* n33 = NodeOf(nodes, 33);
    Bytes cable;
    const bool hasCable = SimEmbeddedCable(n30 ? *n30 : none, cable);
    const Bytes transducers = SimEmbeddedTransducers(n33 ? *n33 : none);
    const Bytes lines = SimEmbeddedLimitLines(n32 ? *n32 : none);
    if (hasCable) Put(nodes, 48, cable);
    Put(nodes, 49, transducers);
    Put(nodes, 50, lines);
}

// Settings object of a state as a dataset of that format version and model
// stores it (the version stands for the firmware version of its nodes), with
// node 84 set to its first byte.
Bytes Nodes(const char* state, int version, const std::string& model, int node84) {
    Bytes obj;
    if (!SimSettingsObjectAt(state, version, model, obj)) obj = {'#', '0'};
    Bytes out = {'#', '0'};
    size_t at = 2;
    bool have84 = false;
    std::vector<std::pair<int, Bytes>> nodes;
    while (at + 3 <= obj.size()) {
        const int id = obj[at] & 0x7F;
        const size_t len = (size_t(obj[at + 1]) << 8) | obj[at + 2];
        if (at + 4 + len > obj.size()) break;
        Bytes data(obj.begin() + long(at + 3), obj.begin() + long(at + 3 + len));
        if (id == 84) {
            data = {uint8_t(node84), 0};
            have84 = true;
        }
        nodes.push_back({id, data});
        at += 4 + len;
    }
    if (!have84) nodes.push_back({84, Bytes{uint8_t(node84), 0}});
    if (version >= 5) Embed(nodes);
    for (size_t i = 0; i < nodes.size(); ++i) {
        Bytes n = MakeNode(nodes[i].first, i + 1 == nodes.size(), nodes[i].second);
        out.insert(out.end(), n.begin(), n.end());
    }
    return out;
}

// The trace record version a dataset of its format version holds: the
// upgrade steps raise it to 4 at 6, 5 at 8, 6 at 9, 7 at 10 and 8 at 11.
int TraceRecordVersion(int dsVersion) {
    if (dsVersion >= 11) return 8;
    if (dsVersion == 10) return 7;
    if (dsVersion == 9) return 6;
    if (dsVersion == 8) return 5;
    return 4;  // the store holds no dataset older than version 6
}

Bytes ResultsBlock() {
    Bytes d = {1};
    for (char c : std::string("20261221120000")) d.push_back(uint8_t(c));
    d.insert(d.end(), 8, 0);
    return MakeBlock(0xC0 | 16, d);
}

StoredDataset FromFixture(const SimDatasetFixture& f) {
    StoredDataset d;
    auto n = [](int v) { return std::to_string(v); };
    d.header = {Q(f.name), n(f.version), n(f.year), n(f.month), n(f.day), n(f.hour), n(f.minute), n(f.second),
                std::string("'") + f.flag + "'", n(f.type)};
    if (f.version > 7) d.header.push_back(n(f.subtype));
    if (f.version >= 7) {
        d.header.push_back(Q(f.model));
        d.header.push_back(Q(f.serial));
        d.header.push_back(Q(f.firmware));
    }
    d.nodes = Nodes(f.settings, f.version, f.model, f.node84);
    const std::string saved = gSimSettings;
    gSimSettings = f.settings;
    const int record = TraceRecordVersion(f.version);
    for (const char* b = f.blocks; *b; ++b) {
        // Bit 6 of the flag: the data begin with the record version byte.
        if (*b == 'a' || *b == 'r')
            d.blocks.push_back(MakeBlock(record >= 2 ? 0xCA : 0x8A, SimTraceData(*b == 'r', record, &d.nodes)));
        if (*b == 'm') d.blocks.push_back(ResultsBlock());
        if (*b == 'k') d.blocks.push_back(SimMarkerBuffer());
        if (*b == 'l') d.blocks.push_back(SimLargeBlock(int(d.blocks.size())));
    }
    gSimSettings = saved;
    return d;
}

StoredDataset* Find(const std::string& name) {
    for (StoredDataset& d : gDatasets)
        if (SimUnquote(d.header[0]) == name) return &d;
    return nullptr;
}

// The stored dataset an upload replaces: names on the instrument are one
// dataset whatever the case of their letters.
StoredDataset* FindNoCase(const std::string& name) {
    for (StoredDataset& d : gDatasets) {
        const std::string stored = SimUnquote(d.header[0]);
        if (stored.size() == name.size() &&
            std::equal(stored.begin(), stored.end(), name.begin(), [](unsigned char a, unsigned char b) {
                return std::tolower(a) == std::tolower(b);
            }))
            return &d;
    }
    return nullptr;
}

// The upload line, taken apart as it arrives.
struct Upload {
    enum State { Header, NodeHead, NodeBody, Sep, Hash, Zero, BlockHead, BlockBody, Broken } state = Header;
    std::string header;
    Bytes cur;
    size_t want = 0;
    bool lastNode = false;
    bool headerOnly = false;
    StoredDataset d;
};

Upload gUp;

void Finish();

// One byte of the upload; true when the line is complete.
bool UploadByte(uint8_t b) {
    Upload& u = gUp;
    switch (u.state) {
        case Upload::Header:
            if (b == 13) {
                u.headerOnly = true;
                Finish();
                return true;
            }
            u.header.push_back(char(b));
            if (u.header.size() >= 3 && u.header.compare(u.header.size() - 3, 3, ",#0") == 0) {
                u.header.resize(u.header.size() - 3);
                u.d.nodes = {'#', '0'};
                u.state = Upload::NodeHead;
                u.cur.clear();
            } else if (u.header.size() > 2000) {
                u.state = Upload::Broken;
            }
            return false;
        case Upload::NodeHead:
            u.cur.push_back(b);
            if (u.cur.size() == 3) {
                u.lastNode = (u.cur[0] & 0x80) != 0;
                u.want = ((size_t(u.cur[1]) << 8) | u.cur[2]) + 1;
                u.d.nodes.insert(u.d.nodes.end(), u.cur.begin(), u.cur.end());
                u.cur.clear();
                u.state = Upload::NodeBody;
            }
            return false;
        case Upload::NodeBody:
            u.d.nodes.push_back(b);
            if (--u.want == 0) u.state = u.lastNode ? Upload::Sep : Upload::NodeHead;
            return false;
        case Upload::Sep:
            if (b == 13) {
                Finish();
                return true;
            }
            u.state = b == ',' ? Upload::Hash : Upload::Broken;
            return false;
        case Upload::Hash:
            u.state = b == '#' ? Upload::Zero : Upload::Broken;
            return false;
        case Upload::Zero:
            u.state = b == '0' ? Upload::BlockHead : Upload::Broken;
            u.cur = {'#', '0'};
            return false;
        case Upload::BlockHead:
            u.cur.push_back(b);
            if (u.cur.size() == 5) {
                u.want = ((size_t(u.cur[3]) << 8) | u.cur[4]) + 1;
                u.state = Upload::BlockBody;
            }
            return false;
        case Upload::BlockBody:
            u.cur.push_back(b);
            if (--u.want == 0) {
                u.d.blocks.push_back(u.cur);
                u.state = Upload::Sep;
            }
            return false;
        case Upload::Broken:
            if (b == 13) {
                ReplyAck(2);
                return true;
            }
            return false;
    }
    return false;
}

void Finish() {
    Upload& u = gUp;
    std::vector<std::string> f = SimSplitFields(u.header);
    const int version = f.size() > 1 ? std::atoi(f[1].c_str()) : 0;
    if (!f.empty() && !SimIsQuotedName(f[0])) {
        ReplyAck(1);
        return;
    }
    if (f.size() < 10 || f.size() != FieldsOf(version)) {
        ReplyAck(2);
        return;
    }
    const std::string name = SimUnquote(f[0]);
    if (gRefusePd.count(name)) {
        ReplyAck(2);
        return;
    }
    if (u.headerOnly) {
        // A stored dataset's header sent back with new flags.
        StoredDataset* d = Find(name);
        if (!d) {
            ReplyAck(2);
            return;
        }
        d->header[8] = f[8];
        ReplyAck(0);
        return;
    }
    if (version > gVersion) {
        ReplyAck(2);  // a version the instrument does not take
        return;
    }
    u.d.header = f;
    if (name.empty()) {
        gActive = u.d;
        ReplyAck(0);
        return;
    }
    if (StoredDataset* old = FindNoCase(name)) {
        *old = u.d;
    } else {
        if (gDatasets.size() >= gCapacity) {
            ReplyAck(3);  // no free location
            return;
        }
        gDatasets.push_back(u.d);
    }
    ReplyAck(0);
}

}  // namespace

void SimDatasetsReset() {
    gDatasets.clear();
    for (const SimDatasetFixture& f : kSimDatasetFixtures) gDatasets.push_back(FromFixture(f));
    SimDatasetFixture active = kSimDatasetFixtures[0];
    active.name = "";
    gActive = FromFixture(active);
    gCapacity = 12;
    gVersion = 13;
    gVersionEmpty = false;
    gExtraAfterCr = false;
    gGarbageAfterTrace = false;
    gBadBlockOnce = false;
    gSentAs.clear();
    gRefusePd.clear();
}

namespace {

// A dataset in its file or upload form (header text, ",#0" and the node
// list, ",#0" and each block, then a 0 byte or CR) taken apart as an upload
// is; false when it does not read.
bool FromFileBytes(const Bytes& bytes, StoredDataset& out) {
    const Upload saved = gUp;
    gUp = Upload{};
    bool done = false;
    for (size_t i = 0; i < bytes.size() && !done; ++i) {
        uint8_t b = bytes[i];
        if (i + 1 == bytes.size() && b == 0) b = 13;
        Upload& u = gUp;
        if (b == 13 && (u.state == Upload::Sep)) {
            done = true;
            break;
        }
        if (u.state == Upload::Header && b == 13) return false;
        // The state machine answers through ReplyAck only when the line
        // ends; the end is handled here instead.
        UploadByte(b);
        if (u.state == Upload::Broken) break;
    }
    const bool ok = done;
    if (ok) {
        out = gUp.d;
        out.header = SimSplitFields(gUp.header);
    }
    gUp = saved;
    return ok && !out.header.empty();
}

std::string Hex(const Bytes& b) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (uint8_t c : b) {
        s.push_back(digits[c >> 4]);
        s.push_back(digits[c & 15]);
    }
    return s;
}

}  // namespace

void SimDatasetsInit() {
    SimDatasetsReset();
    ProtoRegister("LD", [](const std::string&) {
        ReplyAck(0);
        if (gDatasets.empty()) {
            ReplyLine("0");
            return;
        }
        std::string line = std::to_string(gDatasets.size());
        for (const StoredDataset& d : gDatasets) line += "," + Join(d.header);
        ReplyLine(line);
    });
    ProtoRegister("QD", [](const std::string&) {
        ReplyAck(0);
        gSim.pendingArg = [](const std::string& arg) {
            if (!SimIsQuotedName(arg)) {
                ReplyAck(1);
                return;
            }
            const std::string name = SimUnquote(arg);
            const StoredDataset* d = name.empty() ? &gActive : Find(name);
            if (!d) {
                ReplyAck(2);
                return;
            }
            ReplyAck(0);
            std::vector<std::string> header = d->header;
            if (auto as = gSentAs.find(name); as != gSentAs.end()) header[0] = Q(as->second);
            const std::string head = Join(header) + ",";
            ReplyRaw(Bytes(head.begin(), head.end()));
            ReplyRaw(d->nodes);
            for (size_t i = 0; i < d->blocks.size(); ++i) {
                ReplyRaw(Bytes{','});
                Bytes block = d->blocks[i];
                if (i == 0 && gBadBlockOnce) {
                    gBadBlockOnce = false;
                    block.back() = uint8_t(block.back() + 1);
                }
                ReplyRaw(block);
                if (i == 0 && gGarbageAfterTrace) {
                    gGarbageAfterTrace = false;
                    ReplyRaw(Bytes{'x'});
                    return;
                }
            }
            ReplyRaw(Bytes{13});
            if (gExtraAfterCr) {
                gExtraAfterCr = false;
                ReplyRaw(Bytes{'x'});
            }
        };
    });
    ProtoRegister("PD", [](const std::string&) {
        ReplyAck(0);
        gUp = Upload{};
        gSim.rawInput = UploadByte;
    });
    ProtoRegister("DD", [](const std::string&) {
        ReplyAck(0);
        gSim.pendingArg = [](const std::string& arg) {
            if (!SimIsQuotedName(arg)) {
                ReplyAck(1);
                return;
            }
            StoredDataset* d = Find(SimUnquote(arg));
            if (!d) {
                ReplyAck(2);
                return;
            }
            gDatasets.erase(gDatasets.begin() + (d - gDatasets.data()));
            ReplyAck(0);
        };
    });
    ProtoRegister("DV", [](const std::string&) {
        ReplyAck(0);
        ReplyLine(gVersionEmpty ? "" : std::to_string(gVersion));
    });
}

bool SimDatasetsControl(const std::string& cmd, const std::string& rest, std::string& answer) {
    answer = "ok";
    const int n = std::atoi(rest.c_str());
    if (cmd == "datasets-reset") { SimDatasetsReset(); return true; }
    if (cmd == "datasets-clear") { gDatasets.clear(); return true; }
    if (cmd == "ds-capacity") { gCapacity = size_t(std::max(n, 0)); return true; }
    if (cmd == "ds-version") { gVersion = n; return true; }
    if (cmd == "ds-version-empty") { gVersionEmpty = rest != "off"; return true; }
    if (cmd == "ds-extra") { gExtraAfterCr = true; return true; }
    if (cmd == "ds-garbage-after-trace") { gGarbageAfterTrace = true; return true; }
    if (cmd == "ds-delete") {
        StoredDataset* d = Find(rest);
        if (!d) { answer = "error no such dataset"; return true; }
        gDatasets.erase(gDatasets.begin() + (d - gDatasets.data()));
        return true;
    }
    if (cmd == "ds-bad-block") { gBadBlockOnce = true; return true; }
    if (cmd == "ds-refuse-pd") { gRefusePd.insert(rest); return true; }
    if (cmd == "ds-sent-as") {
        // ds-sent-as NAME OTHER: the download of NAME names OTHER in its header
        const size_t sp = rest.find(' ');
        if (sp == std::string::npos) { answer = "error ds-sent-as NAME OTHER"; return true; }
        gSentAs[rest.substr(0, sp)] = rest.substr(sp + 1);
        return true;
    }
    if (cmd == "ds-add-header") {
        // A catalogue entry with this header text and the first dataset's body.
        StoredDataset d = FromFixture(kSimDatasetFixtures[0]);
        d.header = SimSplitFields(rest);
        if (d.header.empty()) { answer = "error empty header"; return true; }
        gDatasets.push_back(d);
        return true;
    }
    if (cmd == "ds-add-file") {
        // A dataset file (any version) becomes a stored dataset.
        std::ifstream in(rest, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        StoredDataset d;
        if (!in.good() && !in.eof()) { answer = "error cannot read " + rest; return true; }
        if (!FromFileBytes(bytes, d)) { answer = "error not a dataset"; return true; }
        if (StoredDataset* old = Find(SimUnquote(d.header[0]))) *old = d; else gDatasets.push_back(d);
        return true;
    }
    if (cmd == "ds-bytes") {
        // The stored dataset in its download form, in hex.
        const StoredDataset* d = rest == "''" ? &gActive : Find(rest);
        if (!d) { answer = "error no such dataset"; return true; }
        const std::string head = Join(d->header) + ",";
        Bytes all(head.begin(), head.end());
        all.insert(all.end(), d->nodes.begin(), d->nodes.end());
        for (const Bytes& b : d->blocks) {
            all.push_back(',');
            all.insert(all.end(), b.begin(), b.end());
        }
        answer = "ok " + Hex(all);
        return true;
    }
    if (cmd == "ds-count") { answer = "ok " + std::to_string(gDatasets.size()); return true; }
    if (cmd == "ds-header") {
        const StoredDataset* d = rest == "''" ? &gActive : Find(rest);
        answer = d ? "ok " + Join(d->header) : "error no such dataset";
        return true;
    }
    if (cmd == "ds-blocks") {
        const StoredDataset* d = rest == "''" ? &gActive : Find(rest);
        answer = d ? "ok " + std::to_string(d->blocks.size()) : "error no such dataset";
        return true;
    }
    return false;
}
