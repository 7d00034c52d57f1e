// Window files in the tests: trace windows from the simulator's sweeps (the
// window tests' harness), a responder that keeps every dialog's text and
// answers in turn, the layout script tests/tools/zqsfiles.py, and files.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "windows/render/render_fixture.h"

class ZqsTest : public rt::RenderTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A trace window of the state's sweep; nsweeps sweeps in all.
    int16_t Open(const std::string& state, int nsweeps = 1, const std::string& model = "13");
    // An empty trace window (no sweep, no title, no description).
    int16_t Empty();
    // The responder again (NewWindow takes it away).
    void Listen();
    // The next dialog: answer gets it (and may close it).
    void Then(std::function<void(QDialog*)> answer) { queue.push_back(std::move(answer)); }
    // Texts of the dialogs shown since the last call.
    std::vector<std::string> Shown();

    // The script's output for these arguments.
    static std::string Script(const std::vector<std::string>& args);
    static std::string Slurp(const std::string& path);
    static void Write(const std::string& path, const std::string& bytes);
    // Names in the folder (temporary files included).
    static std::vector<std::string> Names(const std::string& folder);

    std::vector<std::string> shown;  // "object name|text"
    std::vector<std::function<void(QDialog*)>> queue;
};

// Answers of the dialogs.
void ClickButton(QDialog* d, const char* name);
// The Save As dialog: the file name typed and Save pressed.
void SaveAsName(QDialog* d, const std::string& path);
// The open dialog: these files of the folder selected and Open pressed.
void OpenFiles(QDialog* d, const std::string& folder, const std::vector<std::string>& names);
