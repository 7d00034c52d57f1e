// Screen windows for the tests: the simulated instrument connected on COM1
// for screen transfers, the screen defaults reset, and readers of a window's
// form, record and pictures.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "link/sim_fixture.h"
#include "win_fixture.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/screens.h"

class ScreenTest : public SimWinTest {
protected:
    void SetUp() override;
    // Starts the simulator with the picture form "png" or "rle" and
    // connects at 19200.
    void Connect(const std::string& form, const std::vector<std::string>& args = {});
    // Ctrl+I: the screen transfer command; the window it made (0 none).
    int16_t Fetch();
    // The settings of the simulator's state decoded from "QS".
    WvSettingsRec SimSettings();

    static MfSc* Form(int16_t win) { return ScFormOf(win); }
    static ScScreenRec& Rec(int16_t win) { return *ScRecOf(win); }
};

// Pixels of a picture box's picture as 0x00BBGGRR.
uint32_t PixelAt(const QImage& image, int x, int y);
// Distinct colours of a picture, 0x00BBGGRR, sorted.
std::vector<uint32_t> ColoursOf(const QImage& image);

// A screen window of the instrument's kind without a transfer: its picture
// box drawn, settings text as given (lines separated by "\n").
int16_t OpenBareScreen(const QString& settings = QString());

// Runs a Python script with the system's Python (where python3-pil lives);
// false when it failed or Pillow is missing.
bool RunPillow(const std::string& script);
// Runs ImageMagick's convert with the arguments; false when it failed.
bool RunConvert(const std::string& args);
// Runs a command line; its exit status.
int RunShell(const std::string& command);
// Runs a command line; what it wrote to its standard output.
std::string ShellOutput(const std::string& command);
// Sets the file's modification time (local time); its day serial.
double SetFileTime(const std::string& path, int year, int month, int day, int hour, int minute, int second);
