/*
 * Gives each test a fresh temporary folder and a responder that records the text of a dialog and
 * then clicks the visible button named in answer. Tear-down removes the responder and the folder.
 * It also puts the file kind back to 0, because the kind is global and would otherwise carry over
 * into the next test.
 */
#include "instrfiles/mdl_fixture.h"

#include <QDialog>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>

#include "app/qtapp_fixture.h"
#include "platform/dialogseam.h"

namespace fs = std::filesystem;

void MdlTest::SetUp() {
    NeedQtApp();
    SeamSetResponder([this](QDialog* d) {
        messages.push_back(SeamDialogText(d));
        if (auto* b = d->findChild<QPushButton*>(QString::fromStdString(answer)); b && b->isVisible()) b->click();
    });
    char tmpl[] = "/tmp/orvmdlXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
}

void MdlTest::TearDown() {
    SeamSetResponder({});
    std::error_code ec;
    // The owner's rights come back first, as a folder that a test made read-only could not be
    // emptied.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
    MdlSetKind(0);
}

std::string MdlTest::Fixture(const std::string& name) {
    return (fs::path(__FILE__).parent_path() / "fixtures" / name).string();
}

std::string MdlTest::Write(const std::string& name, const std::string& text) {
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << crlf;
    return path;
}

std::string MdlTest::Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
