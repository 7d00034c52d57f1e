// The simulated instrument's store of the five file kinds: list, delete,
// download and upload, each a command letter and the kind's suffix; the
// file itself travels as its text line, kept here as it was uploaded.
#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

#include "simcmds.h"

namespace {

const char* const kSuffixes[5] = {"K", "L", "T", "BD", "U"};

struct StoredFile {
    std::string name;
    int code = 0;      // measurement type of a standard
    std::string text;  // the file text without CR
};

std::vector<StoredFile> gFiles[5];
size_t gCapacity = 10;          // files per kind
bool gMuteArg = false;          // the next argument line goes unanswered
std::string gNextAnswer;        // replaces the next download answer
bool gHaveNextAnswer = false;
std::string gNextList;          // replaces the next catalogue line
bool gHaveNextList = false;

// Names on the instrument are one file whatever the case of their letters.
bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

// Name and (for standards) type of a file text: 1 when its name is not in
// quotes, 2 when it has too few fields to be a file, else 0.
int Identify(int kind, const std::string& text, StoredFile& f) {
    const auto parts = SimSplitFields(text);
    if (!SimIsQuotedName(parts[0])) return 1;
    if (parts.size() < 9) return 2;
    f.name = SimUnquote(parts[0]);
    f.code = kind == 4 ? std::atoi(parts[8].c_str()) : 0;
    f.text = text;
    return 0;
}

StoredFile* Find(int kind, const std::string& name, int code) {
    for (StoredFile& f : gFiles[kind])
        if (f.name == name && (kind != 4 || f.code == code)) return &f;
    return nullptr;
}

// The stored file an upload replaces: the same name in any case.
StoredFile* FindNoCase(int kind, const std::string& name, int code) {
    for (StoredFile& f : gFiles[kind])
        if (SameNoCase(f.name, name) && (kind != 4 || f.code == code)) return &f;
    return nullptr;
}

// The number of points of a transducer text: fields after name, six date
// fields, description and unit come in pairs.
size_t TransducerPoints(const std::string& text) {
    const size_t n = SimSplitFields(text).size();
    return n > 9 ? (n - 9) / 2 : 0;
}

// The file an argument line names: 'name', for a standard 'name',code. The
// acknowledge: 1 when the line is not of that form, 2 when no such file is
// stored, else 0 with *found set.
int FindArg(int kind, const std::string& arg, StoredFile** found) {
    const auto parts = SimSplitFields(arg);
    const size_t want = kind == 4 ? 2 : 1;
    if (parts.size() != want || !SimIsQuotedName(parts[0])) return 1;
    if (kind == 4 && !SimIsNumber(parts[1])) return 1;
    *found = Find(kind, SimUnquote(parts[0]), kind == 4 ? std::atoi(parts[1].c_str()) : 0);
    return *found ? 0 : 2;
}

// True when the argument line is to go unanswered (which uses the mute up).
bool TakeMute() {
    if (!gMuteArg) return false;
    gMuteArg = false;
    return true;
}

void Register(int kind) {
    const std::string s = kSuffixes[kind];
    ProtoRegister("L" + s, [kind](const std::string&) {
        ReplyAck(0);
        if (gHaveNextList) {
            gHaveNextList = false;
            ReplyLine(gNextList);
            return;
        }
        const auto& files = gFiles[kind];
        if (files.empty()) {
            ReplyLine("0");
            return;
        }
        std::string line = std::to_string(files.size());
        for (const StoredFile& f : files) {
            const auto parts = SimSplitFields(f.text);
            // A file added by hand may hold fewer fields than a real one.
            for (size_t i = 0; i < (kind == 4 ? 9u : 8u); ++i) line += "," + (i < parts.size() ? parts[i] : "");
        }
        ReplyLine(line);
    });
    ProtoRegister("D" + s, [kind](const std::string&) {
        ReplyAck(0);
        gSim.pendingArg = [kind](const std::string& arg) {
            if (TakeMute()) return;
            StoredFile* f = nullptr;
            if (const int ack = FindArg(kind, arg, &f)) {
                ReplyAck(ack);
                return;
            }
            gFiles[kind].erase(gFiles[kind].begin() + (f - gFiles[kind].data()));
            ReplyAck(0);
        };
    });
    ProtoRegister("Q" + s, [kind](const std::string&) {
        ReplyAck(0);
        gSim.pendingArg = [kind](const std::string& arg) {
            if (TakeMute()) return;
            if (gHaveNextAnswer) {
                gHaveNextAnswer = false;
                ReplyAck(0);
                ReplyLine(gNextAnswer);
                return;
            }
            StoredFile* f = nullptr;
            if (const int ack = FindArg(kind, arg, &f)) {
                ReplyAck(ack);
                return;
            }
            ReplyAck(0);
            // Carrier-to-noise and CSO/CTB standards end with a field more.
            const bool tail = kind == 4 && (f->code == 10 || f->code == 249) && f->text.back() != ',';
            ReplyLine(f->text + (tail ? "," : ""));
        };
    });
    ProtoRegister("P" + s, [kind](const std::string&) {
        ReplyAck(0);
        gSim.pendingArg = [kind](const std::string& text) {
            if (TakeMute()) return;
            StoredFile f;
            if (const int ack = Identify(kind, text, f)) {
                ReplyAck(ack);
                return;
            }
            if (kind == 2 && TransducerPoints(text) > 60) {
                ReplyAck(4);  // more points than the instrument holds
                return;
            }
            if (StoredFile* old = FindNoCase(kind, f.name, f.code)) {
                *old = f;
            } else {
                if (gFiles[kind].size() >= gCapacity) {
                    ReplyAck(3);  // no free location
                    return;
                }
                gFiles[kind].push_back(f);
            }
            ReplyAck(0);
        };
    });
}

}  // namespace

void SimFilesReset() {
    for (auto& k : gFiles) k.clear();
    for (const SimFileFixture& fx : kSimFileFixtures) {
        StoredFile f;
        if (Identify(fx.kind, fx.text, f) == 0) gFiles[fx.kind].push_back(f);
    }
    gCapacity = 10;
    gMuteArg = false;
    gHaveNextAnswer = false;
    gHaveNextList = false;
}

void SimFilesInit() {
    SimFilesReset();
    for (int k = 0; k < 5; ++k) Register(k);
}

bool SimFilesControl(const std::string& cmd, const std::string& rest, std::string& answer) {
    answer = "ok";
    if (cmd == "files-reset") {
        SimFilesReset();
        return true;
    }
    if (cmd == "files-clear") {
        for (auto& k : gFiles) k.clear();
        return true;
    }
    if (cmd == "file-capacity") {
        gCapacity = size_t(std::max(0, std::atoi(rest.c_str())));
        return true;
    }
    if (cmd == "file-mute-arg") {
        gMuteArg = true;
        return true;
    }
    if (cmd == "file-answer") {
        gNextAnswer = rest;
        gHaveNextAnswer = true;
        return true;
    }
    if (cmd == "file-list-answer") {
        gNextList = rest;
        gHaveNextList = true;
        return true;
    }
    if (cmd == "file-add") {
        // file-add KIND TEXT: stored as given, whatever its name holds
        const size_t sp = rest.find(' ');
        const int kind = std::atoi(rest.c_str());
        if (kind < 0 || kind > 4 || sp == std::string::npos) {
            answer = "error kind";
            return true;
        }
        StoredFile f;
        const std::string text = rest.substr(sp + 1);
        const auto parts = SimSplitFields(text);
        f.name = SimUnquote(parts[0]);
        f.code = kind == 4 && parts.size() > 8 ? std::atoi(parts[8].c_str()) : 0;
        f.text = text;
        gFiles[kind].push_back(f);
        return true;
    }
    if (cmd == "file-text") {
        // file-text KIND NAME [CODE]: the text as stored
        const size_t sp = rest.find(' ');
        const int kind = std::atoi(rest.c_str());
        std::string name = sp == std::string::npos ? "" : rest.substr(sp + 1);
        int code = 0;
        const size_t sp2 = name.rfind(' ');
        if (kind == 4 && sp2 != std::string::npos) {
            code = std::atoi(name.c_str() + sp2 + 1);
            name = name.substr(0, sp2);
        }
        const StoredFile* f = kind >= 0 && kind < 5 ? Find(kind, name, code) : nullptr;
        answer = f ? "ok " + f->text : "error no such file";
        return true;
    }
    if (cmd == "file-count") {
        const int kind = std::atoi(rest.c_str());
        answer = kind >= 0 && kind < 5 ? "ok " + std::to_string(gFiles[kind].size()) : "error kind";
        return true;
    }
    return false;
}
