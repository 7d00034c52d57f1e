// Trace windows for the drawing tests: the main window with its MDI area,
// settings in a temporary folder, a dialog responder, and trace windows
// filled from what the simulated instrument sends for its fixture states
// (settings, the actual trace and the results), fetched once per state and
// then filled along the sweep fill sequence; the curves' axes are copied
// into the sweeps as the ingest does.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "frame/bytebuf.h"
#include "orvdc.h"

class PictureBox;
struct WvWindowRec;

namespace rt {

// What the simulator answered in one state.
struct SimSweep {
    std::string model;
    double firmware = 0;
    ByteBuf settings;   // node list of "QS"
    ByteBuf trace;      // the actual trace block of "QW"
    uint8_t kind = 0;   // its reply kind
    ByteBuf results;    // the blocks of "QM"
};

// Fetched from the simulator at the first use of (model, state).
const SimSweep& Sim(const std::string& model, const std::string& state);

// Pixel colour as 0x00BBGGRR.
uint32_t Pixel(const PictureBox* box, int x, int y);
// Pixels of that colour inside the inclusive rectangle.
int CountIn(const PictureBox* box, uint32_t colour, int left, int top, int right, int bottom);

// Every text drawn on the box while it lives, with the box's fore colour:
// the box's device context is recorded through.
struct TextLog {
    struct Text {
        int32_t x, y;
        std::string text;
        uint32_t colour;
        double height;  // of the text in the font it was drawn with
    };
    explicit TextLog(PictureBox* box);
    ~TextLog();
    TextLog(const TextLog&) = delete;
    TextLog& operator=(const TextLog&) = delete;
    std::vector<std::string> Texts() const;
    // The first text that contains part; nullptr when none.
    const Text* Find(const std::string& part) const;
    std::vector<Text> texts;
    PictureBox* box;
    void (*original)(OrvDc*, int32_t, int32_t, const char*, int32_t);
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new trace window holding the state's sweep (drawn); 0 on failure.
    int16_t NewWindow(const SimSweep& sweep);
    // Another sweep of the state into the window; its sweep number.
    int16_t AddSweep(int16_t win, const SimSweep& sweep);
    // The window's record, form picture and active sweep.
    WvWindowRec& Win(int16_t win);
    PictureBox* Graph(int16_t win);

    // The next dialog gets this answer (else it is closed as it is).
    void Answer(std::function<void(QDialog*)> answer) { answers.push_back(std::move(answer)); }
    std::vector<std::string> seen;  // object names of the dialogs shown
    std::deque<std::function<void(QDialog*)>> answers;
    std::string dir;

private:
    void InstallResponder();
};

}  // namespace rt
