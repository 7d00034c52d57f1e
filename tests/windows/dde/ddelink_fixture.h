// Automation link tests: the link served by this test process (its socket in
// a private runtime folder of the test), the client orvlink run beside the
// test, the simulated instrument for the commands that need one, and dataset
// files from the viewer's hand-written fixtures.
#pragma once

#include <string>
#include <vector>

#include "link/sim_fixture.h"
#include "windows/viewer/dsvw_fixture.h"

struct ClientRun {
    int code = -1;
    std::string out;
};

// Runs orvlink with the arguments (and stdin text) while the event loop
// serves the link; as another user when asUser is not 0.
ClientRun RunClient(const std::vector<std::string>& args, const std::string& input = "", int asUser = 0);
// The lines of a client's output.
std::vector<std::string> Lines(const std::string& out);
// Folder of the test executable (program, client and simulator).
std::string BinDir();

// A connection of the test's own to the link, served while it waits for an
// answer.
struct RawClient {
    int fd = -1;
    std::string in;
    RawClient();
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    // Sends one frame; false when it could not be sent.
    bool Send(char verb, const std::string& payload);
    // The payload of the next answer, "<no answer>" when none came.
    std::string Answer();
    // Sends one frame and returns the payload of its answer.
    std::string Ask(char verb, const std::string& payload) {
        return Send(verb, payload) ? Answer() : "<not sent>";
    }
};

class DdeLinkTest : public DsVwTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Simulator up and the instrument connected.
    void Connect();

    // Texts of the message boxes shown modeless (while a recall opens a
    // file) since the last call; the fixture closes them as a user would.
    std::vector<std::string> ModelessTexts();

    SimProcess sim;
    std::vector<std::string> modeless;
    class QTimer* closer = nullptr;
    static std::string runtime;  // the tests' XDG_RUNTIME_DIR
};
