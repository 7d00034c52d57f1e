// The automation link's frames, its folder rule and its start beside a socket
// file that is left over.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>

#include "platform/linkframe.h"
#include "platform/linkpath.h"
#include "platform/linkserver.h"

namespace fs = std::filesystem;

namespace {

// The bytes are appended one at a time, so a zero inside the list stays in the string. Taking ints
// lets 0xFF be listed without the narrowing error a char list could give.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s.push_back(static_cast<char>(c));
    return s;
}

// mkdtemp writes the unique letters into the array itself, so it has to be a writable copy. An
// empty result means failure, and callers assert on it first: with an empty base, base + "/ok"
// would name a path at the root.
std::string TempDir() {
    char tmpl[] = "/tmp/orvlinktXXXXXX";
    return mkdtemp(tmpl) ? tmpl : "";
}

}  // namespace

TEST(LinkFrame, TakesWholeFramesAndRefusesBadLengths) {
    struct Case {
        std::string in;
        LinkTakeResult result;
        char verb;
        std::string payload;
        size_t left;  // bytes left in the buffer
    };
    // The length counts the verb as well as the payload: 3 covers 'X', 'a' and 'b', and 1 is a
    // verb alone, so 0 can never be a frame. Where no frame is taken, the bytes left equal the
    // bytes given, as the buffer must stay whole until more arrives.
    const Case cases[] = {
        {"", LinkTakeNeedMore, 0, "", 0},
        {Bytes({3, 0, 0}), LinkTakeNeedMore, 0, "", 3},
        {Bytes({3, 0, 0, 0, 'X', 'a'}), LinkTakeNeedMore, 0, "", 6},
        {Bytes({3, 0, 0, 0, 'X', 'a', 'b'}), LinkTakeFrame, 'X', "ab", 0},
        {Bytes({1, 0, 0, 0, 'G', 2, 0}), LinkTakeFrame, 'G', "", 2},
        {Bytes({0, 0, 0, 0}), LinkTakeBad, 0, "", 4},
        // Lengths are little-endian: 0x00010001 is above the cap of the test.
        {Bytes({1, 0, 1, 0, 'X'}), LinkTakeBad, 0, "", 5},
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF}), LinkTakeBad, 0, "", 4},
        // A NUL in the payload is a byte like any other.
        {Bytes({3, 0, 0, 0, 'P', 0, 'z'}), LinkTakeFrame, 'P', Bytes({0, 'z'}), 0},
    };
    for (const Case& c : cases) {
        // Taking a frame removes it from the buffer, so a copy is used and the input stays whole
        // for the failure message.
        std::string buf = c.in;
        LinkFrame f;
        EXPECT_EQ(LinkFrameTake(buf, 1000, f), c.result) << ::testing::PrintToString(c.in);
        EXPECT_EQ(buf.size(), c.left) << ::testing::PrintToString(c.in);
        if (c.result == LinkTakeFrame) {
            EXPECT_EQ(f.verb, c.verb);
            EXPECT_EQ(f.payload, c.payload);
        }
    }
    // What the writer makes the reader takes back, one frame after the other.
    std::string stream;
    // With the verb this makes a length of 70001, above 65535, so the third length byte is needed
    // as well.
    const std::string big(70000, 'q');
    LinkFrameAppend(stream, kLinkExecute, "ScreenColor");
    LinkFrameAppend(stream, kLinkPutText, big);
    LinkFrameAppend(stream, kLinkGetText, "");
    // "ScreenColor" has 11 letters, and the verb makes 12.
    EXPECT_EQ(stream.substr(0, 5), Bytes({12, 0, 0, 0, 'X'}));
    LinkFrame f;
    // These takes assert, because each later one reads from where the one before stopped.
    ASSERT_EQ(LinkFrameTake(stream, kLinkRequestMax, f), LinkTakeFrame);
    EXPECT_EQ(f.payload, "ScreenColor");
    ASSERT_EQ(LinkFrameTake(stream, kLinkRequestMax, f), LinkTakeFrame);
    EXPECT_EQ(f.payload, big);
    ASSERT_EQ(LinkFrameTake(stream, kLinkRequestMax, f), LinkTakeFrame);
    EXPECT_EQ(f.verb, kLinkGetText);
    EXPECT_TRUE(stream.empty());
}

TEST(LinkPath, OnlyAPrivateFolderOfTheUserServes) {
    const std::string base = TempDir();
    ASSERT_FALSE(base.empty());
    // Modes are set by chmod after creation, as the umask would otherwise take part in the result.
    fs::create_directory(base + "/ok");
    ::chmod((base + "/ok").c_str(), 0700);
    fs::create_directory(base + "/open");
    ::chmod((base + "/open").c_str(), 0750);
    fs::create_directory(base + "/public");
    ::chmod((base + "/public").c_str(), 01777);
    // The link leads to the folder that passes, so a refusal can come just from its being a link.
    fs::create_directory_symlink(base + "/ok", base + "/link");
    // The file gets mode 0700 like the good folder, which leaves its type as the reason to refuse
    // it.
    std::ofstream(base + "/file") << "x";
    ::chmod((base + "/file").c_str(), 0700);
    fs::create_directory(base + "/other");
    ::chmod((base + "/other").c_str(), 0700);
    // Giving a folder to another user normally needs root, so this case is added below only when
    // the call worked.
    const bool canChown = ::chown((base + "/other").c_str(), 65534, 65534) == 0;
    struct Case {
        std::string path;
        bool ok;
    };
    std::vector<Case> cases = {{base + "/ok", true},      {base + "/open", false}, {base + "/public", false},
                               {base + "/link", false},   {base + "/file", false}, {base + "/missing", false}};
    if (canChown) cases.push_back({base + "/other", false});
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(LinkFolderPrivate(c.path, &err), c.ok) << c.path;
        // The error text must be filled exactly when the folder is refused.
        EXPECT_EQ(err.empty(), c.ok) << c.path << ": " << err;
    }
    // The folder is made private when missing, and refused when it is not.
    const char* old = getenv("XDG_RUNTIME_DIR");
    // The value is copied because the setenv below may invalidate the pointer from getenv;
    // afterwards the pointer just tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
    // This must come before the call with true: the folder does not exist yet, so the answer is
    // empty, and the next call makes it.
    EXPECT_EQ(LinkSocketPath(false), "");
    EXPECT_EQ(LinkSocketPath(true), base + "/orvista/OrvistaLink");
    struct stat st {};
    ASSERT_EQ(::lstat((base + "/orvista").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::chmod((base + "/orvista").c_str(), 0755);
    EXPECT_EQ(LinkSocketPath(true), "");
    fs::remove(base + "/orvista");
    // The mode test above left a real folder here, which has to go before a link can take its
    // name.
    fs::create_directory_symlink(base + "/open", base + "/orvista");
    EXPECT_EQ(LinkSocketPath(true), "");
    if (old)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(base);
}

TEST(LinkServer, ReplacesAStaleSocketOwnerOnly) {
    // Qt keeps references to argc and argv for the life of the application object, hence the
    // statics. The object is left alive for later tests.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    const std::string base = TempDir();
    ASSERT_FALSE(base.empty());
    setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
    // Asking with true also makes the folder, without which the bind below would fail.
    const std::string path = LinkSocketPath(true);
    // A socket file whose program has gone: bound, never listened on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    // bind creates the file and close does not remove it, which leaves the stale socket the server
    // has to deal with. A plain bind to the same path would now fail as already in use.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(path));
    std::string err;
    ASSERT_TRUE(LinkServerStart(LinkHandlers{}, &err)) << err;
    EXPECT_TRUE(LinkServerListening());
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // Owner read and write, and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    LinkServerStop();
    EXPECT_FALSE(fs::exists(path));
    unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(base);
}
