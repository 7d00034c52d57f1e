// The measurement transfers of the simulated instrument. "QS" ends its data
// object with CR; "QP" sends the settings object, CR, the picture's length in
// decimal, "," and the picture through the packet handshake (PNG unless
// another form is chosen; "plain" is the bare packet series of the link
// tests); "QW"
// takes 'a' or 'r' and answers one trace block of kind 10 marked last and CR.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "simcmds.h"

extern int gSimResultsVersion;
extern int gSimTraceIncomplete;
extern int gSimTraceWalk;
extern int gSimMarkerVersion;

namespace {

int gScreenLie = 0;          // added to the announced picture length
int gTraceFlag = -1;         // flag byte of the next trace block (-1: the instrument's own)
bool gTraceExtra = false;    // one byte after the next trace's CR
bool gSetupExtra = false;    // one byte after the next settings object's CR
bool gScreenNoComma = false; // the next length field never ends
// "QW" arguments answered with an error digit instead of a trace, and how
// many times more (-1 always).
std::map<std::string, std::pair<int, int>> gTraceRefuse;

Bytes PlainSettings() {
    Bytes obj;
    if (SimSettingsObject(obj)) return obj;
    // Centre frequency, span and reference level of the plain analyzer.
    Bytes f = {0x41, 0xD6, 0x5A, 0x0B, 0xC0, 0, 0, 0};
    obj = {'#', '0'};
    Bytes node = MakeNode(10, true, f);
    obj.insert(obj.end(), node.begin(), node.end());
    return obj;
}

}  // namespace

void SimCmdsInit() {
    SimFilesInit();
    SimDatasetsInit();
    SimHandler plainQs = ProtoHandler("QS");
    ProtoRegister("QS", [plainQs](const std::string& cmd) {
        plainQs(cmd);
        ReplyRaw(Bytes{13});
        if (gSetupExtra) {
            gSetupExtra = false;
            ReplyRaw(Bytes{'x'});
        }
    });
    SimHandler plainQp = ProtoHandler("QP");
    ProtoRegister("QP", [plainQp](const std::string& cmd) {
        if (gSimScreen.empty()) {
            plainQp(cmd);
            return;
        }
        const Bytes image = gSimScreen == "png" ? SimScreenPng() : SimScreenRle();
        ReplyAck(0);
        Bytes settings = PlainSettings();
        if (gSim.faults.badNode > 0) {
            gSim.faults.badNode = 0;
            settings.back() ^= 0xFF;  // the last node's checksum
        }
        ReplyRaw(settings);
        ReplyRaw(Bytes{13});
        if (gScreenNoComma) {
            gScreenNoComma = false;
            ReplyRaw(Bytes(40, '7'));
            return;
        }
        const std::string len = std::to_string(int(image.size()) + gScreenLie) + ",";
        ReplyRaw(Bytes(len.begin(), len.end()));
        gSim.packetMode = true;
        gSim.packetData = image;
        gSim.packetAt = 0;
        gSim.packetLen = 0;
    });
    ProtoRegister("QW", [](const std::string&) {
        ReplyAck(0);
        gSim.pendingArg = [](const std::string& arg) {
            if (!SimIsQuotedName(arg)) {
                ReplyAck(1);
                return;
            }
            if (arg != "'a'" && arg != "'r'") {
                ReplyAck(2);  // no such trace
                return;
            }
            auto refused = gTraceRefuse.find(arg.substr(1, 1));  // keyed by the bare letter
            if (refused != gTraceRefuse.end()) {
                ReplyAck(refused->second.first);
                if (refused->second.second > 0 && --refused->second.second == 0) gTraceRefuse.erase(refused);
                return;
            }
            ReplyAck(0);
            const Bytes data = SimTraceData(arg == "'r'");
            // Kind 10, last; bit 6 when the data begin with a version byte.
            const uint8_t flag = uint8_t(gTraceFlag >= 0 ? gTraceFlag : SimFirmwareSendsTraceVersion() ? 0xCA : 0x8A);
            gTraceFlag = -1;
            ReplyRaw(MakeBlock(flag, data));
            ReplyRaw(Bytes{13});
            if (gTraceExtra) {
                gTraceExtra = false;
                ReplyRaw(Bytes{'x'});
            }
        };
    });
}

bool SimCmdsControl(const std::string& cmd, const std::string& rest, std::string& answer) {
    const int n = std::atoi(rest.c_str());
    answer = "ok";
    if (cmd == "screen") {
        // screen png | rle | plain
        if (rest != "png" && rest != "rle" && rest != "plain") {
            answer = "error screen png, rle or plain";
            return true;
        }
        gSimScreen = rest == "plain" ? "" : rest;
        return true;
    }
    if (cmd == "screen-lie") { gScreenLie = n; return true; }
    if (cmd == "screen-no-comma") { gScreenNoComma = true; return true; }
    if (cmd == "trace-flag") { gTraceFlag = int(std::strtol(rest.c_str(), nullptr, 16)); return true; }
    if (cmd == "trace-version") { gSimTraceVersion = rest.empty() ? -1 : n; return true; }
    if (cmd == "trace-incomplete") { gSimTraceIncomplete = n; return true; }
    if (cmd == "trace-walk") { gSimTraceWalk = n; return true; }
    if (cmd == "marker-version") {
        if (n != 1 && n != 3 && n != 6) {
            answer = "error marker-version 1, 3 or 6";
            return true;
        }
        gSimMarkerVersion = n;
        return true;
    }
    if (cmd == "results-version") { gSimResultsVersion = rest.empty() ? -1 : n; return true; }
    if (cmd == "trace-refuse") {
        // trace-refuse a|r DIGIT [TIMES]
        char which[8] = {};
        int digit = 0, times = -1;
        if (std::sscanf(rest.c_str(), "%7s %d %d", which, &digit, &times) < 2) {
            answer = "error trace-refuse a|r DIGIT [TIMES]";
            return true;
        }
        gTraceRefuse[which] = {digit, times};
        return true;
    }
    if (cmd == "trace-extra") { gTraceExtra = true; return true; }
    if (cmd == "setup-extra") { gSetupExtra = true; return true; }
    return SimFilesControl(cmd, rest, answer) || SimDatasetsControl(cmd, rest, answer);
}
