/*
 * Runs the GenCom serial functions against real terminal descriptors. One ComPortRec carries all
 * state: a test sets fields such as RxWanted or BaudRate, calls a function and reads RxHeld,
 * TxPending or EventCode back. The port number leads to a device through an environment variable,
 * which must be set before GenComOpen. Asking for the input count moves bytes from the system's
 * queue into the receive buffer, from where GenComInput hands them out. Output the line does not
 * take at once stays pending until later GenComOutput calls.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "orvgen.h"

namespace {

// Has to match the ORVISTA_COM200 variable that the fixture and several tests set.
constexpr int16_t kPort = 200;

// Polls about once a millisecond until done holds. The condition is tested before the clock, so it
// runs at least once, and the long default limit costs time just when a test fails. Conditions may
// have side effects, such as moving data along.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A pseudo-terminal pair: the driver opens the slave as COM200, the test
// plays the instrument on the master.
class ComPty : public ::testing::Test {
protected:
    void SetUp() override {
        // O_NOCTTY keeps the terminal from becoming the controlling one of the test process, and
        // O_NONBLOCK lets Received and the feeding loops return when the line is empty or full.
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        slave = ptsname(master);
        setenv("ORVISTA_COM200", slave.c_str(), 1);
        // keep the slave side alive while the driver has it closed
        keeper = open(slave.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(keeper, 0);
        port = Record();
    }
    void TearDown() override {
        // Runs after a failed check too. Closing a record that is not open does nothing, and
        // descriptors still at -1 are skipped.
        GenComClose(&port);
        if (keeper >= 0) close(keeper);
        if (master >= 0) close(master);
        unsetenv("ORVISTA_COM200");
    }
    // A closed record with valid settings. The tests count on its capacities of 12288 bytes for
    // receiving and 32000 for sending.
    static ComPortRec Record() {
        ComPortRec r{};
        r.PortNo = kPort;
        r.BaudRate = 9600;
        r.RxCapacity = 12288;
        r.RxWanted = 1;
        r.TxCapacity = 32000;
        r.PortHandle = -1;
        return r;
    }
    void Open() {
        GenComOpen(&port);
        // IsOpen holds -1 for an open port and 0 for a closed one.
        ASSERT_EQ(port.IsOpen, -1);
    }
    void Send(const std::string& bytes) {
        // The whole string must go out in one write, so this suits short texts; larger amounts
        // need a loop like the one in DrainingStopsAtTheReceiveCapacity.
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Everything the driver wrote that has reached the master so far.
    std::string Received(int waitMs = 50) {
        std::string got;
        char buf[4096];
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        for (;;) {
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) {
                got.append(buf, size_t(n));
                continue;
            }
            // The clock is looked at only after a read that brought nothing, so a wait of 0 still
            // collects what is already there.
            if (std::chrono::steady_clock::now() > end) return got;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Waits until held reaches n (the line delivers asynchronously).
    bool HeldReaches(int n) {
        // The count call is also what pulls bytes in from the system, so the polling itself makes
        // progress.
        return WaitFor([&] { return GenComInBufferCount(&port) >= n; });
    }
    // Takes bytes with GenComInput; the data of these tests never holds the
    // filler byte 0xEE, which marks where the copy ended.
    std::string Take(int16_t wanted, int32_t destSize = 65536) {
        // The 16 spare bytes catch a copy that runs past destSize and make sure the search for the
        // filler ends. Sizes of zero or less still get a valid buffer, while GenComInput sees the
        // original value.
        std::vector<uint8_t> buf(size_t(std::max(destSize, 1)) + 16, 0xEE);
        port.RxWanted = wanted;
        GenComInput(&port, buf.data(), destSize);
        size_t taken = 0;
        while (buf[taken] != 0xEE) ++taken;
        EXPECT_LE(taken, size_t(std::max(destSize, 0))) << "wrote beyond the destination";
        return std::string(buf.begin(), buf.begin() + taken);
    }

    int master = -1;
    int keeper = -1;
    std::string slave;
    ComPortRec port{};
};

TEST_F(ComPty, OpenConfiguresARawExclusivePort) {
    Open();
    EXPECT_GE(port.PortHandle, 0);
    EXPECT_NE(port.RxBuf, 0);
    EXPECT_NE(port.TxBuf, 0);
    EXPECT_EQ(port.RxHeld, 0);
    EXPECT_EQ(port.TxPending, 0);
    // The settings are read back from the driver's own descriptor: 8 data bits, no parity, one
    // stop bit, and no echo, line editing or character translation that would alter the
    // instrument's bytes.
    termios t;
    ASSERT_EQ(tcgetattr(port.PortHandle, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP | BRKINT | PARMRK), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_TRUE(fcntl(port.PortHandle, F_GETFL) & O_NONBLOCK);

    ComPortRec other = Record();
    GenComOpen(&other);
    EXPECT_EQ(other.IsOpen, 0) << "the port is held exclusively";
    EXPECT_EQ(other.PortHandle, -1);

    GenComClose(&port);
    EXPECT_EQ(port.IsOpen, 0);
    EXPECT_EQ(port.RxBuf, 0);
    EXPECT_EQ(port.TxBuf, 0);
    // Reuses the record whose first attempt was refused, so a failed open must leave it fit for
    // another try.
    GenComOpen(&other);
    EXPECT_EQ(other.IsOpen, -1) << "free again after close";
    GenComClose(&other);
}

TEST_F(ComPty, OpeningAnOpenRecordClosesTheOldPortFirst) {
    Open();
    // Keeps the old buffer handle, because GenComOpen puts a new one in the record. Locking a
    // freed handle gives null.
    GenElems oldRx = port.RxBuf;
    GenComOpen(&port);
    ASSERT_EQ(port.IsOpen, -1);
    EXPECT_EQ(GenElemsLock(&oldRx), nullptr) << "old receive buffer freed";
    GenComClose(&port);
    // Had the first descriptor leaked, its exclusive hold would remain.
    ComPortRec other = Record();
    GenComOpen(&other);
    EXPECT_EQ(other.IsOpen, -1);
    GenComClose(&other);
}

TEST_F(ComPty, OpenFailuresLeaveTheRecordClosed) {
    char regular[] = "/tmp/orvgen_com_XXXXXX";
    // A file that exists and can be opened but is no terminal.
    int fd = mkstemp(regular);
    ASSERT_GE(fd, 0);
    close(fd);
    struct Case {
        const char* what;
        const char* device;  // null: the pseudo-terminal
        int16_t portNo;
        int32_t baud;
        int16_t rxCap;
    } cases[] = {
        {"missing device", "/nonexistent/tty", kPort, 9600, 12288},
        {"not a terminal", regular, kPort, 9600, 12288},
        {"port 0", nullptr, 0, 9600, 12288},
        {"port 256", nullptr, 256, 9600, 12288},
        {"unsupported speed", nullptr, kPort, 12345, 12288},
        {"no receive capacity", nullptr, kPort, 9600, 0},
        {"negative capacity", nullptr, kPort, 9600, -5},
    };
    for (const Case& c : cases) {
        setenv("ORVISTA_COM200", c.device ? c.device : slave.c_str(), 1);
        // Ports 0 and 256 also get a working device, so their refusal can come from the number
        // alone.
        setenv("ORVISTA_COM0", slave.c_str(), 1);
        setenv("ORVISTA_COM256", slave.c_str(), 1);
        ComPortRec r = Record();
        r.PortNo = c.portNo;
        r.BaudRate = c.baud;
        r.RxCapacity = c.rxCap;
        // A leftover handle value that the failed open has to replace with -1.
        r.PortHandle = 1234;
        GenComOpen(&r);
        EXPECT_EQ(r.IsOpen, 0) << c.what;
        EXPECT_EQ(r.PortHandle, -1) << c.what;
        EXPECT_EQ(r.RxBuf, 0) << c.what;
        EXPECT_EQ(r.TxBuf, 0) << c.what;
    }
    unsetenv("ORVISTA_COM0");
    unsetenv("ORVISTA_COM256");
    unlink(regular);
    // nothing left locked: the port opens now
    setenv("ORVISTA_COM200", slave.c_str(), 1);
    // Opening the same device again shows that no failed attempt kept a descriptor with its
    // exclusive hold.
    Open();
}

TEST_F(ComPty, ExistsProbesWithoutOpening) {
    EXPECT_EQ(GenComExists(kPort), -1);
    // A second port number, so that COM200 keeps pointing at the pseudo-terminal.
    setenv("ORVISTA_COM201", "/nonexistent/tty", 1);
    EXPECT_EQ(GenComExists(201), 0);
    setenv("ORVISTA_COM201", "/etc/hostname", 1);
    EXPECT_EQ(GenComExists(201), 0);
    unsetenv("ORVISTA_COM201");
    EXPECT_EQ(GenComExists(0), 0);
    EXPECT_EQ(GenComExists(-3), 0);
    // exists, and another user may still open it: nothing was opened
    Open();
}

// The result is 1 for a usable terminal and 0 for one that is missing, of the wrong type or out of
// range. The path is filled in even when the device cannot be used, but stays empty for an invalid
// port number.
TEST_F(ComPty, DeviceNamesThePathAndWhetherItMayBeUsed) {
    char path[256];
    EXPECT_EQ(GenComDevice(kPort, path, sizeof path), 1);
    EXPECT_EQ(std::string(path), slave);
    struct Case {
        const char* device;  // ORVISTA_COM201
        int16_t portNo;
        int32_t pathSize;
        int16_t result;
        const char* path;
    } cases[] = {
        {"/nonexistent/tty", 201, 256, 0, "/nonexistent/tty"},  // named, but not there
        {"/etc/hostname", 201, 256, 0, "/etc/hostname"},        // not a terminal
        {"/nonexistent/tty", 201, 5, 0, "/non"},                // cut to the room given
        {"/nonexistent/tty", 0, 256, 0, ""},
        {"/nonexistent/tty", 256, 256, 0, ""},
    };
    for (const Case& c : cases) {
        setenv("ORVISTA_COM201", c.device, 1);
        // Filled with x, so that a path left unwritten or without its zero does not pass as
        // correct.
        memset(path, 'x', sizeof path);
        EXPECT_EQ(GenComDevice(c.portNo, path, c.pathSize), c.result) << c.device << " " << c.portNo;
        EXPECT_EQ(std::string(path), c.path) << c.device << " " << c.portNo;
    }
    unsetenv("ORVISTA_COM201");
    // Without a buffer the function still gives its result.
    EXPECT_EQ(GenComDevice(kPort, nullptr, 0), 1);
}

// A port that is there but that this user may not open: told apart from one
// that is missing, and found out without opening it.
TEST_F(ComPty, DeviceWithoutPermissionIsToldApart) {
    // The mode is kept so that it can be put back after the child has run.
    struct stat before;
    ASSERT_EQ(stat(slave.c_str(), &before), 0);
    // The terminal is ours; as root, a user of no group tries it instead.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(slave.c_str(), 0), 0);
    }
    // Dropped privileges cannot be regained, so the attempt runs in a child process and the test
    // itself keeps its rights.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The order matters: groups and group id must go first, since after setuid the process may
        // no longer change them.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        char path[256];
        const int16_t r = GenComDevice(kPort, path, sizeof path);
        // _exit leaves the child without running the test framework's exit code. Result 2 with the
        // right path gives 0; a result of 0 gives 10, and a 2 with a wrong path gives 12.
        _exit(r == 2 && slave == path ? 0 : 10 + r);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The mask removes the file type bits, leaving the permission bits that chmod takes.
    chmod(slave.c_str(), before.st_mode & 07777);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "90: could not drop privileges; 1x: result x";
    EXPECT_EQ(GenComDevice(kPort, nullptr, 0), 1);
}

TEST_F(ComPty, InputHandsOutAtMostWantedAndAtMostTheDestination) {
    Open();
    // Each row sends the same ten digits. taken is what one call may hand out, rest what the next
    // call must still deliver; zero or negative limits take nothing and lose nothing.
    struct Case {
        int16_t wanted;
        int32_t destSize;
        const char* taken;
        const char* rest;
    } cases[] = {
        {5, 64, "01234", "56789"},
        {0, 64, "", "0123456789"},
        {100, 64, "0123456789", ""},
        {100, 3, "012", "3456789"},  // the caller's buffer bounds the copy
        {-1, 64, "", "0123456789"},
        {4, 0, "", "0123456789"},
        {4, -8, "", "0123456789"},
    };
    for (const Case& c : cases) {
        GenComInFlush(&port);
        Send("0123456789");
        ASSERT_TRUE(HeldReaches(10));
        EXPECT_EQ(Take(c.wanted, c.destSize), c.taken) << c.wanted << "/" << c.destSize;
        EXPECT_EQ(port.RxHeld, int16_t(strlen(c.rest)));
        port.RxWanted = 100;
        EXPECT_EQ(Take(100), c.rest) << "the rest stays in order";
    }
    port.RxWanted = 4;
    // The last case has left nothing held, so this mainly shows that a null destination is
    // tolerated.
    GenComInput(&port, nullptr, 4);  // no destination: nothing taken
    EXPECT_EQ(port.RxHeld, 0);
}

TEST_F(ComPty, DrainingStopsAtTheReceiveCapacity) {
    Open();
    std::string sent;
    // A pattern of 23 letters does not line up with block sizes such as 4096 or 12288, so a lost
    // or repeated block shows in the comparison.
    for (int i = 0; i < 15000; ++i) sent.push_back(char('A' + i % 23));
    size_t written = 0;
    std::string got;
    // The system's queue is smaller than the data: feed it while the driver
    // drains.
    ASSERT_TRUE(WaitFor([&] {
        // The descriptor does not block, so a write may take a part or fail when the queue is
        // full. written advances by what was really taken, and the rest is offered on the next
        // round.
        ssize_t n = write(master, sent.data() + written, sent.size() - written);
        if (n > 0) written += size_t(n);
        return GenComInBufferCount(&port) == 12288;
    }));
    EXPECT_EQ(GenComInBufferCount(&port), 12288) << "full: nothing more is read";
    got += Take(1000);
    // 12288 held less the 1000 taken.
    EXPECT_EQ(port.RxHeld, 11288);
    ASSERT_TRUE(WaitFor([&] {
        ssize_t n = write(master, sent.data() + written, sent.size() - written);
        if (n > 0) written += size_t(n);
        // Taking bytes frees room in the receive buffer, so the 2712 bytes beyond its capacity can
        // follow.
        got += Take(12288);
        return got.size() == sent.size();
    })) << got.size() << " of " << written;
    EXPECT_EQ(got, sent);
}

TEST_F(ComPty, OutputThatDoesNotFitIsDroppedWhole) {
    Open();
    std::string big(size_t(port.TxCapacity) + 1, 'x');
    // The size is 32001, one more than the capacity and still within int16_t.
    GenComOutput(&port, reinterpret_cast<const uint8_t*>(big.data()), int16_t(big.size()));
    EXPECT_EQ(port.EventCode, GEN_COM_EV_TXFULL);
    EXPECT_EQ(GenComOutBufferCount(&port), 0);
    EXPECT_EQ(Received(), "");
    // Cleared by hand, so that a 0 afterwards shows that the next output raised no event.
    port.EventCode = 0;
    GenComOutput(&port, reinterpret_cast<const uint8_t*>("QS\r"), 3);
    EXPECT_EQ(port.EventCode, 0);
    EXPECT_EQ(Received(), "QS\r");
}

TEST_F(ComPty, PendingOutputIsWrittenByLaterCallsInOrder) {
    Open();
    std::string data;
    // Steps of 7 run through all 256 byte values, including zero and control characters, which
    // must pass unchanged.
    for (int i = 0; i < 32000; ++i) data.push_back(char(i * 7));
    GenComOutput(&port, reinterpret_cast<const uint8_t*>(data.data()), int16_t(data.size()));
    EXPECT_EQ(port.EventCode, 0);
    ASSERT_GT(GenComOutBufferCount(&port), 0) << "the pseudo-terminal takes less than 32000 bytes";
    // The line takes nothing more while the master does not read: one byte
    // beyond the free room is refused whole and what is pending stays. The
    // kernel moves bytes between its own buffers for a while after a write,
    // so wait until the line has taken all it will.
    uint8_t none = 0;
    int16_t pending;
    do {
        pending = port.TxPending;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // An output of length 0 adds nothing but writes pending bytes. The loop ends once a pause
        // of 50 ms brings no further change.
        GenComOutput(&port, &none, 0);
    } while (port.TxPending != pending);
    // The free room is 32000 - pending, so this is one byte too long.
    std::string more(size_t(32000 - pending + 1), 'm');
    GenComOutput(&port, reinterpret_cast<const uint8_t*>(more.data()), int16_t(more.size()));
    EXPECT_EQ(port.EventCode, GEN_COM_EV_TXFULL);
    EXPECT_EQ(port.TxPending, pending);
    uint8_t one = 'z';
    std::string got;
    ASSERT_TRUE(WaitFor([&] {
        // Reading from the master makes room on the line, and the empty output below then pushes
        // more of the pending bytes into it.
        got += Received(0);
        GenComOutput(&port, &one, 0);
        return GenComOutBufferCount(&port) == 0;
    }));
    got += Received();
    // Equality also shows that no byte of the refused text was sent.
    EXPECT_EQ(got, data);
}

TEST_F(ComPty, OutFlushDropsPendingBytes) {
    Open();
    std::string data(32000, 'p');
    GenComOutput(&port, reinterpret_cast<const uint8_t*>(data.data()), int16_t(data.size()));
    ASSERT_GT(port.TxPending, 0);
    GenComOutFlush(&port);
    EXPECT_EQ(GenComOutBufferCount(&port), 0);
    GenComClose(&port);
    // Closing must not bring the dropped count back.
    EXPECT_EQ(GenComOutBufferCount(&port), 0);
}

TEST_F(ComPty, HangUpOfTheOtherSideIsABreak) {
    Open();
    // An arbitrary value, to see whether GenComTrigger overwrites the code without cause.
    port.EventCode = 4321;
    GenComTrigger(&port);
    EXPECT_EQ(port.EventCode, 4321) << "no line error leaves the code alone";
    // The fixture's members are set to -1 after closing, so TearDown does not close the numbers a
    // second time.
    close(keeper);
    keeper = -1;
    close(master);
    master = -1;
    GenComTrigger(&port);
    EXPECT_EQ(port.EventCode, GEN_COM_EV_BREAK);
    port.EventCode = 0;
    // reads and writes on the dead line fail without harm
    EXPECT_EQ(GenComInBufferCount(&port), 0);
    GenComOutput(&port, reinterpret_cast<const uint8_t*>("x"), 1);
    GenComTrigger(&port);
    EXPECT_EQ(port.EventCode, GEN_COM_EV_BREAK) << "break comes before an I/O error";
}

TEST_F(ComPty, SettingsChangeDiscardsQueuedBytesButKeepsHeldOnes) {
    Open();
    Send("abc");
    ASSERT_TRUE(HeldReaches(3));
    Send("def");
    // poll looks at the system's queue without reading from it. HeldReaches would move def into
    // the driver's buffer, where the settings change no longer discards it.
    pollfd p{port.PortHandle, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 2000), 1) << "def queued in the system";
    port.BaudRate = 19200;
    // Value 1 turns on IXON, which lets the other side pause the output, and leaves IXOFF off.
    port.FlowControl = 1;
    GenComSettingsSet(&port);
    EXPECT_EQ(port.RxHeld, 3);
    // Gives bytes that survived the change time to appear before the count is taken again.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(GenComInBufferCount(&port), 3);
    EXPECT_EQ(Take(10), "abc");
    termios t;
    ASSERT_EQ(tcgetattr(port.PortHandle, &t), 0);
    EXPECT_EQ(cfgetispeed(&t), B19200);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_FALSE(t.c_iflag & IXOFF);
    port.FlowControl = 2;  // leaves the port's own setting
    GenComSettingsSet(&port);
    ASSERT_EQ(tcgetattr(port.PortHandle, &t), 0);
    // IXON is still set from the earlier value 1, so 2 has changed nothing.
    EXPECT_TRUE(t.c_iflag & IXON);
    port.FlowControl = 0;
    GenComSettingsSet(&port);
    ASSERT_EQ(tcgetattr(port.PortHandle, &t), 0);
    EXPECT_FALSE(t.c_iflag & IXON);
    // a speed the line cannot take is reported as a mode error
    port.BaudRate = 12345;
    GenComSettingsSet(&port);
    GenComTrigger(&port);
    EXPECT_EQ(port.EventCode, GEN_COM_EV_IOERROR);
}

TEST_F(ComPty, AClosedOrScribbledRecordTouchesNothing) {
    ComPortRec closed = Record();
    // Counts that are not zero, so that a function working on the closed record would visibly
    // alter them.
    closed.TxPending = 7;
    closed.RxHeld = 5;
    EXPECT_EQ(GenComInBufferCount(&closed), 0);
    // For a closed port the count is what the record says, without any attempt to write.
    EXPECT_EQ(GenComOutBufferCount(&closed), 7);
    uint8_t buf[8];
    GenComInput(&closed, buf, 8);
    GenComOutput(&closed, buf, 8);
    GenComInFlush(&closed);
    GenComOutFlush(&closed);
    GenComSettingsSet(&closed);
    GenComTrigger(&closed);
    GenComClose(&closed);
    EXPECT_EQ(closed.RxHeld, 5);
    EXPECT_EQ(closed.TxPending, 7);
    EXPECT_EQ(closed.EventCode, 0);
    EXPECT_EQ(GenComOutBufferCount(nullptr), 0);
    GenComOpen(nullptr);
    GenComClose(nullptr);

    // An open flag over a handle this driver did not open: treated as closed.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    ComPortRec forged = Record();
    forged.IsOpen = -1;
    // The write end of a pipe is a valid descriptor, so a stray write or close would succeed and
    // be noticed below.
    forged.PortHandle = pipeFds[1];
    GenComOutput(&forged, reinterpret_cast<const uint8_t*>("x"), 1);
    GenComClose(&forged);
    // F_GETFD gives 0 for an open descriptor without the close-on-exec flag and -1 for a closed
    // one.
    EXPECT_EQ(fcntl(pipeFds[1], F_GETFD), 0) << "someone else's descriptor stays open";
    // Without this, the read from the empty pipe would wait forever.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    char c;
    EXPECT_EQ(read(pipeFds[0], &c, 1), -1) << "and receives nothing";
    close(pipeFds[0]);
    close(pipeFds[1]);

    // Counts beyond the buffers are brought back into them.
    Open();
    Send("xy");
    // Both the count and the capacity in the record now exceed the 12288 the port was opened with,
    // so neither can serve as the bound for the copy.
    port.RxHeld = 30000;
    port.RxCapacity = 32767;
    port.RxWanted = 32767;
    std::vector<uint8_t> big(40000);
    GenComInput(&port, big.data(), int32_t(big.size()));
    EXPECT_EQ(port.RxHeld, 0);
    // A negative count must be brought back to zero before "ok" is added; both bytes then go out
    // and nothing stays pending.
    port.TxPending = -4;
    GenComOutput(&port, reinterpret_cast<const uint8_t*>("ok"), 2);
    EXPECT_EQ(port.TxPending, 0);
}

}  // namespace
