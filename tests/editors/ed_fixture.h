// Editor tests: the editors opened through EdOpen with the dialog seam
// answering every dialog they show: the editor runs the test's script,
// message boxes are recorded and answered from a queue (No, else OK, when
// it is empty), the folder browser chooses a folder or is cancelled and the
// open dialog picks a file.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class EdForm;
class QLineEdit;

class EdTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // EdOpen(kind) with the script run while the editor is shown; false when
    // no editor was shown.
    bool Run(int16_t kind, std::function<void(EdForm&)> script);
    std::string Write(const std::string& name, const std::string& text);
    static std::string Slurp(const std::string& path);
    static std::string Fixture(const std::string& name);
    // Cell (col 1-based, row 0-based) of the form's grid.
    static QLineEdit* Cell(EdForm& form, int col, int row);
    // Types a text into a box and leaves it (its check runs).
    static bool Type(EdForm& form, QLineEdit* box, const std::string& text);
    // A row holding a point (x, y) of a cable model or limit line, or a band
    // with first channel x and frequency y (count 1, spacing 1) of a channel
    // table.
    static void Point(EdForm& form, int row, const std::string& x, const std::string& y);
    static std::string Caption(EdForm& form);

    std::string dir;
    std::vector<std::string> messages;
    std::deque<std::string> answers;
    std::string browseTo;  // "" cancels the folder browser
    std::string openPath;  // "" cancels the open dialog
    std::vector<std::string> browseStarts, openStarts;
    std::function<void(EdForm&)> script;
    bool shown = false;
};
