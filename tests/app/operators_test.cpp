/*
 * Exercises the global list of recent operator names, gMeasPersons, through its add, read, save
 * and load routines and through the modal dialog that picks a name. The list is global and would
 * carry names from one test into the next, so the fixture empties it before each test. Dialog
 * tests hand their answer to Run, which lets it work on the open form; each answer ends by
 * clicking OK or Cancel.
 */
#include "frame/operators.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/fmmeasperson.h"
#include "frame_fixture.h"
#include "platform/cp1252.h"

namespace {

class Operators : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Set({});
    }
    // The list is taken by value because resize pads it with empty names, or cuts it, to exactly
    // kIniMeasPersons entries.
    static void Set(std::vector<std::string> names) {
        names.resize(kIniMeasPersons);
        for (int i = 0; i < kIniMeasPersons; ++i) gMeasPersons[i] = names[size_t(i)];
    }
    static std::vector<std::string> List() { return {gMeasPersons, gMeasPersons + kIniMeasPersons}; }
    // Runs the operator dialog with the answer given.
    void Run(std::function<void(FmMeasPerson*)> answer) {
        // The answer must be registered before the dialog opens. A dialog of another class reaches
        // the callback as null.
        Answer([answer](QDialog* d) { answer(dynamic_cast<FmMeasPerson*>(d)); });
        MeasPersonDlgOpen();
    }
};

TEST_F(Operators, MostRecentFirstWithoutRepeats) {
    using L = std::vector<std::string>;
    const struct {
        L before;
        std::string name;
        L after;
    } cases[] = {
        {{"A", "B", "C", "D", "E"}, "C", {"C", "A", "B", "D", "E"}},
        {{"A", "B", "C", "D", "E"}, "F", {"F", "A", "B", "C", "D"}},
        {{"A", "B"}, "a", {"a", "A", "B", "", ""}},  // letter case makes two names
        {{"A", "B"}, "", {"A", "B", "", "", ""}},
        {{}, "A", {"A", "", "", "", ""}},
        {{"A", "B", "C"}, "A", {"A", "B", "C", "", ""}},
    };
    for (const auto& c : cases) {
        Set(c.before);
        MeasPersonAdd(c.name);
        EXPECT_EQ(List(), c.after) << c.name;
    }
}

TEST_F(Operators, CurrentOperatorOrNone) {
    EXPECT_EQ(MeasPersonGet(), "- - -");
    Set({"Ann"});
    EXPECT_EQ(MeasPersonGet(), "Ann");
}

TEST_F(Operators, SettingsFileRoundTrip) {
    const std::string file = dir + "/Orvista.ini";
    Set({"Ann", "  ", "Bob"});
    MeasPersonSave(file);
    // Fill all five entries, so that loading has to overwrite each of them, the empty ones
    // included.
    Set({"x", "y", "z", "v", "w"});
    MeasPersonLoad(file);
    // A name of blanks is written trimmed, so it comes back empty.
    EXPECT_EQ(List(), (std::vector<std::string>{"Ann", "", "Bob", "", ""}));
    Set({});
    MeasPersonLoad(dir + "/missing.ini");
    EXPECT_EQ(List(), (std::vector<std::string>(kIniMeasPersons)));
    EXPECT_EQ(MeasPersonGet(), "- - -");
}

TEST_F(Operators, DialogOfferTheNamesAndTakesTheChoice) {
    Set({"Ann", "", "Bob", "Cy"});
    Run([](FmMeasPerson* f) {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Operator");
        EXPECT_EQ(f->BtClose->text(), "OK");
        // Three items for four entries: the empty one is left out, which makes "Bob" item 1
        // although it is entry 2.
        ASSERT_EQ(f->CbName->count(), 3);
        EXPECT_EQ(f->CbName->itemText(1), "Bob");
        EXPECT_EQ(f->CbName->currentText(), "Ann");
        f->CbName->setEditText("Cy");
        f->BtClose->click();
    });
    // "Cy" moves from entry 3 to the front and the empty entry shifts along with the others.
    EXPECT_EQ(List(), (std::vector<std::string>{"Cy", "Ann", "", "Bob", ""}));

    Run([](FmMeasPerson* f) {
        f->CbName->setEditText("Dee");
        f->BtCancel->click();
    });
    EXPECT_EQ(gMeasPersons[0], "Cy");

    Run([](FmMeasPerson* f) {
        f->CbName->setEditText("");
        f->BtClose->click();
    });
    EXPECT_EQ(gMeasPersons[0], "Cy");
}

TEST_F(Operators, LongNamesAreCutTo32Characters) {
    Run([](FmMeasPerson* f) {
        const QString forty = QString(40, 'x');
        // The cut shows in the field itself, before OK is clicked.
        f->CbName->lineEdit()->setText(forty);
        EXPECT_EQ(f->CbName->currentText(), QString(32, 'x'));
        f->BtClose->click();
    });
    EXPECT_EQ(gMeasPersons[0], std::string(32, 'x'));
}

TEST_F(Operators, EmptyListOpensWithAnEmptyField) {
    Run([](FmMeasPerson* f) {
        EXPECT_EQ(f->CbName->count(), 0);
        EXPECT_EQ(f->CbName->currentText(), "");
        f->BtClose->click();
    });
    EXPECT_EQ(MeasPersonGet(), "- - -");
}

}  // namespace
