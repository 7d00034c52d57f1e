// The instrument's command interpreter: lines ending in CR, answered with an
// acknowledge digit and CR, then whatever the command returns. Commands live
// in a table by name; a command that takes an argument line acknowledges its
// name first and then waits for that line.
#include <stdio.h>
#include <stdlib.h>

#include <cctype>

#include "sim.h"

// Bytes enter through ProtoInput, which hands them one at a time to gSim.rawInput while that is
// set and otherwise gathers them in gLine until CR. LineComplete then decides what the line means,
// and the chosen handler appends to gReply through ReplyAck, ReplyLine and ReplyRaw. ReplyFlush
// applies the armed faults to the whole reply and passes it to LineSend once. State that outlives
// a line, such as a waiting argument handler or the packet position, sits in gSim. CommandsInit
// has to fill the table before lines arrive.
SimState gSim;

namespace {

std::map<std::string, SimHandler> gCommands;
Bytes gLine;        // the command line being received
Bytes gReply;       // the reply being assembled for the current line
// Starts at -1 so that the first real speed counts as a change and is recorded in ratesSeen.
int32_t gLastRate = -1;

// The acknowledge of a "dd,dd,dd" argument line (a four-digit first field
// for a date): 1 when it is not of that form, 2 when a field is outside its
// range, else 0.
int TripleAck(const std::string& s, int firstWidth, const int lo[3], const int hi[3]) {
    const int widths[3] = {firstWidth, 2, 2};
    int values[3];
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        std::string f = s.substr(at, size_t(widths[i]));
        // Near the end of the text substr gives a short field, so "12,3" fails here on its second
        // field.
        if (int(f.size()) != widths[i] || !SimIsNumber(f)) return 1;
        values[i] = atoi(f.c_str());
        at += size_t(widths[i]);
        if (i < 2) {
            if (at >= s.size() || s[at] != ',') return 1;
            ++at;
        }
    }
    // Trailing text is a form error: "12,30,00x" gives 1.
    if (at != s.size()) return 1;
    // Ranges wait until the whole form is known to be good, so "99,59" gives 1 for the missing
    // field, not 2 for the 99.
    for (int i = 0; i < 3; ++i)
        if (values[i] < lo[i] || values[i] > hi[i]) return 2;
    return 0;
}

// Applies the reply faults and queues the reply.
void ReplyFlush() {
    // Leaving early keeps one-shot faults armed for a reply that has bytes to spoil.
    if (gReply.empty()) return;
    Bytes out = gReply;
    gReply.clear();
    SimFaults& f = gSim.faults;
    // The faults apply in a fixed order, insert, drop, cut, so the later two count the junk bytes
    // as part of the reply.
    if (f.extraBytes > 0) {
        Bytes junk(size_t(f.extraBytes), 0x5A);
        out.insert(out.begin(), junk.begin(), junk.end());
        SimLog("fault: " + std::to_string(f.extraBytes) + " extra bytes");
        f.extraBytes = 0;
    }
    // Bytes go from the middle: a 10-byte reply with dropBytes 3 loses offsets 5 to 7. A bare
    // acknowledge is 2 bytes, so it passes whole and the fault waits for a longer reply.
    if (f.dropBytes > 0 && out.size() > 2) {
        size_t at = out.size() / 2;
        size_t n = std::min(out.size() - at, size_t(f.dropBytes));
        out.erase(out.begin() + long(at), out.begin() + long(at + n));
        SimLog("fault: " + std::to_string(n) + " bytes lost");
        f.dropBytes = 0;
    }
    // Zero is a valid length that cuts the reply to nothing, so -1 stands for off.
    if (f.truncate >= 0) {
        if (out.size() > size_t(f.truncate)) out.resize(size_t(f.truncate));
        SimLog("fault: reply cut to " + std::to_string(f.truncate) + " bytes");
        f.truncate = -1;
    }
    if (f.delayMs > 0) LineHoldFor(f.delayMs);
    SimLog("tx " + SimEscape(out));
    // The size is tested before appending, so the log may pass 1 MiB by part of one reply.
    if (gSim.txAll.size() < (1u << 20)) gSim.txAll.insert(gSim.txAll.end(), out.begin(), out.end());
    LineSend(out);
}

// The order of the tests is the protocol: silence first, then a waiting argument, ignored lines,
// packet requests, and last the command names with their refusals. Moving one changes which lines
// a fault can hit.
void LineComplete(const std::string& line) {
    SimFaults& f = gSim.faults;
    if (f.mute || f.silent > 0) {
        // A silenced line is not counted in commands and leaves pendingArg in place, so the next
        // line heard is still taken as the argument.
        if (f.silent > 0) --f.silent;
        SimLog("fault: silent to " + SimEscape(Bytes(line.begin(), line.end())));
        return;
    }
    ++gSim.commands;
    if (gSim.pendingArg) {
        // Moved out and cleared before the call, so the handler can set a new pendingArg without
        // having it wiped afterwards.
        auto handler = std::move(gSim.pendingArg);
        gSim.pendingArg = nullptr;
        handler(line);
        ReplyFlush();
        return;
    }
    auto ignored = f.ignore.find(line);
    if (ignored != f.ignore.end()) {
        // A positive count runs down and removes the entry at zero; an entry that starts at zero
        // stays in force.
        if (ignored->second > 0 && --ignored->second == 0) f.ignore.erase(ignored);
        SimLog("fault: command not answered");
        return;
    }
    // Any other line ends the packet series and goes on below as an ordinary command.
    if (gSim.packetMode && line != "0" && line != "1" && line != "2") gSim.packetMode = false;
    if (gSim.packetMode) {
        gCommands["#packet"](line);
        ReplyFlush();
        return;
    }
    // A new command ends an answer still on its way out: the instrument
    // turns to it, as it must when the program has given up on the old
    // answer. (An argument line or a packet request belongs to the answer
    // under way and is taken above.)
    if (LineOutputPending()) {
        LineDropQueued();
        SimLog("answer abandoned for a new command");
    }
    auto refused = f.refuse.find(line);
    if (refused != f.refuse.end()) {
        ReplyAck(refused->second.first);
        if (refused->second.second > 0 && --refused->second.second == 0) f.refuse.erase(refused);
        ReplyFlush();
        return;
    }
    auto nth = f.failNth.find(line);
    // The count runs down with each matching line: 3 lets two through and refuses the third.
    if (nth != f.failNth.end() && --nth->second.first == 0) {
        SimLog("fault: " + line + " refused this once");
        ReplyAck(nth->second.second);
        f.failNth.erase(nth);
        ReplyFlush();
        return;
    }
    auto it = gCommands.find(line);
    if (it != gCommands.end()) {
        it->second(line);
    } else if (line.empty() || SimIsNumber(line)) {
        ReplyAck(0);  // the wake-up line, and a rate confirmed at its new speed
    } else {
        ReplyAck(1);  // not understood
    }
    ReplyFlush();
}

// Repeatable filler: seed 3 gives 3, 10, 17 and so on, repeating after 256 bytes.
Bytes Pattern(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t((i * 7 + seed) & 0xFF);
    return b;
}

// With packetLen at 0, a first "0" request advances by nothing and so fetches the first packet.
void StartPackets(const Bytes& data) {
    gSim.packetMode = true;
    gSim.packetData = data;
    gSim.packetAt = 0;
    gSim.packetLen = 0;
}

}  // namespace

// Registering a name again replaces its earlier handler.
void ProtoRegister(const std::string& name, SimHandler handler) {
    gCommands[name] = std::move(handler);
}

SimHandler ProtoHandler(const std::string& name) {
    auto it = gCommands.find(name);
    return it == gCommands.end() ? SimHandler() : it->second;
}

// Drops half-received input and unfinished exchanges; settings, faults and the command table stay.
void ProtoReset() {
    gLine.clear();
    gReply.clear();
    gSim.pendingArg = nullptr;
    gSim.rawInput = nullptr;
    gSim.packetMode = false;
}

void ProtoInput(const Bytes& bytes, int32_t speed) {
    if (bytes.empty()) return;
    if (speed != gLastRate) {
        gSim.ratesSeen.push_back(speed);
        gLastRate = speed;
    }
    SimLog("rx@" + std::to_string(speed) + (speed == gSim.cfg.baud ? " " : " (garbage) ") + SimEscape(bytes));
    if (speed == gSim.cfg.baud && gSim.rxAll.size() < (1u << 20))
        gSim.rxAll.insert(gSim.rxAll.end(), bytes.begin(), bytes.end());
    for (uint8_t b : bytes) {
        if (gSim.rawInput) {
            // True means the raw input is complete. Bytes left in the same chunk then go back to
            // line gathering.
            if (gSim.rawInput(b)) {
                gSim.rawInput = nullptr;
                ReplyFlush();
            }
            continue;
        }
        if (b == 13) {
            std::string line(gLine.begin(), gLine.end());
            gLine.clear();
            LineComplete(line);
        } else if (gLine.size() < 100000) {
            // Past 100000 bytes the rest of a line is dropped until its CR, which bounds memory.
            gLine.push_back(b);
        }
    }
}

// The digit must be 0 to 9, as it becomes a single character.
void ReplyAck(int digit) {
    gReply.push_back(uint8_t('0' + digit));
    gReply.push_back(13);
}

void ReplyLine(const std::string& text) {
    gReply.insert(gReply.end(), text.begin(), text.end());
    gReply.push_back(13);
}

void ReplyRaw(const Bytes& bytes) {
    gReply.insert(gReply.end(), bytes.begin(), bytes.end());
}

static uint8_t Sum(const Bytes& data) {
    unsigned s = 0;
    for (uint8_t b : data) s += b;
    return uint8_t(s & 0xFF);
}

// The first byte holds a 7-bit id with the top bit marking the last node. The length is two bytes,
// high first, so 1000 is sent as 3, 232 and data must stay within 65535 bytes. The checksum covers
// the data alone, not the head.
Bytes MakeNode(int id, bool last, const Bytes& data) {
    Bytes r;
    r.push_back(uint8_t((id & 0x7F) | (last ? 0x80 : 0)));
    r.push_back(uint8_t(data.size() >> 8));
    r.push_back(uint8_t(data.size() & 0xFF));
    r.insert(r.end(), data.begin(), data.end());
    r.push_back(Sum(data));
    return r;
}

Bytes MakeBlock(uint8_t flag, const Bytes& data) {
    Bytes r = {'#', '0', flag, uint8_t(data.size() >> 8), uint8_t(data.size() & 0xFF)};
    r.insert(r.end(), data.begin(), data.end());
    r.push_back(Sum(data));
    return r;
}

std::string IdentityText() {
    const SimConfig& c = gSim.cfg;
    if (!c.idOverride.empty()) return c.idOverride;
    return c.maker + " " + c.family + "," + c.model + "," + c.serial + "," + c.firmware + "," + c.options;
}

void CommandsInit() {
    ProtoRegister("ID", [](const std::string&) {
        ReplyAck(0);
        if (gSim.faults.endlessLine) {
            gSim.faults.endlessLine = false;
            // No CR follows these 512 KiB, so the reader finds no end of line.
            ReplyRaw(Bytes(512 << 10, 'A'));
            return;
        }
        ReplyLine(IdentityText());
    });
    ProtoRegister("IS", [](const std::string&) {
        ReplyAck(0);
        ReplyLine(std::to_string(gSim.cfg.status));
    });
    ProtoRegister("PC", [](const std::string&) {
        ReplyAck(0);
        gSim.pendingArg = [](const std::string& arg) {
            static const int32_t kRates[] = {9600, 19200, 38400, 57600, 115200};
            if (!SimIsNumber(arg)) {
                ReplyAck(1);
                return;
            }
            // Eight characters or more are not converted, which keeps atoi in range; the 0 matches
            // no rate and is answered 2.
            const int32_t rate = arg.size() < 8 ? atoi(arg.c_str()) : 0;
            bool ok = false;
            for (int32_t r : kRates) ok = ok || r == rate;
            ReplyAck(ok ? 0 : 2);
            // The new rate is left in pendingBaud and cfg.baud is untouched here. With noSwitch
            // the program still gets its 0, but no change is requested.
            if (ok && !gSim.faults.noSwitch) gSim.pendingBaud = rate;
        };
    });
    ProtoRegister("WT", [](const std::string&) {
        ReplyAck(0);
        gSim.pendingArg = [](const std::string& arg) {
            const int lo[3] = {0, 0, 0}, hi[3] = {23, 59, 59};
            const int ack = TripleAck(arg, 2, lo, hi);
            if (ack == 0) gSim.clockTime = arg;
            ReplyAck(ack);
        };
    });
    ProtoRegister("WD", [](const std::string&) {
        ReplyAck(0);
        gSim.pendingArg = [](const std::string& arg) {
            const int lo[3] = {1980, 1, 1}, hi[3] = {2099, 12, 31};
            const int ack = TripleAck(arg, 4, lo, hi);
            if (ack == 0) gSim.clockDate = arg;
            ReplyAck(ack);
        };
    });
    ProtoRegister("GR", [](const std::string&) {
        ReplyAck(0);
        gSim.pendingArg = [](const std::string& arg) {
            if (!SimIsNumber(arg)) {
                ReplyAck(1);
                return;
            }
            const bool ok = arg.size() < 7;
            if (ok) {
                gSim.remote = true;
                gSim.remoteSecs = atoi(arg.c_str());
            }
            ReplyAck(ok ? 0 : 2);
        };
    });
    ProtoRegister("GL", [](const std::string&) {
        gSim.remote = false;
        ReplyAck(0);
    });
    // Settings of the current sweep as a data object.
    ProtoRegister("QS", [](const std::string&) {
        ReplyAck(0);
        Bytes obj = {'#', '0'};
        const size_t total = size_t(std::max(gSim.cfg.objectSize, 0));
        const bool endless = gSim.faults.endlessObject > 0;
        if (endless) --gSim.faults.endlessObject;
        // The endless fault skips the real settings object and falls through to the generated
        // nodes.
        if (!endless && SimSettingsObject(obj)) {
            ReplyRaw(obj);
            return;
        }
        size_t done = 0;
        int id = 10, record = 0;
        // Endless: a little more than any program should take for one object.
        const size_t target = endless ? (size_t(4) << 20) + (200u << 10) : total;
        // The body runs at least once, so a size of 0 still gives one empty node marked last. A
        // size of 2500 gives nodes of 1000, 1000 and 500 bytes.
        do {
            size_t n = std::min<size_t>(target - done, 1000);
            bool last = !endless && done + n >= total;
            Bytes node = MakeNode(id, last, Pattern(n, uint8_t(id)));
            // badNode is a position counted from 1, not a node id.
            if (++record == gSim.faults.badNode) {
                node.back() ^= 0xFF;
                gSim.faults.badNode = 0;
                SimLog("fault: bad checksum in node " + std::to_string(record));
            }
            obj.insert(obj.end(), node.begin(), node.end());
            done += n;
            // Ids run from 10 to 126 and then start again at 10, staying within the 7 bits
            // MakeNode keeps.
            id = id >= 126 ? 10 : id + 1;
        } while (done < target);
        ReplyRaw(obj);
    });
    // The screen picture as a packet series.
    ProtoRegister("QP", [](const std::string&) {
        ReplyAck(0);
        StartPackets(Pattern(size_t(std::max(gSim.cfg.screenSize, 0)), 3));
    });
    ProtoRegister("#packet", [](const std::string& cmd) {
        if (cmd == "2") {
            gSim.packetMode = false;
            ReplyAck(0);
            return;
        }
        if (cmd == "0") {
            // "0" moves past the packet last sent, while "1" leaves the position alone and so gets
            // the same bytes again.
            gSim.packetAt += gSim.packetLen;
            gSim.packetLen = 0;
        }
        const size_t at = gSim.packetAt;
        // At the end of the data this gives 0, and the block goes out empty and marked last. A
        // packet size below 1 counts as 1, so the series still advances.
        const size_t n = std::min(gSim.packetData.size() - std::min(at, gSim.packetData.size()),
                                  size_t(std::max(gSim.cfg.packetSize, 1)));
        gSim.packetLen = n;
        const bool last = at + n >= gSim.packetData.size();
        Bytes block = MakeBlock(uint8_t(0x05 | (last ? 0x80 : 0)),
                                Bytes(gSim.packetData.begin() + long(at), gSim.packetData.begin() + long(at + n)));
        // Each spoiled packet uses up one count, so with a count of 1 a repeat by "1" arrives with
        // a good checksum.
        if (gSim.faults.badPackets > 0) {
            --gSim.faults.badPackets;
            block.back() ^= 0xFF;
            SimLog("fault: bad checksum in packet at " + std::to_string(at));
        }
        ReplyAck(0);
        ReplyRaw(block);
        ReplyRaw(Bytes{13});
    });
}
