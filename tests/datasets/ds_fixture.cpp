/*
 * Gives dataset tests a temporary folder, collects the texts of message boxes and compares the
 * reader with an external layout checker. Put and Write remember what they stored, and TearDown
 * gathers the files left in the folder plus every dataset passed to Put, runs the checker once
 * over all of them and parses the same bytes with DsParse. The global gDsFolder points at the
 * folder from SetUp on, so the code under test works there.
 */
#include "datasets/ds_fixture.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDialog>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/qtapp_fixture.h"
#include "datasets/dsfile.h"
#include "datasets/dsfolder.h"
#include "datasets/dsnames.h"
#include "datasets/dsparse.h"
#include "datasets/hex_fixture.h"
#include "platform/dialogseam.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The length test keeps size() - 4 from wrapping around on names shorter than the extension.
bool IsZqd(const std::string& name) { return name.size() >= 4 && DsSameNoCase(name.substr(name.size() - 4), ".zqd"); }

std::string Python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

}  // namespace

std::map<std::string, std::string> ZqdCheck(const std::vector<std::string>& paths) {
    std::map<std::string, std::string> out;
    // Every path gets an entry up front, so a caller can use at() even when the checker could not
    // be run or printed nothing for a file.
    for (const std::string& p : paths) out[p] = "missing";
    if (paths.empty()) return out;
    const std::string script = (fs::path(ORV_TESTS_DIR) / "tools" / "zqdcheck.py").string();
    std::vector<std::string> args = {Python(), script};
    args.insert(args.end(), paths.begin(), paths.end());
    std::vector<char*> argv;
    // The pointers refer into the strings of args, so args must not grow or change from here until
    // the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or read would never report end of file after the
    // child exits.
    close(pipeFd[1]);
    std::string text;
    char buf[4096];
    // Reading to the end comes before waitpid: a child with more output than the pipe holds would
    // block on writing and never exit.
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(pipeFd[0]);
    if (rc == 0) waitpid(pid, nullptr, 0);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        size_t sep = line.find(": ok");
        if (sep == std::string::npos) sep = line.find(": bad");
        // Skips the colon and the space: "/tmp/a.zqd: ok version=6" is stored under "/tmp/a.zqd"
        // as "ok version=6".
        if (sep != std::string::npos) out[line.substr(0, sep)] = line.substr(sep + 2);
    }
    return out;
}

std::string ZqdCheckLine(const DsData& d, int blocks) {
    return "ok version=" + std::to_string(d.hdr.Version) + " type=" + std::to_string(d.hdr.Type) +
           " nodes=" + std::to_string(d.nodes.size()) + " act=" + std::to_string(d.act.size()) +
           " ref=" + std::to_string(d.ref.size()) + " misc=" + std::to_string(d.misc.size()) +
           " blocks=" + std::to_string(blocks);
}

void DsTest::SetUp() {
    NeedQtApp();
    // The responder captures this, so TearDown has to remove it before the fixture is destroyed.
    SeamSetResponder([this](QDialog* d) { messages.push_back(SeamDialogText(d)); });
    char tmpl[] = "/tmp/orvdsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    gDsFolder = dir;
}

void DsTest::TearDown() {
    // The files as the test left them, then everything it put there.
    std::vector<std::string> paths;
    std::map<std::string, ByteBuf> contents;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && IsZqd(e.path().filename().string())) {
            paths.push_back(e.path().string());
            contents[paths.back()] = Get(e.path().filename().string());
        }
    // Contents given to Put are checked from numbered copies, since the test may have overwritten
    // or deleted the originals or used one name twice. The folder scan is already finished, so the
    // copies are not counted twice.
    const std::string scratch = dir + "/.put";
    fs::create_directory(scratch, ec);
    for (size_t i = 0; i < putContents.size(); ++i) {
        const std::string p = scratch + "/" + std::to_string(i) + ".zqd";
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(putContents[i].data()), std::streamsize(putContents[i].size()));
        paths.push_back(p);
        contents[p] = putContents[i];
    }
    const auto verdict = ZqdCheck(paths);
    // Drops messages the test itself left, so that the boxes seen in the loop come from the parse
    // of that one file.
    TakeMessages();
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        const std::string& v = verdict.at(p);
        DsData d;
        const bool read = DsParse(contents[p], d.hdr, d.nodes, d.act, d.ref, d.misc);
        // The reader can succeed and still raise an assertion box, for example on a bad checksum,
        // so a clean read needs both.
        const bool boxes = !TakeMessages().empty();
        // What the writer wrote from sound buffers is sound by the layout.
        if (read && !boxes && std::find(written.begin(), written.end(), p) != written.end()) {
            EXPECT_EQ(v.substr(0, 2), "ok") << v;
        }
        if (v.rfind("ok", 0) == 0) {
            EXPECT_TRUE(read && !boxes) << v;
            // The block count is taken from the checker's own line because DsData doesn't hold
            // one; the comparison then tests the other fields.
            const int blocks = std::atoi(v.substr(v.find("blocks=") + 7).c_str());
            EXPECT_EQ(v, ZqdCheckLine(d, blocks));
        } else if (!read || boxes) {
            EXPECT_EQ(v.rfind("bad", 0), 0u) << v;
        }
    }
    SeamSetResponder({});
    fs::remove_all(dir, ec);
}

std::string DsTest::Put(const std::string& name, const ByteBuf& bytes) {
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (IsZqd(name)) putContents.push_back(bytes);
    return path;
}

ByteBuf DsTest::Get(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return ByteBuf(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> DsTest::Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to compare with fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> DsTest::TakeMessages() { return std::exchange(messages, {}); }

bool DsTest::Write(const DsData& d) {
    // The target is worked out before the write and only for a valid name, so an invalid one still
    // reaches DsFileWrite and its refusal can be tested.
    const std::string target = DsNameValid(d.hdr.Name) ? DsFileTarget(d.hdr.Name) : "";
    const bool ok = DsFileWrite(d.hdr, d.nodes, d.act, d.ref, d.misc);
    if (ok) written.push_back(target);
    return ok;
}

bool DsTest::Read(const std::string& path, DsData& d) { return DsFileRead(path, d.hdr, d.nodes, d.act, d.ref, d.misc); }

ByteBuf Bytes(const std::string& text) { return ByteBuf(text.begin(), text.end()); }
