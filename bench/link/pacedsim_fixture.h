// The simulated instrument for link benchmarks: pvxsim started beside the
// benchmark executable, paced exactly at its line rate both ways (no byte
// ahead of the line, the program's bytes carried at the rate too), on a
// pseudo-terminal that COM1 points at; stopped and its folder removed when
// the record goes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// The line rate the paced benchmarks run at, and a monotonic clock in seconds
// to time them against the line.
constexpr int32_t kLineRate = 115200;
double Now();

struct PacedSim {
    pid_t pid = -1;
    std::string dir, control;  // control: the control socket, when started with one
    ~PacedSim();
    // One control command; true when it was answered "ok".
    bool Ctl(const std::string& command) const;
    // The answer line of a control command ("" when none came).
    std::string Answer(const std::string& command) const;
};

// A headless QApplication for the link's timers, made once.
void PacedSimApp();
// Starts pvxsim paced at baud with the extra arguments, with a control
// socket when control is set, and points COM1 at it; false when it did not
// come up.
bool PacedSimStart(PacedSim& sim, int32_t baud, bool control, const std::vector<std::string>& args = {});
// The time the line needs for the bytes of the transcript since it was last
// cleared, both ways (10 bits a byte): the instrument answers only once it
// has a command, so the two directions follow each other. 0 when the
// simulator did not say.
double PacedSimLineSecs(const PacedSim& sim, int32_t baud);
// The bytes of the transcript both ways.
int64_t PacedSimLineBytes(const PacedSim& sim);
