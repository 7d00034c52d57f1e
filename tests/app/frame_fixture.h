// A fresh main window, settings in a temporary folder, the frame's state
// reset, and a dialog responder that records every dialog and answers it.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct SeenDialog {
    std::string name;   // object name ("FmMsg", "FmLogo", "MsgBox")
    std::string title;
    std::string text;
    int style = -1;     // gMsgStyle for FmMsg
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The next dialog gets this answer instead of the default one.
    void Answer(std::function<void(QDialog*)> answer);
    // Answers for the next FmMsg boxes: press the button of that code
    // (1 OK, 2 Cancel, 6 Yes, 7 No; 16 Yes to All, 17 No to All).
    void Press(int code);

    std::vector<SeenDialog> seen;
    std::deque<std::function<void(QDialog*)>> answers;
    std::string dir;  // temporary program, settings and data folder
};

// Default answers: the splash times out (result 0), a message box presses its
// default button, a plain box is confirmed.
void DefaultAnswer(QDialog* dialog);
// Presses an FmMsg button by code as Press does.
void PressButton(QDialog* dialog, int code);
