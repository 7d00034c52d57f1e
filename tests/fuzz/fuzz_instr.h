// A scripted instrument for the fuzz targets of the link: the program's
// serial port driver is replaced (through the library binding's export hook)
// by a port whose other end answers every command line the program sends
// (the bytes up to a CR) with the next answer of a script taken from the
// input. Time passes at once: an instrument that has nothing more to say
// times out the first time the program waits for it, and every millisecond
// wait of the link ends at the next pass of the message loop. So a run
// depends on its input alone, never on the speed of the machine.
//
// Script form: answers one after the other, each a 16-bit big-endian length
// and that many bytes (cut to what is left of the input). The answer to a
// line is queued when its CR arrives; a command line's acknowledge, answer
// line, data object or blocks are all one answer. Whatever the program has
// not read when it sends its next line is thrown away by the program itself.
#pragma once

#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_app.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "orvgen.h"
#include "platform/dynlib.h"

namespace fuzz_instr {

struct Peer {
    std::vector<std::string> answers;
    size_t next = 0;
    std::string rx;                  // bytes on their way to the program
    std::string line;                // the line being received
    std::vector<std::string> lines;  // the lines received, without their CR
    int emptyCounts = 0;             // counts of nothing waiting, in a row
};

inline Peer& P() {
    static Peer p;
    return p;
}

// The longest line kept in the log (longer ones are cut; uploads are long).
constexpr size_t kLineKept = 4096;
// Counts the program may take at once (the driver's receive capacity).
constexpr int32_t kRxChunk = 12288;

inline int16_t Exists(int16_t portNo) { return portNo == 1 ? 1 : 0; }
inline void Open(ComPortRec* port) {
    port->IsOpen = -1;
    port->PortHandle = -1;
    port->RxHeld = port->TxPending = 0;
    port->EventCode = 0;
}
inline void Close(ComPortRec* port) { port->IsOpen = 0; }
inline void SettingsSet(ComPortRec*) {}
inline int16_t InBufferCount(ComPortRec* port) {
    Peer& p = P();
    if (!port || port->IsOpen != -1) return 0;
    if (p.rx.empty()) {
        // Asked twice with nothing between: the program waits, and the
        // instrument has nothing more to send: its inactivity time runs out.
        if (++p.emptyCounts >= 2) gComTimedOut = true;
        return 0;
    }
    p.emptyCounts = 0;
    return int16_t(std::min<size_t>(p.rx.size(), kRxChunk));
}
inline void Input(ComPortRec* port, uint8_t* dest, int32_t destSize) {
    Peer& p = P();
    p.emptyCounts = 0;
    if (!port || port->IsOpen != -1 || !dest || destSize <= 0) return;
    size_t n = std::min<size_t>(p.rx.size(), size_t(destSize));
    n = std::min<size_t>(n, size_t(std::max<int16_t>(port->RxWanted, 0)));
    std::memcpy(dest, p.rx.data(), n);
    p.rx.erase(0, n);
}
inline void InFlush(ComPortRec*) { P().rx.clear(); }
inline void Output(ComPortRec* port, const uint8_t* src, int16_t count) {
    Peer& p = P();
    p.emptyCounts = 0;
    if (!port || port->IsOpen != -1 || !src) return;
    for (int16_t i = 0; i < count; ++i) {
        if (src[i] != 13) {
            if (p.line.size() < kLineKept) p.line.push_back(char(src[i]));
            continue;
        }
        p.lines.push_back(p.line);
        p.line.clear();
        if (p.next < p.answers.size()) p.rx += p.answers[p.next++];
    }
}
inline int16_t OutBufferCount(const ComPortRec*) { return 0; }
inline void OutFlush(ComPortRec*) {}
inline void Trigger(ComPortRec* port) {
    if (port) port->EventCode = 0;
}
inline int16_t Device(int16_t portNo, char* path, int32_t pathSize) {
    if (path && pathSize > 0) path[0] = 0;
    if (portNo != 1) return 0;
    if (path && pathSize > 5) std::strcpy(path, "/fuzz");
    return 1;
}

inline void* Export(LibId lib, const char* name) {
    if (lib != LibGen) return nullptr;
    struct Entry {
        const char* name;
        void* fn;
    };
    static const Entry kDriver[] = {
        {"GenComExists", reinterpret_cast<void*>(&Exists)},
        {"GenComOpen", reinterpret_cast<void*>(&Open)},
        {"GenComClose", reinterpret_cast<void*>(&Close)},
        {"GenComSettingsSet", reinterpret_cast<void*>(&SettingsSet)},
        {"GenComInput", reinterpret_cast<void*>(&Input)},
        {"GenComInBufferCount", reinterpret_cast<void*>(&InBufferCount)},
        {"GenComInFlush", reinterpret_cast<void*>(&InFlush)},
        {"GenComOutput", reinterpret_cast<void*>(&Output)},
        {"GenComOutBufferCount", reinterpret_cast<void*>(&OutBufferCount)},
        {"GenComOutFlush", reinterpret_cast<void*>(&OutFlush)},
        {"GenComTrigger", reinterpret_cast<void*>(&Trigger)},
        {"GenComDevice", reinterpret_cast<void*>(&Device)},
    };
    for (const Entry& e : kDriver)
        if (std::strcmp(e.name, name) == 0) return e.fn;
    return nullptr;
}

}  // namespace fuzz_instr

// In LLVMFuzzerInitialize: the application (dialogs closed at once), the
// scripted port in place of the driver, and the clock that passes at once.
// The run's folder.
inline std::string FuzzInstrSetup(const char* name) {
    // Before the first call of any driver function: each is looked up once.
    LibSetExportHook(&fuzz_instr::Export);
    const std::string dir = FuzzAppWithFolder(name);
    // Every pass of the message loop ends a running millisecond wait of the
    // link, as if its time had gone by.
    auto* clock = new QTimer(QCoreApplication::instance());
    clock->setInterval(0);
    QObject::connect(clock, &QTimer::timeout, [] {
        if (QTimer* t = ComTmInterval(); t && t->isActive()) t->stop();
    });
    clock->start();
    // The link's time-outs as they are without a settings file.
    gComShortTimeout = 4000;
    gComMediumTimeout = 8000;
    gComLongTimeout = 20000;
    return dir;
}

// The answers of the script that starts at data (consumed: data and size
// advance to the end).
inline std::vector<std::string> FuzzInstrScript(const uint8_t*& data, size_t& size) {
    std::vector<std::string> out;
    while (size >= 2) {
        const size_t want = size_t(data[0]) << 8 | data[1];
        data += 2;
        size -= 2;
        const size_t n = std::min(want, size);
        out.emplace_back(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
    }
    data += size;
    size = 0;
    return out;
}

// A fresh instrument with these answers; with connect, the program's side
// as after a connection: port open at 19200, the instrument identified as
// the maker's model 13 with firmware 5 and a tracking generator.
inline void FuzzInstrBegin(std::vector<std::string> answers, bool connect) {
    fuzz_instr::Peer& p = fuzz_instr::P();
    p = fuzz_instr::Peer{};
    p.answers = std::move(answers);
    gComBusy = false;
    gComError = 0;
    gComTimedOut = gComEventPending = gComAbort = false;
    if (!connect) return;
    ComInitPort(1, 19200);
    GenComOpen(&gComPort);
    // No pause to let a chunk gather: the script's bytes are all there.
    gComPort.BaudRate = 0;
    gComPortNo = 1;
    gInstrConnected = true;
    const std::string id = "Tessarin PVX,13,123456,v5.0,TrackingGenerator";
    gInstrFamily = InstrIdMaker(id);
    gInstrModelCode = InstrIdModelCode(id);
    gInstrSerial = InstrIdSerial(id);
    InstrIdOptions(id);
}

// The port closed and the program's side not connected.
inline void FuzzInstrEnd() {
    ComTimerStop();
    if (gComPort.IsOpen == -1) GenComClose(&gComPort);
    gInstrConnected = false;
    gComBusy = false;
    gComError = 0;
}

// The lines the program sent (without their CR; long ones cut).
inline const std::vector<std::string>& FuzzInstrLines() { return fuzz_instr::P().lines; }
