// Serial port driver on termios. The port is raw 8N1, never blocks, and is
// held exclusively; received and outgoing bytes wait in the record's element
// arrays, always from their start. Line errors collect in an error word per
// port that GenComTrigger turns into the record's event code; nothing here
// waits or times out, that is the program's business.
#include <errno.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <string>
#include <unordered_map>

#include "com_path.h"
#include "elems_table.h"

namespace {

// Bits of a port's error word.
enum : uint32_t {
    kComErrBreak = 1,     // break on the line, or the other side hung up
    kComErrFrame = 2,
    kComErrOverrun = 4,
    kComErrRxOver = 8,    // the driver's input queue overflowed
    kComErrParity = 16,
    kComErrTxFull = 32,
    kComErrIo = 64,       // I/O error or a setting the device refused
};

struct ComState {
    uint32_t Errors;
    bool HaveCounts;                 // the device keeps line error counters
    serial_icounter_struct Counts;   // counters at the last look
};

// The ports this driver opened, by descriptor. A record whose handle is not
// in here is treated as closed, so a stale or scribbled handle field never
// reaches another file.
std::unordered_map<int32_t, ComState> gComPorts;

ComState* ComStateOf(const ComPortRec* port) {
    if (!port || port->IsOpen != -1) return nullptr;
    auto it = gComPorts.find(port->PortHandle);
    return it == gComPorts.end() ? nullptr : &it->second;
}

// The usable size of a driver buffer: the record's capacity, but never more
// than the block really holds.
int32_t ComUsable(GenElems buf, int16_t capacity) {
    GenBlock* b = GenBlockFind(buf);
    if (!b || capacity <= 0) return 0;
    return std::min<int32_t>(capacity, int32_t(std::min<uint32_t>(b->Size, INT16_MAX)));
}

// The open record after its counts were brought into their buffers' bounds;
// null when the record is not open.
ComState* ComCheck(ComPortRec* port) {
    ComState* st = ComStateOf(port);
    if (!st) return nullptr;
    port->RxHeld = int16_t(std::clamp<int32_t>(port->RxHeld, 0, ComUsable(port->RxBuf, port->RxCapacity)));
    port->TxPending = int16_t(std::clamp<int32_t>(port->TxPending, 0, ComUsable(port->TxBuf, port->TxCapacity)));
    return st;
}

speed_t ComSpeed(int32_t baud) {
    static const struct { int32_t rate; speed_t code; } kRates[] = {
        {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200},
        {300, B300}, {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400},
        {4800, B4800}, {9600, B9600}, {19200, B19200}, {38400, B38400},
        {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800},
        {500000, B500000}, {576000, B576000}, {921600, B921600}, {1000000, B1000000}};
    for (const auto& r : kRates)
        if (r.rate == baud) return r.code;
    return B0;
}

// The record's speed and flow control into t; false for a speed the line
// cannot take.
bool ComApplyRecord(const ComPortRec* port, termios* t) {
    speed_t speed = ComSpeed(port->BaudRate);
    if (speed == B0 || cfsetispeed(t, speed) != 0 || cfsetospeed(t, speed) != 0) return false;
    if (port->FlowControl == 1)
        t->c_iflag |= IXON;
    else if (port->FlowControl == 0)
        t->c_iflag &= ~tcflag_t(IXON);
    return true;
}

// Raw 8N1, no modem-line or hardware flow control, XON/XOFF only as the
// record asks and only on output; reads return at once with what is there.
bool ComConfigure(int fd, const ComPortRec* port) {
    termios t;
    if (tcgetattr(fd, &t) != 0) return false;
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXOFF |
                           INPCK | IGNPAR | IUCLC);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_cc[VSTART] = 17;  // DC1
    t.c_cc[VSTOP] = 19;   // DC3
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (!ComApplyRecord(port, &t)) return false;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

void ComRelease(int fd) {
    ioctl(fd, TIOCNXCL);
    flock(fd, LOCK_UN);
    close(fd);
}

// Reads what the system holds into the receive buffer behind the held bytes:
// the number read, 0 when nothing came or the buffer is full, -1 on failure.
int ComReadPending(ComPortRec* port, ComState* st) {
    int32_t room = ComUsable(port->RxBuf, port->RxCapacity) - port->RxHeld;
    if (room <= 0) return 0;
    uint8_t* buf = static_cast<uint8_t*>(GenElemsLock(&port->RxBuf));
    if (!buf) return -1;
    ssize_t n;
    do n = read(port->PortHandle, buf + port->RxHeld, size_t(room));
    while (n < 0 && errno == EINTR);
    GenElemsUnlock(&port->RxBuf);
    if (n > 0) {
        port->RxHeld = int16_t(port->RxHeld + n);
        return int(n);
    }
    if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    st->Errors |= errno == EIO ? kComErrBreak : kComErrIo;
    return -1;
}

void ComDrain(ComPortRec* port, ComState* st) {
    while (ComReadPending(port, st) > 0) {
    }
}

// One write of the pending bytes; the rest moves to the front. A failed write
// keeps everything for the next one.
void ComWritePending(ComPortRec* port, ComState* st) {
    if (port->TxPending <= 0) return;
    uint8_t* buf = static_cast<uint8_t*>(GenElemsLock(&port->TxBuf));
    if (!buf) return;
    ssize_t n;
    do n = write(port->PortHandle, buf, size_t(port->TxPending));
    while (n < 0 && errno == EINTR);
    if (n > 0) {
        memmove(buf, buf + n, size_t(port->TxPending - n));
        port->TxPending = int16_t(port->TxPending - n);
    } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        st->Errors |= kComErrIo;
    }
    GenElemsUnlock(&port->TxBuf);
}

// Line error counters that grew since the last look, as error bits.
uint32_t ComCounterErrors(int fd, ComState* st) {
    if (!st->HaveCounts) return 0;
    serial_icounter_struct now;
    if (ioctl(fd, TIOCGICOUNT, &now) != 0) return 0;
    uint32_t bits = 0;
    if (now.brk != st->Counts.brk) bits |= kComErrBreak;
    if (now.frame != st->Counts.frame) bits |= kComErrFrame;
    if (now.overrun != st->Counts.overrun) bits |= kComErrOverrun;
    if (now.buf_overrun != st->Counts.buf_overrun) bits |= kComErrRxOver;
    if (now.parity != st->Counts.parity) bits |= kComErrParity;
    st->Counts = now;
    return bits;
}

}  // namespace

namespace {

// True when path is a terminal device that is there; a legacy port name
// without a UART behind it (type 0) is not.
bool ComDevicePresent(const std::string& path) {
    struct stat sb;
    if (stat(path.c_str(), &sb) != 0 || !S_ISCHR(sb.st_mode)) return false;
    if (path.compare(0, 9, "/dev/ttyS") == 0) {
        std::string type = "/sys/class/tty/" + path.substr(5) + "/type";
        if (FILE* f = fopen(type.c_str(), "r")) {
            int t = -1;
            bool unknown = fscanf(f, "%d", &t) == 1 && t == 0;
            fclose(f);
            if (unknown) return false;
        }
    }
    return true;
}

}  // namespace

int16_t GenComExists(int16_t portNo) {
    try {
        std::string path;
        return GenComDevicePath(portNo, &path) && ComDevicePresent(path) ? -1 : 0;
    } catch (...) {
        return 0;
    }
}

int16_t GenComDevice(int16_t portNo, char* path, int32_t pathSize) {
    if (path && pathSize > 0) path[0] = 0;
    try {
        std::string dev;
        if (!GenComDevicePath(portNo, &dev)) return 0;
        if (path && pathSize > 0) snprintf(path, size_t(pathSize), "%s", dev.c_str());
        if (!ComDevicePresent(dev)) return 0;
        // Asked without opening: opening a terminal can change its modem lines.
        return access(dev.c_str(), R_OK | W_OK) != 0 && errno == EACCES ? 2 : 1;
    } catch (...) {
        return 0;
    }
}

void GenComOpen(ComPortRec* port) {
    if (!port) return;
    if (port->IsOpen == -1) GenComClose(port);
    port->PortHandle = -1;
    std::string path;
    try {
        if (!GenComDevicePath(port->PortNo, &path)) return;
    } catch (...) {
        return;
    }
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    // Exclusive: the kernel refuses further opens by others, and the lock
    // refuses every other user of this driver (the kernel's refusal does not
    // bind a privileged process).
    if (!isatty(fd) || ioctl(fd, TIOCEXCL) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return;
    }
    if (!ComConfigure(fd, port) || port->RxCapacity <= 0 || port->TxCapacity <= 0) {
        ComRelease(fd);
        return;
    }
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &lines);  // a pseudo-terminal has no modem lines
    port->RxBuf = 0;
    port->TxBuf = 0;
    if (GenElemsAlloc(&port->RxBuf, port->RxCapacity, 1, 0) != 0) {
        ComRelease(fd);
        return;
    }
    if (GenElemsAlloc(&port->TxBuf, port->TxCapacity, 1, 0) != 0) {
        GenElemsFree(&port->RxBuf);
        ComRelease(fd);
        return;
    }
    ComState st{};
    st.HaveCounts = ioctl(fd, TIOCGICOUNT, &st.Counts) == 0;
    try {
        gComPorts[fd] = st;
    } catch (...) {
        GenElemsFree(&port->RxBuf);
        GenElemsFree(&port->TxBuf);
        ComRelease(fd);
        return;
    }
    port->PortHandle = fd;
    port->RxHeld = 0;
    port->TxPending = 0;
    port->IsOpen = -1;
}

void GenComClose(ComPortRec* port) {
    if (!port || port->IsOpen != -1) return;
    port->RxHeld = 0;
    port->TxPending = 0;
    GenElemsFree(&port->RxBuf);
    GenElemsFree(&port->TxBuf);
    auto it = gComPorts.find(port->PortHandle);
    if (it != gComPorts.end()) {
        ComRelease(it->first);
        gComPorts.erase(it);
    }
    port->PortHandle = -1;
    port->IsOpen = 0;
}

void GenComSettingsSet(ComPortRec* port) {
    ComState* st = ComCheck(port);
    if (!st) return;
    int fd = port->PortHandle;
    tcflush(fd, TCIOFLUSH);
    termios t;
    if (tcgetattr(fd, &t) != 0 || !ComApplyRecord(port, &t) || tcsetattr(fd, TCSANOW, &t) != 0)
        st->Errors |= kComErrIo;
}

void GenComInput(ComPortRec* port, uint8_t* dest, int32_t destSize) {
    ComState* st = ComCheck(port);
    if (!st) return;
    ComDrain(port, st);
    int32_t n = std::min<int32_t>(port->RxHeld, std::max<int32_t>(port->RxWanted, 0));
    n = std::min(n, dest ? std::max(destSize, 0) : 0);
    if (n == 0) return;
    uint8_t* buf = static_cast<uint8_t*>(GenElemsLock(&port->RxBuf));
    if (!buf) return;
    memcpy(dest, buf, size_t(n));
    memmove(buf, buf + n, size_t(port->RxHeld - n));
    port->RxHeld = int16_t(port->RxHeld - n);
    GenElemsUnlock(&port->RxBuf);
}

int16_t GenComInBufferCount(ComPortRec* port) {
    ComState* st = ComCheck(port);
    if (!st) return 0;
    ComDrain(port, st);
    return port->RxHeld;
}

void GenComInFlush(ComPortRec* port) {
    ComState* st = ComCheck(port);
    if (!st) return;
    ComDrain(port, st);
    port->RxHeld = 0;
}

void GenComOutput(ComPortRec* port, const uint8_t* src, int16_t count) {
    ComState* st = ComCheck(port);
    if (!st || count < 0 || (count > 0 && !src)) return;
    if (port->TxPending > 0) ComWritePending(port, st);
    if (int32_t(port->TxPending) + count > ComUsable(port->TxBuf, port->TxCapacity)) {
        port->EventCode = GEN_COM_EV_TXFULL;
        return;
    }
    if (count > 0) {
        uint8_t* buf = static_cast<uint8_t*>(GenElemsLock(&port->TxBuf));
        if (!buf) return;
        memcpy(buf + port->TxPending, src, size_t(count));
        port->TxPending = int16_t(port->TxPending + count);
        GenElemsUnlock(&port->TxBuf);
    }
    ComWritePending(port, st);
}

int16_t GenComOutBufferCount(const ComPortRec* port) {
    return port ? port->TxPending : 0;
}

void GenComOutFlush(ComPortRec* port) {
    if (!ComCheck(port)) return;
    tcflush(port->PortHandle, TCOFLUSH);
    port->TxPending = 0;
}

void GenComTrigger(ComPortRec* port) {
    ComState* st = ComCheck(port);
    if (!st) return;
    int fd = port->PortHandle;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) < 0) return;
    uint32_t bits = st->Errors | ComCounterErrors(fd, st);
    st->Errors = 0;
    // The other side hanging up (an adapter unplugged, the peer of a
    // pseudo-terminal gone) is the same news as a break: nobody is there.
    if (p.revents & POLLHUP) bits |= kComErrBreak;
    else if (p.revents & (POLLERR | POLLNVAL)) bits |= kComErrIo;
    static const struct { uint32_t bit; int16_t code; } kEvents[] = {
        {kComErrBreak, GEN_COM_EV_BREAK},   {kComErrFrame, GEN_COM_EV_FRAME},
        {kComErrOverrun, GEN_COM_EV_OVERRUN}, {kComErrRxOver, GEN_COM_EV_RXOVER},
        {kComErrParity, GEN_COM_EV_PARITY}, {kComErrTxFull, GEN_COM_EV_TXFULL},
        {kComErrIo, GEN_COM_EV_IOERROR}};
    for (const auto& e : kEvents)
        if (bits & e.bit) {
            port->EventCode = e.code;
            return;
        }
}
