/*
 * Lets tests of single editor forms work without EdOpen. Prepare sets the editor globals by hand,
 * and the responder from SetUp records each message box and answers it from the queue, while the
 * two file dialogs take their path from browseTo and openPath. The cleanup and the plain No answer
 * are free functions, so tests outside this fixture can use them too.
 */
#include "edform_fixture.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>

#include "app/qtapp_fixture.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"
#include "platform/dialogseam.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

void Choose(QDialog* d, const std::string& path) {
    auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
    // An empty path cancels, and so does a dialog without a name box.
    if (path.empty() || !edit) {
        d->reject();
        return;
    }
    edit->setText(FsPathToQ(path));
    d->done(QDialog::Accepted);
}

}  // namespace

void EdFormTest::SetUp() {
    NeedQtApp();
    SeamSetResponder([this](QDialog* d) {
        const QString name = d->objectName();
        if (name == "GnlBrowseFolder") {
            ++browsed;
            Choose(d, browseTo);
            return;
        }
        if (name == "EdOpenFileDlg") {
            Choose(d, openPath);
            return;
        }
        messages.push_back(SeamDialogText(d));
        const std::string b = answers.empty() ? "BtNo" : answers.front();
        if (!answers.empty()) answers.pop_front();
        if (auto* btn = d->findChild<QPushButton*>(QString::fromStdString(b)); btn && btn->isVisible()) btn->click();
    });
    char tmpl[] = "/tmp/orvedXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Saving goes to the test's own folder unless a test sets another or empties this to cancel.
    browseTo = dir;
}

void EdTestEnd(const std::string& dir) {
    SeamSetResponder({});
    std::error_code ec;
    fs::remove_all(dir, ec);
    gEdPath.clear();
    gEdDirty = false;
    MdlSetKind(0);
}

void EdAnswerNo(QDialog* d, std::vector<std::string>& messages) {
    messages.push_back(SeamDialogText(d));
    auto* b = d->findChild<QPushButton*>("BtNo");
    if (!b || !b->isVisible()) b = d->findChild<QPushButton*>("BtOk");
    if (b && b->isVisible()) b->click();
}

void EdFormTest::TearDown() { EdTestEnd(dir); }

// Kind 2 gets .zqt and a limit of 300 rows; any other kind gets .zqu and 0.
void EdFormTest::Prepare(int16_t kind) {
    MdlSetKind(kind);
    gEdKind = kind;
    gEdExt = kind == 2 ? ".zqt" : ".zqu";
    gEdRowLimit = kind == 2 ? 300 : 0;
}

std::string EdFormTest::Write(const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::ofstream(path, std::ios::binary) << crlf;
    return path;
}

// Undoes the CR LF that Write puts in, so expected texts can be written with plain line feeds.
std::string EdFormTest::Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string out;
    for (char c : t)
        if (c != '\r') out += c;
    return out;
}
