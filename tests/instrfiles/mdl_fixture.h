// Instrument file tests: a temporary folder, the hand-written fixture files,
// and the dialog seam recording every message and answering questions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/mdlfile.h"

class MdlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fixture file of tests/instrfiles/fixtures.
    static std::string Fixture(const std::string& name);
    // Writes text into the temporary folder, each "\n" as CR LF; returns its path.
    std::string Write(const std::string& name, const std::string& text);
    static std::string Slurp(const std::string& path);

    std::string dir;
    std::vector<std::string> messages;  // texts of the dialogs shown, in order
    std::string answer = "BtYes";       // the button a question is answered with
};
