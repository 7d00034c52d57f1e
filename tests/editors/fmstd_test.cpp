// The standards editor's form: files in and out, checks, entry checks,
// type changes and what it shows.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <memory>

#include "ed_locale.h"
#include "edform_fixture.h"
#include "editors/fmstd.h"
#include "files/edcols.h"
#include "files/mdlfile.h"
#include "frame/edval.h"
#include "instrfiles/edopen.h"
#include "platform/locale.h"

namespace fs = std::filesystem;

namespace {

std::string Fx(const std::string& name) { return std::string(ORV_TESTS_DIR) + "/editors/fixtures/" + name; }

// Runs the standards form directly: it is built and loaded but not shown, and the tests call its
// methods themselves.
class FmStdTest : public EdFormTest {
protected:
    void SetUp() override {
        EdFormTest::SetUp();
        Prepare(4);
    }
    // The path is set before FormLoad, which reads it to fill the form. An empty path gives a
    // blank form. The caller owns the form.
    std::unique_ptr<FmStdsEditor> Start(const std::string& path = "") {
        gEdPath = path;
        auto f = std::make_unique<FmStdsEditor>();
        f->FormLoad();
        return f;
    }
    static std::string Text(FmStdsEditor* f, const char* box) { return f->Tb(box)->text().toStdString(); }
    // Takes the type's code as stored in the file, not its place in the list, so the code is
    // looked up in the type table first. The form reacts to the new list position as it would to a
    // user's choice.
    static void SetType(FmStdsEditor* f, uint8_t code) {
        f->Cb("CbMeasType")->setCurrentIndex(EdColIndexOfUnit(gEdStdTypes, code));
    }
    // Replaces the first occurrence only. A missing text fails the test, so a rewrite that no
    // longer applies to its fixture is noticed.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
};

// Loads one fixture per type, saves it at once and compares the texts. The file name is built from
// the standard's name and a suffix for its type, so an occupied bandwidth standard OBW 99 becomes
// OBW 99 (OBW).zqu.
TEST_F(FmStdTest, EveryTypeShowsTheFileAndSavesBackTheSameText) {
    struct Case {
        const char* fixture;
        const char* saved;
        std::vector<std::pair<std::string, std::string>> rewrites;  // what the form stores otherwise
    };
    const Case cases[] = {
        {"autocp.zqu", "AUTO CP (CP).zqu", {}},
        {"obw.zqu", "OBW 99 (OBW).zqu", {}},
        {"gsm.zqu", "GSM (TDMA).zqu", {}},
        {"cn.zqu", "CATV CN (CN).zqu", {}},
        // An empty offset box stores -1.
        {"cso.zqu", "CSO 1 (CTB CSO).zqu", {{"Freq. Offset,-750000", "Freq. Offset,-1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        auto f = Start(Fx(c.fixture));
        // Loading fills many boxes and lists, and none of that may count as a change.
        EXPECT_FALSE(gEdDirty);
        ASSERT_TRUE(f->Save());
        std::string expected = Slurp(Fx(c.fixture));
        for (const auto& [from, to] : c.rewrites) expected = Replace(expected, from, to);
        EXPECT_EQ(Slurp(dir + "/" + c.saved), expected);
        EXPECT_FALSE(gEdDirty);
        gEdDirty = false;
    }
}

// What an empty box is stored as depends on the field and on the type. For the first fixture an
// empty sweep time gives -1 and an empty span 0, while the TDMA fixture stores -1 for its span.
TEST_F(FmStdTest, AutoWithEmptyBoxesAndTheTdmaFields) {
    auto f = Start(Fx("autocp.zqu"));
    EXPECT_EQ(Text(f.get(), "TbSWT1"), "");
    EXPECT_EQ(Text(f.get(), "TbSpan1"), "");
    EXPECT_TRUE(f->Ck("CbAutoSWT1")->isChecked());
    EXPECT_FALSE(f->Tb("TbSWT1")->isEnabled());
    EXPECT_EQ(f->Cb("CbCHPUnit1")->currentText(), "dBuV");
    InstrFileRec rec;
    ASSERT_TRUE(f->StdFormToRec(rec));
    EXPECT_EQ(rec.SWT1, -1);
    EXPECT_EQ(rec.Span1, 0);
    EXPECT_EQ(rec.MeasTime1, -1);

    // The flag is shared by all forms, so it is cleared before the next one starts.
    gEdDirty = false;
    auto t = Start(Fx("gsm.zqu"));
    InstrFileRec tdma;
    ASSERT_TRUE(t->StdFormToRec(tdma));
    EXPECT_EQ(tdma.MeasType, 5);
    EXPECT_EQ(tdma.CBW1, -1);
    EXPECT_EQ(tdma.Span1, -1);
    EXPECT_EQ(tdma.AutoSpan1, 0);
    EXPECT_EQ(tdma.Unit1, 22);
    EXPECT_DOUBLE_EQ(tdma.MeasTime1, 0.000577);
    // A TDMA standard needs its measurement time. The save must stop at this check, before it asks
    // for a folder, which is why browsed stays 0.
    t->Tb("TbMeasTime1")->clear();
    EXPECT_FALSE(t->Save());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "You must enter a measurement time");
    EXPECT_EQ(browsed, 0);
}

// One form goes through all steps. Each step supplies what the last message asked for and, where
// needed, opens the next gap. The check stops at the first gap it finds, so each step gives
// exactly one message, and the order of the steps is the order of the checks.
TEST_F(FmStdTest, TheChecksBeforeSavingComeInOrder) {
    auto f = Start();
    struct Step {
        std::function<void(FmStdsEditor*)> change;
        const char* message;
    };
    const Step steps[] = {
        {[](FmStdsEditor*) {}, "You must enter a standard name"},
        {[](FmStdsEditor* f) {
             f->Tb("TbName")->setText("GSM");
             // Without the automatic setting the empty sweep time counts as missing.
             f->Ck("CbAutoSWT1")->setChecked(false);
         },
         "You must enter a sweeptime"},
        {[](FmStdsEditor* f) {
             f->Tb("TbSWT1")->setText("0.1");
             f->Ck("CbAutoSpan1")->setChecked(false);
         },
         "You must enter a span"},
        {[](FmStdsEditor* f) { f->Tb("TbSpan1")->setText("2000000"); }, "You must enter a channel bandwidth"},
        {[](FmStdsEditor* f) {
             f->Tb("TbCBW1")->setText("1000000");
             // Type 10 brings the second block into the checks, so the sweep time message comes
             // again, this time for TbSWT2.
             SetType(f, 10);
             f->Ck("CbAutoSWT2")->setChecked(false);
         },
         "You must enter a sweeptime"},
        {[](FmStdsEditor* f) {
             f->Tb("TbSWT2")->setText("1");
             f->Ck("CbFreqCoupled2")->setChecked(true);
         },
         "You must enter a frequency offset"},
        {[](FmStdsEditor* f) {
             f->Tb("TbFreqOffset2")->setText("1000");
             // This reference mode needs a typed value, so the emptied box is now a gap.
             f->Cb("CbRefMeas1")->setCurrentIndex(EdColIndexOfUnit(gEdStdRefModes, 2));
             f->Tb("TbManualRef1")->clear();
         },
         "You must enter a Manual Reference"},
        {[](FmStdsEditor* f) { f->Tb("TbManualRef1")->setText("-10"); }, "You must enter a channel bandwidth"},
        {[](FmStdsEditor* f) { f->Tb("TbCBW2")->setText("1000000"); }, "You must enter a ratio channel bandwidth"},
    };
    for (const Step& s : steps) {
        s.change(f.get());
        messages.clear();
        EXPECT_FALSE(f->StdCheckBeforeSave());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], s.message);
    }
    // The last missing value. The check now passes without a message.
    f->Tb("TbRatioCBW2")->setText("500000");
    messages.clear();
    EXPECT_TRUE(f->StdCheckBeforeSave());
    EXPECT_TRUE(messages.empty());
}

// A blank form starts as a channel power standard, so the name GSM is saved as GSM (CP).zqu. The
// window title shows the extension in capitals.
TEST_F(FmStdTest, AChannelPowerStandardIsSavedUnderItsSuffix) {
    auto f = Start();
    f->Tb("TbName")->setText("GSM");
    f->Tb("TbCBW1")->setText("1000000");
    ASSERT_TRUE(f->Save());
    EXPECT_TRUE(fs::exists(dir + "/GSM (CP).zqu"));
    EXPECT_EQ(f->windowTitle(), "Standards Editor - GSM (CP).ZQU");
    EXPECT_FALSE(gEdDirty);
    // Declining to replace it leaves the changes unsaved, without an error.
    f->Tb("TbDescr")->setText("again");
    // The second save meets the file just written and gets No. Save returns false and the flag
    // stays set, but declining is not reported as a write error, and the old file keeps its text.
    answers = {"BtNo"};
    messages.clear();
    EXPECT_FALSE(f->Save());
    EXPECT_TRUE(gEdDirty);
    for (const auto& m : messages) EXPECT_EQ(m.find("Error writing"), std::string::npos) << m;
    EXPECT_EQ(Slurp(dir + "/GSM (CP).zqu").find("again"), std::string::npos);
    // "none" is no name.
    f->Tb("TbName")->setText("NoNe");
    messages.clear();
    EXPECT_FALSE(f->Save());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The chosen standard name is invalid");
}

// Setting the text from code goes past the entry check, so the save has to find it itself. The
// automatic setting is switched off first, because only then is the sweep time read from its box.
// The save stops before asking for a folder and writes no file.
TEST_F(FmStdTest, ARefusedTextReachingTheSaveIsReportedNotRead) {
    auto f = Start(Fx("obw.zqu"));
    f->Ck("CbAutoSWT1")->setChecked(false);
    f->Tb("TbSWT1")->setText("abc");
    EXPECT_FALSE(f->Save());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Only numeric input allowed in this field");
    EXPECT_EQ(browsed, 0);
    EXPECT_FALSE(fs::exists(dir + "/OBW 99 (OBW).zqu"));
}

TEST_F(FmStdTest, EntryChecksRefuseNonNumbersAndClampBothNotations) {
    auto f = Start();
    // Runs with a decimal point first, then with a decimal comma. In both, 1,5 and 1.5 must be
    // read as 1.5, and a number with grouped digits must be refused, not read as some other value.
    for (bool comma : {false, true}) {
        SCOPED_TRACE(comma);
        EdLocale locale;
        if (!locale.Begin(comma)) GTEST_SKIP() << "no decimal-comma locale";
        SetType(f.get(), 5);
        f->Tb("TbSWT1")->setText("100");
        for (const char* t : {"1,5", "1.5"}) {
            f->Tb("TbMeasTime1")->setText(t);
            EXPECT_TRUE(f->EntryCheck(f->Tb("TbMeasTime1"))) << t;
            InstrFileRec rec;
            ASSERT_TRUE(f->StdFormToRec(rec));
            EXPECT_EQ(rec.MeasTime1, 1.5) << t;
        }
        messages.clear();
        f->Tb("TbMeasTime1")->setText(QString::fromStdString(locale.Grouped()));
        EXPECT_FALSE(f->EntryCheck(f->Tb("TbMeasTime1")));
        EXPECT_EQ(messages.size(), 1u);
    }
    // Five boxes of different blocks and purposes each refuse x1 with one message of their own,
    // and the text stays for the user to correct.
    SetType(f.get(), 10);
    messages.clear();
    for (const char* box : {"TbRatioCBW2", "TbSWT1", "TbSpan3", "TbManualRef1", "TbFreqOffset2"}) {
        f->Tb(box)->setText("x1");
        EXPECT_FALSE(f->EntryCheck(f->Tb(box))) << box;
        EXPECT_EQ(Text(f.get(), box), "x1");
    }
    EXPECT_EQ(messages.size(), 5u);
    // An empty box passes the entry check. Whether a value is needed is decided only by the checks
    // before saving.
    f->Tb("TbSWT1")->clear();
    EXPECT_TRUE(f->EntryCheck(f->Tb("TbSWT1")));
    // A typed value is clamped by its own box: CTB / CSO's block 1 bandwidth
    // bounds the spans of all three blocks.
    SetType(f.get(), 249);
    // Both spans are out of range on purpose and stay so until block 1's bandwidth is checked.
    // That check then lowers 5e9 to 10000000 and raises 50 to 100, although neither span box was
    // left.
    f->Tb("TbSpan2")->setText("5e9");
    f->Tb("TbSpan3")->setText("50");
    f->Tb("TbCBW1")->setText("1000000");
    EXPECT_TRUE(f->EntryCheck(f->Tb("TbCBW1")));
    EXPECT_EQ(Text(f.get(), "TbSpan2"), "10000000");
    EXPECT_EQ(Text(f.get(), "TbSpan3"), "100");
}

// A new type brings its own limits, applied at once to what the boxes hold. Type 7 cuts 2e9 to
// 1200000000, and type 4 raises 1 to 1000 / 1.2, about 833.33. That is no round decimal, so it is
// compared with a tolerance.
TEST_F(FmStdTest, ATypeChangeClampsTheBoxesAndRelaysTheBlocks) {
    auto f = Start();
    f->Tb("TbCBW1")->setText("2e9");
    SetType(f.get(), 7);
    EXPECT_EQ(Text(f.get(), "TbCBW1"), "1200000000");
    f->Tb("TbCBW1")->setText("1");
    // The type is already 7, so the list does not change and the 1 stays in the box until type 4
    // is chosen.
    SetType(f.get(), 7);
    SetType(f.get(), 4);
    EXPECT_NEAR(EdVal(Text(f.get(), "TbCBW1")), 1000 / 1.2, 1e-9);
    EXPECT_TRUE(gEdDirty);
    EXPECT_TRUE(f->Ctl("Frame2")->isHidden());
    // Width with a single block, kept to show that the form widens for three blocks and comes back
    // to the same size.
    const int narrow = f->width();
    SetType(f.get(), 249);
    EXPECT_FALSE(f->Ctl("Frame3")->isHidden());
    EXPECT_GT(f->width(), narrow);
    // 8 VSB under carrier / noise, then CTB / CSO, and back.
    SetType(f.get(), 10);
    QComboBox* freq = f->Cb("CbFrqInputMode1");
    ASSERT_EQ(freq->count(), 4);
    // Chooses the entry that only type 10 offers. Under type 249 the list has three entries and
    // the choice falls back to Channel. Going back to type 10 restores the fourth entry, but not
    // the earlier choice.
    freq->setCurrentIndex(EdColIndexOfUnit(gEdStdFreqModes, 2));
    SetType(f.get(), 249);
    EXPECT_EQ(freq->count(), 3);
    EXPECT_EQ(freq->currentText(), "Channel");
    SetType(f.get(), 10);
    EXPECT_EQ(freq->count(), 4);
    EXPECT_EQ(freq->currentText(), "Channel");
    SetType(f.get(), 4);
    EXPECT_TRUE(f->Ctl("Frame2")->isHidden());
    EXPECT_EQ(f->width(), narrow);
}

TEST_F(FmStdTest, ACarrierNoiseFileShowsTwoBlocksWithItsValues) {
    auto f = Start(Fx("cn.zqu"));
    f->resize(f->size());
    // The form is never shown, so isVisible would be false for all its parts. isHidden tells
    // whether a block itself was hidden.
    EXPECT_FALSE(f->Ctl("Frame1")->isHidden());
    EXPECT_FALSE(f->Ctl("Frame2")->isHidden());
    EXPECT_TRUE(f->Ctl("Frame3")->isHidden());
    EXPECT_EQ(static_cast<QGroupBox*>(f->Ctl("FrNoiseCorrection2"))->title(), "Inherent Noise Correction");
    // A loaded file appears in the title with its full path, while a save puts only the file name
    // there.
    EXPECT_EQ(f->windowTitle().toStdString(), "Standards Editor - " + Fx("cn.zqu"));
    const std::pair<const char*, const char*> values[] = {
        {"TbCBW1", "5000000"}, {"TbSpan1", "8000000"}, {"TbSWT1", "0.2"},       {"TbManualRef1", "-20"},
        {"TbCBW2", "4750000"}, {"TbSWT2", "2"},        {"TbRatioCBW2", "4000000"}, {"TbFreqOffset2", "2750000"},
        {"TbSpan2", ""}};
    for (auto& [box, text] : values) EXPECT_EQ(Text(f.get(), box), text) << box;
    EXPECT_EQ(f->Cb("CbRefMeas1")->currentText(), "Manual Reference");
    EXPECT_TRUE(f->Tb("TbManualRef1")->isEnabled());
    // grab draws the form into an image without showing it on a screen.
    const QImage img = f->grab().toImage();
    // Counts dark pixels in a widget's area, leaving out a margin of about three pixels so that
    // the frame is not taken for text. The widget's place in the form is used directly as its
    // place in the image, so one image pixel must stand for one form pixel.
    auto inked = [&img, &f](QWidget* w) {
        const QRect r(w->mapTo(f.get(), QPoint(0, 0)), w->size());
        int dark = 0;
        for (int y = r.top() + 3; y < r.bottom() - 2; ++y)
            for (int x = r.left() + 3; x < r.right() - 2; ++x) dark += qGray(img.pixel(x, y)) < 100;
        return dark;
    };
    // Empty boxes have nothing to draw, and disabled ones may draw their text too pale to count as
    // dark, so both are left out.
    for (auto& [box, text] : values)
        if (*text && f->Tb(box)->isEnabled()) { EXPECT_GT(inked(f->Tb(box)), 0) << box; }
    EXPECT_EQ(inked(f->Tb("TbSpan2")), 0);
    // The form ends after block 2's buttons.
    EXPECT_EQ(f->width(), 11550 / 15);
}

}  // namespace
