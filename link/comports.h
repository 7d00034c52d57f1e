// The COM ports as the user reads about them: the device each port number
// stands for, what Connect says when there is no port at all, and what it
// says about a port that is there but may not be opened by this user.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

// "Com5 — /dev/ttyUSB0": the port as the settings name it and its device
// ("Com5" alone when the number names no device).
QString ComPortLabel(int16_t portNo);
// The message when no port exists: which devices were looked for and that a
// serial port needs membership of the dialout group.
std::string ComNoPortText();
// The message for a port that exists but that this user lacks the
// permission to open; empty when that is not why it cannot be opened.
std::string ComNoAccessText(int16_t portNo);
