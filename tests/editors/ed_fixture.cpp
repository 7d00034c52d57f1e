/*
 * Drives a real editor from a test without a user. Run stores the test's script and calls EdOpen;
 * the responder set in SetUp receives the editor form and runs the script on it, and the dialogs
 * the script causes come back to the same responder, nested inside that call. Answers and paths
 * therefore have to be set before the click that needs them. TearDown resets the editor globals,
 * which would otherwise reach the next test.
 */
#include "editors/ed_fixture.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>

#include "app/qtapp_fixture.h"
#include "editors/edform.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"
#include "instrfiles/mdlcmds.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "platform/files.h"

namespace fs = std::filesystem;

void EdTest::SetUp() {
    NeedQtApp();
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/orvedXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    SeamSetResponder([this](QDialog* d) {
        if (auto* form = dynamic_cast<EdForm*>(d)) {
            shown = true;
            // The script is taken out before it runs, so an editor form shown later does not run
            // it again. A moved-from function has no specified state, hence the explicit null.
            if (auto s = std::move(script)) {
                script = nullptr;
                s(*form);
            }
            return;
        }
        if (d->objectName() == "GnlBrowseFolder" || d->objectName() == "EdOpenFileDlg") {
            auto* dlg = static_cast<QFileDialog*>(d);
            const bool browse = d->objectName() == "GnlBrowseFolder";
            (browse ? browseStarts : openStarts).push_back(FsPathFromQ(dlg->directory().absolutePath()));
            const std::string to = browse ? browseTo : openPath;
            if (to.empty()) {
                d->reject();
                return;
            }
            // The folder browser answers with its directory alone; the open dialog needs the
            // parent folder and, in its name box, the file name.
            if (browse) {
                dlg->setDirectory(FsPathToQ(to));
            } else {
                dlg->setDirectory(FsPathToQ(fs::path(to).parent_path().string()));
                dlg->findChild<QLineEdit*>("fileNameEdit")->setText(FsPathToQ(fs::path(to).filename().string()));
            }
            d->done(QDialog::Accepted);
            return;
        }
        messages.push_back(SeamDialogText(d));
        std::string answer = "BtNo";
        // Each box uses up one answer, even when the named button is missing or hidden and OK is
        // pressed instead, so the queue has to follow the order of the boxes.
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        auto* b = d->findChild<QPushButton*>(QString::fromStdString(answer));
        if (!b || !b->isVisible()) b = d->findChild<QPushButton*>("BtOk");
        if (b && b->isVisible()) b->click();
    });
}

void EdTest::TearDown() {
    // The responder holds this fixture's address and must go before the fixture does.
    SeamSetResponder({});
    std::error_code ec;
    fs::remove_all(dir, ec);
    gEdPath.clear();
    gEdDirty = false;
    for (std::string& p : gFilePaths) p.clear();
    MdlSetKind(0);
}

bool EdTest::Run(int16_t kind, std::function<void(EdForm&)> s) {
    shown = false;
    script = std::move(s);
    EdOpen(kind);
    // A script that never ran must not be left for the next editor.
    script = nullptr;
    return shown;
}

std::string EdTest::Write(const std::string& name, const std::string& text) {
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const std::string path = dir + "/" + name;
    // Binary mode keeps the CR LF pairs as built, and the temporary stream closes at the end of
    // the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << crlf;
    return path;
}

std::string EdTest::Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string EdTest::Fixture(const std::string& name) {
    return (fs::path(ORV_TESTS_DIR) / "editors" / "fixtures" / name).string();
}

QLineEdit* EdTest::Cell(EdForm& form, int col, int row) {
    for (QLineEdit* box : form.findChildren<QLineEdit*>(QString("TbCol%1").arg(col)))
        if (box->property("Index").toInt() == row) return box;
    return nullptr;
}

bool EdTest::Type(EdForm& form, QLineEdit* box, const std::string& text) {
    box->setText(Cp1252ToQ(text));
    // setText moves no focus, so the leaving check is called directly; its result says whether the
    // text was accepted.
    return form.Leave(box);
}

// For a channel table, x "20" with an empty y still gets count and spacing 1, so just the
// frequency is missing. Only when both are empty do count and spacing stay empty too, and the band
// name is not touched.
void EdTest::Point(EdForm& form, int row, const std::string& x, const std::string& y) {
    if (form.objectName() == "FmCTEdit") {
        Cell(form, 2, row)->setText(QString::fromStdString(x));
        Cell(form, 3, row)->setText(QString::fromStdString(y));
        Cell(form, 4, row)->setText(x.empty() && y.empty() ? "" : "1");
        Cell(form, 5, row)->setText(x.empty() && y.empty() ? "" : "1");
    } else {
        Cell(form, 1, row)->setText(QString::fromStdString(x));
        Cell(form, 2, row)->setText(QString::fromStdString(y));
    }
}

std::string EdTest::Caption(EdForm& form) { return Cp1252FromQ(form.windowTitle()); }
