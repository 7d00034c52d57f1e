/*
 * Tests the services that orvgen passes on to hooks set by the host program: the save dialog,
 * event processing and window lookup. A test registers its functions with GenSetHooks and then
 * calls the service. For the dialog, GenFileSaveDlg builds a request and hands it to FakeSaveDlg,
 * which calls back through the request's FileOk and returns a path. What the fake does and what it
 * saw are kept in the global gUser. The hooks are global as well, so each test clears them when
 * done.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "orvgen.h"

namespace {

// A save dialog played by the test: the user types Typed into the name field,
// picks file type Pick and confirms; like the real dialog it asks FileOk and,
// when told to, puts the new name in and confirms again.
struct FakeUser {
    std::string Typed;
    int16_t Pick = 1;
    bool Cancel = false;
    bool UseFileOk = true;
    std::vector<std::string> Confirmed;  // every name the dialog checked
    GenSaveDlgRequest Seen{};
    // Copies of the request's texts. The pointers inside Seen are good only while the dialog call
    // runs.
    std::string SeenFilter, SeenHelp, SeenDir, SeenName, SeenTitle;
};
// Global because the hook is a plain function pointer with no place for a context; SetUp resets it
// for each test.
FakeUser gUser;

int32_t FakeSaveDlg(const GenSaveDlgRequest* req, char* path, int32_t pathSize, int16_t* filterIndex) {
    gUser.Seen = *req;
    gUser.SeenFilter = req->Filter;
    gUser.SeenHelp = req->HelpFile;
    gUser.SeenDir = req->InitDir;
    gUser.SeenName = req->InitName;
    gUser.SeenTitle = req->Title;
    if (gUser.Cancel) return 0;
    std::string field = gUser.Typed;
    // Goes round again only when FileOk answers 1 and supplies a new name. The limit ends the loop
    // even if FileOk kept answering 1.
    for (int round = 0; round < 3; ++round) {
        gUser.Confirmed.push_back(field);
        char fixed[260];
        if (!gUser.UseFileOk || req->FileOk(req, field.c_str(), gUser.Pick, fixed, sizeof fixed) != 1) break;
        field = fixed;
    }
    std::string full = std::string(req->InitDir) + "/" + field;
    // Equal is too long as well, because the terminator needs a byte.
    if (int32_t(full.size()) >= pathSize) return 0;
    strcpy(path, full.c_str());
    *filterIndex = gUser.Pick;
    return 1;
}

// Pairs of label and pattern; the type index counts pairs from 1, so 2 selects *.PNG.
const char kFilter[] = "Text Files (*.txt;*.csv)|*.TXT;*.CSV|Graphics Files (*.PNG)|*.PNG|All Files|*.*";

class SaveDlg : public ::testing::Test {
protected:
    void SetUp() override {
        gUser = FakeUser{};
        GenHooks hooks{};
        hooks.SaveDlg = FakeSaveDlg;
        GenSetHooks(&hooks);
    }
    void TearDown() override { GenSetHooks(nullptr); }
    std::string Show(int16_t index = 1) {
        OrvBstr r = GenFileSaveDlg(77, "File Save", kFilter, index, 0x80816, "/help/orvista", 11900,
                                   "/data/sweeps", "Sweep1");
        // Turns a null result into a text the tests can compare, and copies the string before it
        // is freed.
        std::string s = r ? r : "<null>";
        GenBstrFree(r);
        return s;
    }
};

TEST_F(SaveDlg, ANameWithoutExtensionGetsTheSelectedTypesAndIsCheckedAgain) {
    struct { const char* typed; int16_t pick; const char* result; } cases[] = {
        {"Report", 1, "/data/sweeps/report.txt"},     // lowered, first mask of the pattern
        {"Report", 2, "/data/sweeps/report.png"},
        {"Report.Csv", 1, "/data/sweeps/Report.Csv"}, // typed with an extension: as typed
        {"Report", 3, "/data/sweeps/Report"},         // all files: no extension to give
        {"Report", 0, "/data/sweeps/Report"},         // no type selected
        {"Sub Dir/Report", 2, "/data/sweeps/Sub Dir/report.png"},  // folder keeps its spelling
    };
    for (auto& c : cases) {
        gUser.Typed = c.typed;
        gUser.Pick = c.pick;
        gUser.Confirmed.clear();
        EXPECT_EQ(Show(), c.result) << c.typed << " " << c.pick;
    }
    // "Report" has no extension, so FileOk answers 1 with "report.txt". The second round finds an
    // extension and accepts the name, which leaves exactly two entries.
    gUser.Typed = "Report";
    gUser.Pick = 1;
    gUser.Confirmed.clear();
    Show();
    EXPECT_EQ(gUser.Confirmed, (std::vector<std::string>{"Report", "report.txt"}));
}

TEST_F(SaveDlg, PassesTheCallersSettingsAndAddsTheHookFlag) {
    gUser.Typed = "x.txt";
    Show(2);
    EXPECT_EQ(gUser.Seen.Owner, 77);
    EXPECT_EQ(gUser.SeenTitle, "File Save");
    EXPECT_EQ(gUser.SeenFilter, kFilter);
    EXPECT_EQ(gUser.Seen.FilterIndex, 2);
    // Bit 0x20 is not in the caller's 0x80816, so its presence shows that GenFileSaveDlg added it:
    // 0x80836.
    EXPECT_EQ(gUser.Seen.Flags, 0x80816 | 0x20);
    EXPECT_EQ(gUser.SeenHelp, "/help/orvista");
    EXPECT_EQ(gUser.Seen.HelpId, 11900);
    EXPECT_EQ(gUser.SeenDir, "/data/sweeps");
    EXPECT_EQ(gUser.SeenName, "Sweep1");
}

TEST_F(SaveDlg, ExtensionIsAddedAfterADialogThatDidNotAsk) {
    gUser.UseFileOk = false;
    gUser.Typed = "Trace";
    gUser.Pick = 2;
    // Added after the dialog, the extension leaves the case of the name alone, while the FileOk
    // path lowers it to "report.png".
    EXPECT_EQ(Show(), "/data/sweeps/Trace.png");
}

TEST_F(SaveDlg, CancelAndMissingDialogGiveNull) {
    gUser.Cancel = true;
    EXPECT_EQ(Show(), "<null>");
    GenSetHooks(nullptr);
    EXPECT_EQ(Show(), "<null>");
}

TEST_F(SaveDlg, TypeChangeGivesTheNameTheNewExtension) {
    gUser.Typed = "x.txt";
    Show();
    // The request's strings lived for the call only; give the callbacks fresh ones.
    GenSaveDlgRequest live = gUser.Seen;
    live.Filter = kFilter;
    // A change of type drops the folder, lowers the name and swaps the extension; type 3, all
    // files, just removes it. With nothing before the extension there is no name to change, and
    // the answer is 0.
    struct { const char* field; int16_t index; int32_t changed; const char* name; } cases[] = {
        {"Sweep1.txt", 2, 1, "sweep1.png"},
        {"Sweep1", 1, 1, "sweep1.txt"},
        {"some/dir/Sweep1.txt", 2, 1, "sweep1.png"},
        {"Sweep1.txt", 3, 1, "sweep1"},
        {"", 2, 0, ""},
        {".txt", 2, 0, ""},
    };
    for (auto& c : cases) {
        char out[64] = "";
        EXPECT_EQ(live.TypeChanged(&live, c.field, c.index, out, sizeof out), c.changed) << c.field;
        if (c.changed) {
            EXPECT_STREQ(out, c.name) << c.field;
        }
    }
    // "sweep1.txt" needs 11 bytes with its terminator. Both callbacks must answer 0 rather than
    // hand back a shortened name.
    char tiny[4];
    EXPECT_EQ(live.TypeChanged(&live, "Sweep1", 1, tiny, sizeof tiny), 0) << "does not fit";
    EXPECT_EQ(live.FileOk(&live, "Sweep1", 1, tiny, sizeof tiny), 0);
}

int32_t FakeEvent() { return 42; }
// Weights x and y differently, so swapped arguments would give 4003 instead of 3004.
intptr_t FakeWindowAt(int32_t x, int32_t y) { return intptr_t(x) * 1000 + y; }

TEST(Hooks, ServicesRunTheRegisteredHooksOrAnswerNothing) {
    GenSetHooks(nullptr);
    EXPECT_EQ(DoEvents(), 0);
    EXPECT_EQ(GenWindowFromPoint(3, 4), 0);
    GenHooks hooks{};
    hooks.ProcessEvent = FakeEvent;
    hooks.WindowAt = FakeWindowAt;
    GenSetHooks(&hooks);
    hooks.ProcessEvent = nullptr;  // the table was copied
    EXPECT_EQ(DoEvents(), 42);
    EXPECT_EQ(GenWindowFromPoint(3, 4), 3004);
    GenSetHooks(nullptr);
    EXPECT_EQ(DoEvents(), 0);
}

}  // namespace
