// pvxsim: a simulated analyzer of the PVX family behind a pseudo-terminal.
// It speaks the instrument's side of the serial protocol from its wire
// description: command lines ending in CR, one-digit acknowledges, answer
// lines, checksummed data objects and blocks, the packet handshake, the rate
// change, identity, status, clock and remote commands. It follows the line
// speed the program sets on the terminal: bytes exchanged at another speed
// than its own arrive as garbage on either side.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// ---- configuration and state --------------------------------------------------
struct SimConfig {
    int32_t baud = 19200;               // the instrument's own line speed
    std::string maker = "Tessarin";
    std::string family = "PVX";
    std::string model = "13";
    std::string serial = "123456";
    std::string firmware = "v3.03";     // letter and version
    std::string options = "TrackingGenerator";
    std::string idOverride;             // whole identity text when set
    int32_t status = 8192;              // status word; bit 13 = ready
    bool pace = false;                  // output at the line rate (10 bits a byte)
    bool paceExact = false;             // and no byte ahead of it, input paced too
    int32_t objectSize = 600;           // data bytes of the settings object
    int32_t screenSize = 3000;          // data bytes of the screen picture
    int32_t packetSize = 1024;          // data bytes per packet
    std::string linkPath;
    std::string controlPath;
    std::string logPath;
};

// Faults waiting to be applied; counts fall as they are used.
struct SimFaults {
    int badNode = 0;         // record number (1-based) of the next object sent with a wrong checksum
    int badPackets = 0;      // next packets sent with a wrong checksum
    int dropBytes = 0;       // bytes cut from the middle of the next reply
    int extraBytes = 0;      // garbage bytes in front of the next reply
    int silent = 0;          // next command lines not answered at all
    bool mute = false;       // no command answered until unmuted
    int truncate = -1;       // next reply cut to this many bytes (-1 off)
    std::map<std::string, std::pair<int, int>> refuse;  // command -> digit, times (-1 always)
    int splitBytes = 0;      // replies written in pieces of this size (0 whole)
    int splitDelayMs = 0;    // pause between pieces
    bool endlessLine = false;    // next answer line never ends
    int endlessObject = 0;       // data objects to come that never mark a last node
    int delayMs = 0;         // pause before every reply
    std::map<std::string, int> ignore;  // command line -> times left not answered (-1 always)
    std::map<std::string, std::pair<int, int>> failNth;  // command -> lines until the failing one, digit
    bool noSwitch = false;   // a rate change is acknowledged but not made
};

struct SimState {
    SimConfig cfg;
    SimFaults faults;
    bool remote = false;
    int32_t remoteSecs = 0;
    std::string clockTime = "";  // last time set, "hh,mm,ss"
    std::string clockDate = "";  // last date set, "yyyy,mm,dd"
    std::vector<int32_t> ratesSeen;  // line speeds at which commands arrived, in order
    int commands = 0;            // command lines answered
    Bytes rxAll;                 // every byte received at the right speed (the first MiB)
    Bytes txAll;                 // every byte queued for sending (the first MiB)
    // Multi-line commands: the handler waiting for the argument line.
    std::function<void(const std::string& arg)> pendingArg;
    // A binary upload taken byte by byte (CR may occur inside it): true once
    // the handler has its whole upload and has answered.
    std::function<bool(uint8_t byte)> rawInput;
    // Packet series in progress.
    bool packetMode = false;
    Bytes packetData;
    size_t packetAt = 0;         // offset of the packet last sent
    size_t packetLen = 0;
    int32_t pendingBaud = 0;     // rate to switch to once the reply has gone
};

extern SimState gSim;

// ---- line (pty) --------------------------------------------------------------------
bool LineOpen();                 // new pseudo-terminal, link made
void LineClose();                // hang-up: the master side goes away
bool LineIsOpen();
int LineMasterFd();
int32_t LineSpeed();             // the speed the program set on the terminal
void LineSend(const Bytes& bytes);   // queued, written as the line allows
// No output for the next ms milliseconds (reply delays).
void LineHoldFor(int ms);
bool LineOutputPending();
// Output waits for room in the terminal (not for its pacing).
bool LineBlocked();
// Writes what may go now; returns the microseconds until more may go (-1
// nothing queued).
int64_t LineFlush();
// Reads what arrived; bytes at a speed other than the instrument's become
// garbage. Paced exactly, out holds only what the line has carried so far
// and the rest is held. Returns false on hang-up of the other side (nobody
// has it open is not a hang-up: the simulator keeps its own slave open).
bool LineReceive(Bytes& out, int32_t& speedSeen);
// Held input: microseconds until more of it is carried (-1 none held), and
// what has been carried by now.
int64_t LineInputWait();
void LineTakeInput(Bytes& out, int32_t& speedSeen);
void LineDropQueued();

// ---- protocol ----------------------------------------------------------------------
void ProtoInput(const Bytes& bytes, int32_t speed);
void ProtoReset();
// A command handler: gets the command text, answers through the Reply
// functions below.
using SimHandler = std::function<void(const std::string& cmd)>;
void ProtoRegister(const std::string& name, SimHandler handler);
// The handler registered under name (empty when none), for a command that
// builds on it.
SimHandler ProtoHandler(const std::string& name);
void ReplyAck(int digit);
void ReplyLine(const std::string& text);   // text and CR
void ReplyRaw(const Bytes& bytes);
Bytes MakeNode(int id, bool last, const Bytes& data);
Bytes MakeBlock(uint8_t flag, const Bytes& data);
std::string IdentityText();
void CommandsInit();
// Settings objects of realistic instrument states (fixtures_settings.cpp):
// gSimSettings names the state ("" sends the plain pattern object).
extern std::string gSimSettings;
bool SimSettingsKnown(const std::string& name);
// Every settings state by name, the marker states last.
std::vector<std::string> SimSettingsNames();
// The state whose trace and result fixtures the current state uses (states
// that differ from another only in their settings share its fixtures).
std::string SimFixtureState();
bool SimSettingsObject(Bytes& obj);
// The object of a named state as an instrument of that firmware version and
// model would hold it (a stored dataset: its format version and its
// header's model), without the faults of the live answers.
bool SimSettingsObjectAt(const std::string& name, double version, const std::string& model, Bytes& obj);
// The reference unit (node 21) the named state shows its levels in.
uint8_t SimSettingsRefUnit(const std::string& name);
// One settings node of a fixture state, sent when the firmware version lies
// in [from, below) (television nodes only by the television model).
struct SimNodeLine {
    int id;
    double from, below;
    bool tvOnly;
    const char* fields;
};
// Marker states (fixtures_markers.cpp): their node changes against the
// analyzer (nullptr for a name that is none), the state whose trace block
// they send, and the level counts of their own curve at a point (false:
// the base state's curve).
std::vector<std::string> SimMarkerStateNames();
const std::vector<SimNodeLine>* SimMarkerStateChanges(const std::string& name);
std::string SimMarkerTraceBase(const std::string& name);
bool SimMarkerLevel(const std::string& name, int point, int32_t& counts);
// Registers "QM": the results of the settings state (fixtures_results.cpp).
void SimResultsInit();

// ---- argument lines ------------------------------------------------------------------
// The forms an argument line takes: a name in single quotes, a decimal number
// without sign or blanks, numbers with leading zeros joined by ",". A line
// not of the form its command takes is refused with 1, as any line the
// instrument cannot read; one of the right form that names nothing it has,
// or a value it does not take, with 2.
bool SimIsNumber(const std::string& text);
// 'name': quoted on both ends, no quote inside (the empty name '' too).
bool SimIsQuotedName(const std::string& field);

// ---- log and control ---------------------------------------------------------------
void SimLog(const std::string& text);
std::string SimEscape(const Bytes& bytes, size_t max = 80);
// Handles one control line; returns the answer line (without newline).
std::string ControlCommand(const std::string& line);
int64_t SimNowMs();
