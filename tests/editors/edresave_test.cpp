// Every editor, every kind: a file opened and saved without a change is
// written with the values it was read with. The one exception is a value
// the standards editor never uses: the frequency offset of a block not
// coupled to the reference channel is stored as "none" (-1) by every save.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/qtapp_fixture.h"
#include "editors/edform_fixture.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"
#include "instrfiles/mdlcmds.h"
#include "platform/dialogseam.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TestFile(const std::string& rel) { return (fs::path(ORV_TESTS_DIR) / rel).string(); }

class EdResaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        NeedQtApp();
        char tmpl[] = "/tmp/orvresaveXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        out = tmpl;
        // The editor saves at once and closes; the folder browser picks the
        // output folder; any message is recorded and answered No.
        SeamSetResponder([this](QDialog* d) {
            const QString name = d->objectName();
            if (name == "FmEditor" || name == "FmCTEdit" || name == "FmEditorTransducer" || name == "FmStdsEditor") {
                d->findChild<QPushButton*>("BtSave")->click();
                d->findChild<QPushButton*>("BtClose")->click();
                return;
            }
            if (name == "GnlBrowseFolder") {
                static_cast<QFileDialog*>(d)->setDirectory(FsPathToQ(out));
                d->done(QDialog::Accepted);
                return;
            }
            EdAnswerNo(d, messages);
        });
    }
    void TearDown() override { EdTestEnd(out); }
    // The one file the save wrote, after emptying the folder for the next.
    std::string TakeSaved() {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(out)) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        const std::string text = files.size() == 1 ? Slurp(files[0].string()) : "";
        for (const fs::path& p : files) fs::remove(p);
        return text;
    }
    std::string out;
    std::vector<std::string> messages;
};

TEST_F(EdResaveTest, AnUntouchedSaveWritesWhatWasRead) {
    struct Case {
        int16_t kind;
        const char* file;
        std::string from = {}, to = {};  // the unused value a save rewrites
    } cases[] = {
        {kFileCable, "editors/fixtures/saved.zqc"},
        {kFileCable, "instrfiles/fixtures/rg58.zqc"},
        {kFileLimit, "editors/fixtures/full.zql"},
        {kFileLimit, "instrfiles/fixtures/gsmmask.zql"},
        {kFileLimit, "editors/fixtures/pulse.zql"},
        {kFileTransducer, "editors/fixtures/probe.zqt"},
        {kFileChannels, "editors/fixtures/three.zqf"},
        {kFileChannels, "instrfiles/fixtures/catv.zqf"},
        {kFileStandard, "instrfiles/fixtures/wcdma.zqu"},
        {kFileStandard, "instrfiles/fixtures/cn.zqu"},
        {kFileStandard, "instrfiles/fixtures/cso.zqu", "Freq. Offset,-750000", "Freq. Offset,-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        gEdPath = TestFile(c.file);
        EdOpen(c.kind);
        std::string want = Slurp(TestFile(c.file));
        if (!c.from.empty()) {
            ASSERT_NE(want.find(c.from), std::string::npos);
            want.replace(want.find(c.from), c.from.size(), c.to);
        }
        EXPECT_EQ(TakeSaved(), want);
        EXPECT_TRUE(messages.empty()) << messages.front();
        messages.clear();
    }
}

}  // namespace
