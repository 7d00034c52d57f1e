// The workflow every editor follows, on the cable model editor and the
// channel table editor alike.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "editors/ed_fixture.h"
#include "editors/edform.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"

namespace fs = std::filesystem;

namespace {

// Each test runs once per editor kind, and GetParam picks the extension, file text and wording.
// The helpers know two kinds: whatever is not kFileCable is treated as a channel table.
class EdFlowTest : public EdTest, public ::testing::WithParamInterface<int16_t> {
protected:
    // A name, the cable model's velocity and one point: a form Save accepts.
    void Valid(EdForm& f, const std::string& name) {
        f.TbName->setText(QString::fromStdString(name));
        // Only the cable model form has this box; on the other, findChild gives null and the step
        // is skipped.
        if (auto* prop = f.findChild<QComboBox*>("CbProp")) prop->setEditText("200000000");
        Point(f, 0, "10", "1");
    }
    // A file of another kind, which the reader refuses with a message.
    std::string Wrong() const {
        return GetParam() == kFileCable ? "Channel Table Name,X\nDescription,\n1,,10, 1000000,1, 1000000\n"
                                        : "Cable Model Name,X\nDescription,\nPropagation Velocity, 200000000\n1, 10, 1\n";
    }
    std::string Ext() const { return GetParam() == kFileCable ? ".zqc" : ".zqf"; }
    // The name inside is ONE while the tests mostly write it to a file called one, so the loaded
    // name and the file title can be told apart.
    std::string Valid1() const {
        return GetParam() == kFileCable ? "Cable Model Name,ONE\nDescription,\nPropagation Velocity, 200000000\n1, 10, 1\n"
                                        : "Channel Table Name,ONE\nDescription,\n1,,10, 1000000,1, 1000000\n";
    }
};

// A path in gEdPath before the start is loaded by the editor itself, and the caption then shows
// the full path, unlike a file picked with the Open button, which shows its title only.
TEST_P(EdFlowTest, CleanCloseAsksNothingAndForgetsThePath) {
    gEdPath = Write("one" + Ext(), Valid1());
    std::string caption;
    ASSERT_TRUE(Run(GetParam(), [&](EdForm& f) {
        caption = Caption(f);
        EXPECT_FALSE(gEdDirty);
        f.BtClose->click();
        EXPECT_FALSE(f.isVisible());
    }));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(gEdPath, "");
    EXPECT_EQ(caption, (GetParam() == kFileCable ? "Cable Model Editor - " : "Channel Table Editor - ") + dir + "/one" + Ext());
}

// Yes leads into saving, and cancelling the folder browser there calls off the close as well: the
// form stays open, still changed. Only the second close, answered No, drops the data. The one
// browser start proves that the save got past its checks.
TEST_P(EdFlowTest, ChangedCloseYesWithCancelledBrowserStaysNoDropsTheChange) {
    ASSERT_TRUE(Run(GetParam(), [&](EdForm& f) {
        Valid(f, "KEEP");
        answers = {"BtYes"};
        browseTo = "";
        f.BtClose->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(gEdDirty);
        EXPECT_EQ(f.TbName->text(), "KEEP");
        EXPECT_EQ(browseStarts.size(), 1u);
        answers = {"BtNo"};
        f.BtClose->click();
        EXPECT_FALSE(f.isVisible());
    }));
    EXPECT_EQ(messages, (std::vector<std::string>{"Data has changed. Save to file?", "Data has changed. Save to file?"}));
    EXPECT_TRUE(fs::is_empty(dir));
}

// The name is checked before a folder is asked for, so browseStarts stays empty through all the
// cases. NoNe in mixed case is refused too.
TEST_P(EdFlowTest, NameRulesStopSave) {
    const std::string noun = GetParam() == kFileCable ? "cable model" : "channel table";
    const struct {
        std::string name, message;
    } cases[] = {
        {"", "You must enter a " + noun + " name"},
        {"NoNe", "The chosen " + noun + " name is invalid"},
        {"a/b", "The " + noun + " name contains characters that are not allowed"},
    };
    for (const auto& c : cases) {
        messages.clear();
        Run(GetParam(), [&](EdForm& f) {
            Valid(f, c.name);
            browseTo = dir;
            f.BtSave->click();
            // A window that could not be activated has no focus to test, so the check then passes.
            EXPECT_TRUE(f.TbName->hasFocus() || !f.isActiveWindow()) << c.name;
            gEdDirty = false;
        });
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], c.message);
        EXPECT_TRUE(browseStarts.empty());
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

// A blank row between full ones is no gap, because sorting moves it to the end: 30, blank, 10
// saves two rows. In the third case the half-filled row has no first value either, so it sorts
// behind the blank one and row 2 is reported. The second case differs by kind: Point fills count
// and spacing for a channel table, which leaves the frequency as the missing value.
TEST_P(EdFlowTest, RowsAndGaps) {
    const struct {
        std::vector<std::pair<std::string, std::string>> rows;
        std::string message;  // "" saves
        int16_t count;
    } cases[] = {
        {{{"30", "3"}, {"", ""}, {"10", "1"}}, "", 2},
        {{{"10", "1"}, {"20", ""}}, "Entries contain a gap in row 2. Not possible to save to file", 0},
        {{{"10", "1"}, {"", ""}, {"", "3"}}, "Entries contain a gap in row 2. Not possible to save to file", 0},
    };
    for (const auto& c : cases) {
        messages.clear();
        // A file left by the first case would bring up the overwrite question and spoil the check
        // that a refused save writes nothing. Removing a file that is not there is no error.
        fs::remove(dir + "/ROWS" + Ext());
        Run(GetParam(), [&](EdForm& f) {
            Valid(f, "ROWS");
            for (size_t r = 0; r < c.rows.size(); ++r) {
                // Point would give this row count and spacing 1 and so make it more than a stray
                // entry.
                if (GetParam() == kFileChannels && c.rows[r].first.empty() && !c.rows[r].second.empty()) {
                    // A band with only a name after a blank row.
                    Point(f, int(r), "", "");
                    Cell(f, 1, int(r))->setText("B");
                } else {
                    Point(f, int(r), c.rows[r].first, c.rows[r].second);
                }
            }
            browseTo = dir;
            f.BtSave->click();
            // A refused save leaves the form changed, and the question on closing would be a
            // second message.
            gEdDirty = false;
        });
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty()) << messages.front();
            InstrFileRec rec;
            int16_t line = 0;
            ASSERT_TRUE(MdlRead(dir + "/ROWS" + Ext(), rec, line, false));
            EXPECT_EQ(rec.Count, c.count);
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        if (GetParam() == kFileChannels && c.rows.size() == 2)
            EXPECT_EQ(messages[0], "Frequency is required in row 2");
        else
            EXPECT_EQ(messages[0], c.message);
        EXPECT_FALSE(fs::exists(dir + "/ROWS" + Ext()));
    }
}

TEST_P(EdFlowTest, CsvChoiceWritesLowerCaseNameAndShowsUpperCase) {
    std::string caption;
    Run(GetParam(), [&](EdForm& f) {
        Valid(f, "Net");
        // Entry 1 of the list is the csv extension; the file gets it in lower case, the caption in
        // upper case.
        f.CbExt->setCurrentIndex(1);
        browseTo = dir;
        f.BtSave->click();
        caption = Caption(f);
        EXPECT_FALSE(gEdDirty);
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(fs::exists(dir + "/Net.csv"));
    EXPECT_EQ(caption, (GetParam() == kFileCable ? "Cable Model Editor - " : "Channel Table Editor - ") + std::string("Net.CSV"));
}

TEST_P(EdFlowTest, FailingOpenKeepsFormAndCaptionAndRemembersTheFolder) {
    fs::create_directory(dir + "/bad");
    const std::string bad = Write("bad/broken" + Ext(), Wrong());
    Run(GetParam(), [&](EdForm& f) {
        Valid(f, "MINE");
        // With the flag still set, Open would first ask about saving.
        gEdDirty = false;
        const std::string before = Caption(f);
        openPath = bad;
        f.BtOpen->click();
        EXPECT_EQ(Caption(f), before);
        EXPECT_EQ(f.TbName->text(), "MINE");
        EXPECT_EQ(gFilePaths[GetParam()], dir + "/bad");
        // The second dialog is cancelled, but the responder notes its start folder before that.
        // This shows that a failed load still moves the starting folder.
        openPath = "";
        f.BtOpen->click();
        ASSERT_EQ(openStarts.size(), 2u);
        EXPECT_EQ(openStarts[1], dir + "/bad");
    });
    EXPECT_EQ(messages.size(), 1u);  // the reader's report
}

TEST_P(EdFlowTest, OpenLoadsAndCaptionsTheFileTitle) {
    const std::string one = Write("one" + Ext(), Valid1());
    Run(GetParam(), [&](EdForm& f) {
        openPath = one;
        f.BtOpen->click();
        EXPECT_EQ(f.TbName->text(), "ONE");
        EXPECT_FALSE(gEdDirty);
        EXPECT_EQ(Caption(f), (GetParam() == kFileCable ? "Cable Model Editor - " : "Channel Table Editor - ") + ("one" + Ext()));
    });
}

// The stale flag must not lead to a question when the form closes itself. The script tests for a
// visible, started form, as being called alone does not prove that the editor opened.
TEST_P(EdFlowTest, BadStartPathClosesAtOnceWithoutTheQuestion) {
    gEdDirty = true;  // an earlier editor closed with its changes dropped
    gEdPath = Write("broken" + Ext(), Wrong());
    bool scriptRan = false;
    Run(GetParam(), [&](EdForm& f) { scriptRan = f.isVisible() && f.Started(); });
    EXPECT_FALSE(scriptRan);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0], "Data has changed. Save to file?");
    EXPECT_EQ(gEdPath, "");
}

// Four boxes come up: overwrite from Save, then changed and overwrite from Close, then changed
// once more when the form is closed after the script. The last No is queued for that one.
// Declining to overwrite must not be reported as a write error.
TEST_P(EdFlowTest, NoToTheOverwriteKeepsTheOldFileAndTheEditorChanged) {
    const std::string old = Write("OLD" + Ext(), Valid1());
    const std::string before = Slurp(old);
    Run(GetParam(), [&](EdForm& f) {
        Valid(f, "OLD");
        const std::string caption = Caption(f);
        browseTo = dir;
        answers = {"BtNo"};
        f.BtSave->click();
        EXPECT_TRUE(gEdDirty);
        EXPECT_EQ(Caption(f), caption);
        // Close, Yes, No again: still open with the changes.
        answers = {"BtYes", "BtNo"};
        f.BtClose->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.TbName->text(), "OLD");
        answers = {"BtNo"};
    });
    EXPECT_EQ(Slurp(old), before);
    ASSERT_EQ(messages.size(), 4u);
    for (const std::string& m : messages) EXPECT_EQ(m.find("Error writing"), std::string::npos) << m;
}

// No here means that the changes are dropped and the form is emptied, not that New is called off.
TEST_P(EdFlowTest, NewEmptiesAfterTheQuestion) {
    Run(GetParam(), [&](EdForm& f) {
        Valid(f, "GONE");
        answers = {"BtNo"};
        f.BtNew->click();
        EXPECT_EQ(f.TbName->text(), "");
        EXPECT_EQ(Cell(f, 2, 0)->text(), "");
        EXPECT_FALSE(gEdDirty);
        EXPECT_EQ(Caption(f), GetParam() == kFileCable ? "Cable Model Editor" : "Channel Table Editor");
    });
    EXPECT_EQ(messages, std::vector<std::string>{"Data has changed. Save to file?"});
}

TEST_P(EdFlowTest, DescriptionWithAQuoteIsRefused) {
    Run(GetParam(), [&](EdForm& f) {
        EXPECT_FALSE(Type(f, f.TbDescr, "it's"));
        EXPECT_EQ(f.TbDescr->text(), "it's");
        EXPECT_TRUE(Type(f, f.TbDescr, "plain"));
        gEdDirty = false;
    });
    EXPECT_EQ(messages, std::vector<std::string>{"Comma, single quote and/or double quote not allowed in description"});
}

// The text is set without Leave, so the save has to run the cell check itself. messages[0] is the
// question on closing and messages[1] the check's report; the close after the script may add
// another. The channel number box cuts the text to 12ab, which is still no number.
TEST_P(EdFlowTest, TextThatNeverPassedItsCheckIsReportedOnSave) {
    Run(GetParam(), [&](EdForm& f) {
        Valid(f, "RAW");
        Cell(f, 2, 0)->setText("12abc");  // typed, never left
        answers = {"BtYes"};
        browseTo = dir;
        f.close();  // the close box
        EXPECT_TRUE(f.isVisible());
        answers = {"BtNo"};
    });
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Only numeric input allowed in this field");
    EXPECT_TRUE(fs::is_empty(dir));
}

// The names end up in the test names and must be unique, so a third kind would need its own here.
INSTANTIATE_TEST_SUITE_P(Editors, EdFlowTest, ::testing::Values(kFileCable, kFileChannels),
                         [](const auto& info) { return info.param == kFileCable ? "CableModel" : "ChannelTable"; });

}  // namespace
