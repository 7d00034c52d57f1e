// Editor form tests: a temporary folder, the editor state of one kind, and
// the dialog seam recording every message and answering the questions, the
// folder browser and the open dialog.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

class QDialog;

// The end of an editor test: the dialog seam and the editor state reset
// (no file, nothing changed, no kind) and the test's folder removed.
void EdTestEnd(const std::string& dir);
// A message box a test does not script: its text noted, No pressed (OK
// where it has no No).
void EdAnswerNo(QDialog* d, std::vector<std::string>& messages);

class EdFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The state EdOpen leaves for the kind before it shows the form.
    static void Prepare(int16_t kind);
    // Writes text into the temporary folder, each "\n" as CR LF; returns its path.
    std::string Write(const std::string& name, const std::string& text);
    // A file's text with its CRs left out.
    static std::string Slurp(const std::string& path);

    std::string dir;
    std::vector<std::string> messages;  // texts of the message boxes shown, in order
    std::deque<std::string> answers;    // buttons of the questions, BtNo when empty
    std::string browseTo;               // the folder browser's answer, "" cancels
    std::string openPath;               // the open dialog's answer, "" cancels
    int browsed = 0;
};
