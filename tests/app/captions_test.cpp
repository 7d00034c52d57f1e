/*
 * Checks texts looked up by id, the expansion of their @ placeholders, window title templates, and
 * how texts reach Qt controls. The fixture points the gLangFamilyName hook at a function that
 * returns gFamily, so a test changes the instrument family by assigning a string. The hook is
 * global and is cleared after each test. The expected strings are those of the English table.
 */
#include "frame/captions.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/locale.h"
#include "qtapp_fixture.h"

namespace {

// The family the link reports: "" while no instrument is identified.
std::string gFamily;
std::string Family() { return gFamily; }

class Captions : public ::testing::Test {
protected:
    void SetUp() override {
        gFamily.clear();
        gLangFamilyName = Family;
    }
    void TearDown() override { gLangFamilyName = nullptr; }
};

TEST_F(Captions, PlaceholderExpansion) {
    struct {
        const char* text;
        const char* family;
        const char* expected;
    } const cases[] = {
        {"Connecting to @2.", "", "Connecting to Spectrum Analyzer."},
        {"@1/@2", "PVX", "Spectrum Analyzer/Spectrum Analyzer"},
        {"Disconnect from @3.", "PVX", "Disconnect from PVX."},
        {"Disconnect from @3.", "", "Disconnect from Spectrum Analyzer."},
        {"(c) @4", "", "(c) Tessarin"},
        {"@5 stays", "", "@5 stays"},
        {"ends with @", "", "ends with @"},
        {"@@3", "PVX", "@PVX"},
        {"mail@@@4", "", "mail@@Tessarin"},
        {"", "", ""},
        {"@0@", "", "@0@"},
    };
    // The table shows the rules: @3 is the family and falls back to the general name while that is
    // empty, and an unknown digit or a lone @ stays as it is. In "@@3" the first @ has no digit
    // after it and is copied, then @3 is expanded.
    for (const auto& c : cases) {
        gFamily = c.family;
        EXPECT_EQ(LangExpandAt(c.text), c.expected) << c.text;
    }
    gLangFamilyName = nullptr;  // no link: nothing identified
    EXPECT_EQ(LangExpandAt("@3"), "Spectrum Analyzer");
}

TEST_F(Captions, TextsFromTheLanguageLibrary) {
    EXPECT_EQ(LangStr(10110), "Connecting to Spectrum Analyzer.");
    gFamily = "PVX";
    EXPECT_EQ(LangStr(16609), "Disconnect from PVX.");
    gFamily.clear();
    EXPECT_EQ(LangStr(16609), "Disconnect from Spectrum Analyzer.");
    // This id has no text, which the tests below use as the missing case: a plain lookup gives an
    // empty string, and so does one with an argument.
    EXPECT_EQ(LangStr(12312), "");
    EXPECT_EQ(LangStr1Arg(12510, "5"), "Error 5.");
    // Expansion runs on the formatted text, so an argument is expanded too.
    EXPECT_EQ(LangStr1Arg(12510, "@2"), "Error Spectrum Analyzer.");
    EXPECT_EQ(LangStr2Arg(10117, "1", "3"), "Printing page 1 of 3. Please wait ...");
    EXPECT_EQ(LangStr1Arg(12312, "x"), "");
    // The default is expanded like a stored text, but its %s stays because no argument is filled
    // in.
    EXPECT_EQ(LangStrDef(12312, "By @4 %s"), "By Tessarin %s");
    EXPECT_EQ(LangStrDef(12311, "unused"), "Spectrum Analyzer");
}

// Texts are remembered after their first lookup; what a remembered text
// expands to still follows the family, whoever names it, and a default
// still shows for an id without a text.
std::string OtherFamily() { return "QRT"; }

TEST_F(Captions, RememberedTextsFollowTheFamily) {
    for (int round = 0; round < 2; ++round) {
        // Dropping the remembered texts makes the first lookup of the round a real one and the
        // next a remembered one. The second round proves that this still holds after a drop.
        LangMemoDrop();
        gFamily = "PVX";
        EXPECT_EQ(LangStr(16609), "Disconnect from PVX.");
        EXPECT_EQ(LangStr(16609), "Disconnect from PVX.");
        gFamily = "PVY";
        EXPECT_EQ(LangStr(16609), "Disconnect from PVY.");
        EXPECT_EQ(LangStrDef(16609, "unused"), "Disconnect from PVY.");
        gLangFamilyName = OtherFamily;
        // Here the hook itself changes, not the string behind it. A memory that kept the expanded
        // text would still show PVY.
        EXPECT_EQ(LangStr(16609), "Disconnect from QRT.");
        gLangFamilyName = nullptr;
        EXPECT_EQ(LangStr(16609), "Disconnect from Spectrum Analyzer.");
        gLangFamilyName = Family;
        EXPECT_EQ(LangStr(16609), "Disconnect from PVY.");
        // No family in it: the same text whatever the family.
        EXPECT_EQ(LangStr(10110), "Connecting to Spectrum Analyzer.");
        EXPECT_EQ(LangStrDef(12312, "first"), "first");
        // The earlier default must not have been remembered as the text of this id.
        EXPECT_EQ(LangStrDef(12312, "then @3"), "then PVY");
        EXPECT_EQ(LangStr(12312), "");
    }
}

TEST_F(Captions, WindowTitles) {
    LocSettingsRec loc;
    loc.shortDateFormat = "dd.MM.yyyy";
    loc.longTimeFormat = "HH:mm:ss";
    // The override fixes the date and time formats, so the result does not depend on the machine.
    // It is global and has to be cleared at the end.
    LocSetOverride(loc);
    const std::string tmpl = LangStr(16862) + LangStr(16861) + LangStr(16863) + LangStr(16861) + LangStr(16864);
    EXPECT_EQ(tmpl, "%w  %d  %t");
    // A date of 0 means none: both fields vanish, and the blanks left at the end are trimmed.
    EXPECT_EQ(TitleExpand(tmpl, "Sweep 3", 0), "Sweep 3");
    // The whole part counts days and the fraction is the time of day: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(TitleExpand(tmpl, "Sweep 3", 45658.75), "Sweep 3  01.01.2025  18:00:00");
    EXPECT_EQ(TitleExpand("%t (%w) %w", "A", 45658.75), "18:00:00 (A) A");
    // Without a placeholder the title is returned untouched, trailing blanks included.
    EXPECT_EQ(TitleExpand("Plain title  ", "A", 45658.75), "Plain title  ");
    EXPECT_EQ(TitleExpand("%d %d", "A", 0), "");
    LocClearOverride();
}

TEST_F(Captions, ControlsAndForms) {
    // Qt widgets need an application object, so this comes before the first of them.
    NeedQtApp();
    QLineEdit edit;
    edit.setText("design text");
    LangCtrlSet(&edit, 12312);  // no text: the design text stays
    EXPECT_EQ(edit.text(), "design text");
    QComboBox combo;
    combo.addItem("first");
    // The box is editable so that its text could be replaced at all; otherwise the check would
    // prove nothing.
    combo.setEditable(true);
    combo.setEditText("typed");
    LangCtrlSet(&combo, 12311);  // a combo box never takes a text
    EXPECT_EQ(combo.currentText(), "typed");
    QPushButton button("design");
    button.setGeometry(10, 20, 30, 40);
    LangCtrlSet(&button, 12311);
    EXPECT_EQ(button.text(), "Spectrum Analyzer");
    EXPECT_EQ(button.geometry(), QRect(10, 20, 30, 40));  // no correction in the English table
    QWidget form;
    form.setWindowTitle("design");
    LangFormSet(&form, 10110, 10110);
    EXPECT_EQ(form.windowTitle(), "Connecting to Spectrum Analyzer.");
}

TEST_F(Captions, LibraryMissingText) {
    // The missing file here is the language library itself. Its name appears in capitals, and \r
    // separates the lines.
    EXPECT_EQ(LangLibMissingText("liborvlng.so"),
              "Orvista library LIBORVLNG.SO can not be loaded.\rRun setup again.\rOrvista aborted.");
}

}  // namespace
