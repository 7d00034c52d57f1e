// A standard whose bandwidth, detector or unit the editor's lists lack (an
// instrument may send them): the editor shows the value as it is and an
// untouched save writes back what was read.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/qtapp_fixture.h"
#include "editors/edform_fixture.h"
#include "files/edcols.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"
#include "instrfiles/mdlcmds.h"
#include "platform/dialogseam.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// Sends standard files through the real editor dialog and compares what it saves, byte for byte,
// with what it read. Edit writes the input file, stores the test's steps in onEditor and opens the
// editor. The responder set up in SetUp is called with the dialogs that appear: it runs those
// steps on the editor, points the folder dialog at the out folder, and passes other dialogs to
// EdAnswerNo along with the message list. Results are copied into locals of the test during the
// steps and checked after the editor is gone.
std::string Slurp(const std::string& path) {
    // Binary mode keeps the CR LF pairs as they are on disk, which the comparison of whole files
    // depends on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines joined with CR LF, the last one included.
std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

using Shown = std::map<std::string, std::string>;  // list -> the text it shows

class StdChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        NeedQtApp();
        // mkdtemp writes the final name over the X characters, so the template must be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/orvstdchXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Saved files go to a folder of their own, so in.zqu is not counted among them and cannot
        // be overwritten by a save.
        fs::create_directory(dir + "/out");
        SeamSetResponder([this](QDialog* d) {
            const QString name = d->objectName();
            if (name == "FmStdsEditor") {
                // Calling an empty std::function throws, hence the test before the call; onEditor
                // is empty outside Edit.
                if (onEditor) onEditor(d);
                return;
            }
            if (name == "GnlBrowseFolder") {
                // The cast is unchecked and rests on the object name, so a dialog with this name
                // has to be a QFileDialog.
                static_cast<QFileDialog*>(d)->setDirectory(FsPathToQ(dir + "/out"));
                d->done(QDialog::Accepted);
                return;
            }
            EdAnswerNo(d, messages);
        });
    }
    void TearDown() override { EdTestEnd(dir); }
    // Opens the file in the editor as the program does; f runs while the
    // editor is up.
    void Edit(const std::string& text, std::function<void(QDialog*)> f) {
        const std::string path = dir + "/in.zqu";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the editor opens it.
        std::ofstream(path, std::ios::binary) << text;
        // Must be in place before EdOpen, because the responder runs these steps from within that
        // call.
        onEditor = std::move(f);
        gEdPath = path;
        EdOpen(kFileStandard);
        // The steps refer to locals of the calling test, so they are dropped before those locals
        // go out of scope.
        onEditor = {};
    }
    static std::string ShownText(QDialog* d, const std::string& list) {
        auto* c = d->findChild<QComboBox*>(QString::fromStdString(list));
        // A list that does not exist gives a text that matches no expected value. The test then
        // fails with the name of the list instead of following a null pointer.
        return c ? c->currentText().toStdString() : "(no " + list + ")";
    }
    static void Click(QDialog* d, const char* button) {
        auto* b = d->findChild<QPushButton*>(button);
        // A fatal assertion leaves just this function; the steps of the caller go on with the next
        // click.
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    std::vector<std::string> Saved() {
        std::vector<std::string> names;
        // The order of a directory listing is unspecified, so the result serves for cleaning up
        // and not for comparing by position.
        for (const auto& e : fs::directory_iterator(dir + "/out")) names.push_back(e.path().filename().string());
        return names;
    }

    std::string dir;
    std::vector<std::string> messages;
    std::function<void(QDialog*)> onEditor;
};

TEST_F(StdChoiceTest, AnUnlistedValueIsShownAsItIsAndSavedBackUntouched) {
    struct Case {
        const char* saved;
        std::vector<std::string> lines;
        Shown shown;
    };
    // The same key comes several times in one file, once per measurement block, and its position
    // decides the block: in NARROW the first Resolution Bandwidth, 200, shows in CbRBW1 and the
    // second, 3000000, in CbRBW2. The lines also fix the number format, with a blank before a
    // positive number, none before a minus sign, and no zero before the point, as in .2.
    const Case cases[] = {
        {"WIDE (CP).zqu",
         {"Standard Name,WIDE", "Measurement Type,Channel Power", "Auto Resolution Bandwidth,Off",
          "Resolution Bandwidth, 3000000", "Auto Video Bandwidth,On", "Video Bandwidth, 300000",
          "Channel Bandwidth, 5000000", "Auto Sweeptime,On", "Sweeptime,-1", "Trace Detector,Average",
          "Auto Span,On", "Span, 0", "Unit,dBuV/m"},
         {{"CbRBW1", "3 MHz"}, {"CbTrcDet1", "Average"}, {"CbCHPUnit1", "dBuV/m"}}},
        {"NARROW (CN).zqu",
         {"Standard Name,NARROW", "Measurement Type,Carrier / Noise", "Auto Resolution Bandwidth,Off",
          "Resolution Bandwidth, 200", "Auto Video Bandwidth,On", "Video Bandwidth, 3000",
          "Channel Bandwidth, 5000000", "Auto Sweeptime,On", "Sweeptime, .2", "Trace Detector,Auto Peak",
          "Auto Span,Off", "Span, 8000000", "Unit,dBmV", "Freq. Input Mode,Vision Carrier Freq.",
          "Reference Mode,Manual Reference", "Manual Reference,-20", "Auto Resolution Bandwidth,Off",
          "Resolution Bandwidth, 3000000", "Auto Video Bandwidth,Off", "Video Bandwidth, 100",
          "Channel Bandwidth, 4750000", "Auto Sweeptime,Off", "Sweeptime, 2", "Trace Detector,Quasi Peak",
          "Auto Span,On", "Span, 0", "Ratio Channel BW, 4000000",
          "Coupled to Reference Channel and Frequency Offset,On", "Freq. Offset, 2750000",
          "System Noise Correction,Off"},
         {{"CbRBW1", "200 Hz"}, {"CbRBW2", "3 MHz"}, {"CbTrcDet2", "Quasi Peak"}, {"CbCHPUnit1", "dBmV"}}},
        {"CSO 2 (CTB CSO).zqu",
         {"Standard Name,CSO 2", "Measurement Type,CSO", "Auto Resolution Bandwidth,On",
          "Resolution Bandwidth, 30000", "Auto Video Bandwidth,On", "Video Bandwidth, 30",
          "Channel Bandwidth, 6000000", "Auto Sweeptime,On", "Sweeptime, .05", "Trace Detector,Sample",
          "Auto Span,On", "Span, 10000000", "Unit,W", "Freq. Input Mode,Channel",
          "Manual Reference Enabled,Off", "Manual Reference, 0", "Auto Resolution Bandwidth,Off",
          "Resolution Bandwidth, 120000", "Auto Video Bandwidth,Off", "Video Bandwidth, 10",
          "Auto Sweeptime,Off", "Sweeptime, 4", "Trace Detector,Average", "Auto Span,Off", "Span, 2000000",
          "Coupled to Reference Channel and Frequency Offset,On", "Freq. Offset, 250000",
          "System Noise Correction,On", "Auto Resolution Bandwidth,Off", "Resolution Bandwidth, 9000",
          "Auto Video Bandwidth,Off", "Video Bandwidth, 100000", "Auto Sweeptime,Off", "Sweeptime, 8",
          "Trace Detector,Quasi Peak", "Auto Span,Off", "Span, 1000000",
          "Coupled to Reference Channel and Frequency Offset,On", "Freq. Offset,-750000",
          "System Noise Correction,On"},
         {{"CbRBW2", "120 kHz"}, {"CbRBW3", "9 kHz"}, {"CbTrcDet2", "Average"}, {"CbTrcDet3", "Quasi Peak"},
          {"CbCHPUnit1", "W"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        const std::string text = Crlf(c.lines);
        Shown shown;
        Edit(text, [&](QDialog* d) {
            // The lists are read before the save, so they show what loading alone produced.
            for (const auto& [list, want] : c.shown) shown[list] = ShownText(d, list);
            Click(d, "BtSave");
            Click(d, "BtClose");
        });
        EXPECT_EQ(shown, c.shown);
        // The name is built from the standard's name and a mark for its type, so WIDE as Channel
        // Power becomes WIDE (CP).zqu. The content must equal the input in full, including line
        // ends.
        EXPECT_EQ(Slurp(dir + "/out/" + c.saved), text);
        // The streamed part is evaluated just when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.empty()) << messages.front();
        // The out folder is emptied so that a file left by one case cannot stand in for a save
        // that a later case failed to make.
        for (const std::string& n : Saved()) fs::remove(dir + "/out/" + n);
        messages.clear();
    }
}

TEST_F(StdChoiceTest, TheExtraEntryIsOneChoiceAmongTheListedAndGoesWithTheFile) {
    // Differs from the WIDE case above in detector and unit, which leaves the 3 MHz bandwidth as
    // the value under test.
    const std::string text = Crlf({"Standard Name,WIDE", "Measurement Type,Channel Power",
                                   "Auto Resolution Bandwidth,Off", "Resolution Bandwidth, 3000000",
                                   "Auto Video Bandwidth,On", "Video Bandwidth, 300000", "Channel Bandwidth, 5000000",
                                   "Auto Sweeptime,On", "Sweeptime,-1", "Trace Detector,RMS", "Auto Span,On",
                                   "Span, 0", "Unit,dBm"});
    const std::string out = dir + "/out/WIDE (CP).zqu";
    std::vector<std::string> items;
    std::string picked, pickedBack;
    int countAfterNew = 0;
    std::string afterNew;
    Edit(text, [&](QDialog* d) {
        auto* rbw = d->findChild<QComboBox*>("CbRBW1");
        for (int i = 0; i < rbw->count(); ++i) items.push_back(rbw->itemText(i).toStdString());
        // A listed bandwidth, saved; then the file's own again, saved.
        rbw->setFocus();
        // The key press changes the selection as an operator would: one entry up from 3 MHz is 1
        // MHz.
        QTest::keyClick(rbw, Qt::Key_Up);
        Click(d, "BtSave");
        picked = Slurp(out);
        // With the first file gone, the second save finds the name free, and pickedBack can hold
        // just what that save wrote.
        fs::remove(out);
        QTest::keyClick(rbw, Qt::Key_Down);
        Click(d, "BtSave");
        // Going back to the file's own entry must restore the whole file, so the extra entry has
        // to survive the choice of another one.
        pickedBack = Slurp(out);
        // A new standard has only the listed bandwidths.
        Click(d, "BtNew");
        // The same list object is read again: New takes the extra entry out of it and leaves the
        // ten fixed ones, with 1 kHz selected.
        countAfterNew = rbw->count();
        afterNew = rbw->currentText().toStdString();
    });
    const std::vector<std::string> listed = {"100 Hz",  "300 Hz",  "1 kHz",   "3 kHz", "10 kHz", "30 kHz",
                                             "100 kHz", "200 kHz", "300 kHz", "1 MHz", "3 MHz"};
    EXPECT_EQ(items, listed);
    // The blank in front and the line end behind make this match the exact number, not the start
    // of a longer one such as 10000000.
    EXPECT_NE(picked.find("Resolution Bandwidth, 1000000\r\n"), std::string::npos) << picked;
    EXPECT_EQ(pickedBack, text);
    EXPECT_EQ(countAfterNew, 10);
    EXPECT_EQ(afterNew, "1 kHz");
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
