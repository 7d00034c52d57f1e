// The simulated instrument for link tests: pvxsim started beside the test
// executable on a pseudo-terminal that COM1 points at, its control socket,
// and the link set up with short time-outs so failures are quick.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

struct SimProcess {
    pid_t pid = -1;
    std::string dir, link, control, log;

    // Starts pvxsim with the extra arguments; false when it did not come up.
    bool Start(const std::vector<std::string>& args = {});
    void Stop();
    // One control command; its answer line ("ok ..." / "error ...").
    std::string Ctl(const std::string& command);
    std::string Log() const;
};

// Link tests with a simulator on COM1: messages shown are collected instead
// of waited for, the housekeeping tick runs, time-outs are short.
class LinkSimTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the simulator (extra arguments as for pvxsim).
    void StartSim(const std::vector<std::string>& args = {});
    // Connects at rate; the InstrConnect result.
    int ConnectAt(int rate);
    // Starts the simulator, connects at 19200 and clears the transcript, so
    // that what the simulator received afterwards is the test's own.
    void Connect(const std::vector<std::string>& args = {});
    // What the simulator received since the transcript was last cleared; it
    // is cleared again.
    std::string Rx();
    // Texts of the messages shown since the last call.
    std::vector<std::string> TakeMessages();
    bool SawMessage(const std::string& part);

    SimProcess sim;
    std::vector<std::string> messages;
};

// The sim's answer without "ok ".
std::string CtlValue(const std::string& answer);
