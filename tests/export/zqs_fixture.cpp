/*
 * Stands in for the user and runs the outside checker for tests that open dialogs and write files.
 * Listen() installs a responder that notes each dialog in shown and hands it to the next answer in
 * queue; the free functions at the end can serve as such answers. Open() and Empty() build a
 * window and then listen again. Answers have to be queued before the command that opens the
 * dialog, and Shown() afterwards gives the texts and empties the list.
 */
#include "zqs_fixture.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/descbox.h"
#include "platform/dialogseam.h"
#include "platform/files.h"
#include "platform/genhooks.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

extern char** environ;

namespace fs = std::filesystem;

void ZqsTest::SetUp() {
    rt::RenderTest::SetUp();
    // The save dialog of the support library is the program's own.
    GenHooksRegister(nullptr);
    Listen();
}

void ZqsTest::TearDown() {
    GenHooksUnregister();
    rt::RenderTest::TearDown();
}

void ZqsTest::Listen() {
    SeamSetResponder([this](QDialog* d) {
        shown.push_back(d->objectName().toStdString() + "|" + SeamDialogText(d));
        if (!queue.empty()) {
            // Taken off the queue before it runs, because an answer may open a further dialog,
            // which comes back here and must find the next answer at the front. With an empty
            // queue a dialog is only noted.
            auto answer = queue.front();
            queue.erase(queue.begin());
            answer(d);
        }
    });
}

int16_t ZqsTest::Open(const std::string& state, int nsweeps, const std::string& model) {
    const int16_t win = NewWindow(rt::Sim(model, state));
    for (int i = 1; i < nsweeps && win > 0; ++i) AddSweep(win, rt::Sim(model, state));
    Listen();
    return win;
}

int16_t ZqsTest::Empty() {
    WinPlaceRec place;
    bool reuse = false;
    const int16_t win = WvWinGet(0, 0, 0, place, reuse, 0, 0);
    if (win <= 0) return 0;
    WvWinFreeAll(win);
    gWinReg[win].TitleTemplate.clear();
    gWinDescr[win].clear();
    Listen();
    return win;
}

std::vector<std::string> ZqsTest::Shown() {
    std::vector<std::string> out;
    for (const std::string& s : shown) out.push_back(s.substr(s.find('|') + 1));
    shown.clear();
    return out;
}

std::string ZqsTest::Script(const std::vector<std::string>& args) {
    std::vector<std::string> all = {fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3",
                                    (fs::path(ORV_TESTS_DIR) / "tools" / "zqsfiles.py").string()};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers lead into the strings of all, so all must not change from here on.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Reading reaches its end only once no write end is open, so the parent's copy has to be
    // closed first.
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fds[0]);
    // Waiting comes after reading: a child that fills the pipe blocks until someone reads, and
    // waiting for it first would hang.
    if (rc == 0) waitpid(pid, nullptr, 0);
    return text;
}

std::string ZqsTest::Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void ZqsTest::Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> ZqsTest::Names(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    // The directory gives its entries in no set order; sorting makes the lists comparable.
    std::sort(out.begin(), out.end());
    return out;
}

void ClickButton(QDialog* d, const char* name) {
    if (auto* b = d->findChild<QAbstractButton*>(name)) b->click();
}

void SaveAsName(QDialog* d, const std::string& path) {
    auto* fd = qobject_cast<QFileDialog*>(d);
    if (!fd) return;
    fd->setDirectory(FsPathToQ(fs::path(path).parent_path().string()));
    fd->selectFile(FsPathToQ(fs::path(path).filename().string()));
    if (auto* edit = fd->findChild<QLineEdit*>("fileNameEdit")) edit->setText(FsPathToQ(fs::path(path).filename().string()));
    // accept() is protected in QFileDialog; the call through QDialog still reaches its override.
    static_cast<QDialog*>(fd)->accept();
}

void OpenFiles(QDialog* d, const std::string& folder, const std::vector<std::string>& names) {
    auto* fd = qobject_cast<QFileDialog*>(d);
    if (!fd) return;
    fd->setDirectory(FsPathToQ(folder));
    QString sel;
    for (const std::string& n : names) sel += "\"" + FsPathToQ(n) + "\" ";
    const QString typed = names.size() == 1 ? FsPathToQ(names.front()) : sel.trimmed();
    fd->selectFile(typed);
    // Typed into the name box as a user would: several names in quotes.
    if (auto* edit = fd->findChild<QLineEdit*>("fileNameEdit")) edit->setText(typed);
    static_cast<QDialog*>(fd)->accept();
}
