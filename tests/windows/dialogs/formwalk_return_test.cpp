// Every dialog opened as the operator opens it, offscreen: Return in any
// text box, number box, list box, grid cell or list ends the edit there, or
// presses the one default button the dialog has; it runs nothing else.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <map>
#include <string>
#include <vector>

#include "frame/msg.h"
#include "instrfiles/mdlcmds.h"
#include "platform/eventloop.h"
#include "windows/dialogs/formwalk_fixture.h"
#include "windows/registry.h"
#include "windows/screen_fixture.h"

namespace {

// The dialogs whose Enter key presses a button, and that button; every
// other dialog has none.
const std::map<std::string, std::string> kDefaultButton = {
    {"FmAbout", "BtInfo"},       {"FmDescr", "BtApply"},    {"FmMarkInput", "BtClose"},
    {"FmMultTrans", "BtOk"},     {"FmPalette", "BtClose"},  {"FmScColor", "BtClose"},
    {"FmSelMark", "BtClose"},    {"FmTitle", "BtClose"},    {"FmWinSel", "BtOk"},
    {"FmWvAct", "BtClose"},      {"FmWvColor", "BtClose"},  {"FmWvSet", "BtClose"},
};

std::string Name(const QObject* w) {
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

// The controls of the form itself (not those of a list's pop-up).
std::vector<QWidget*> Controls(QDialog* form) {
    std::vector<QWidget*> out;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->window() == form) out.push_back(w);
    return out;
}

// The places where the operator types and may press Return: shown, enabled
// and able to take the focus. The text box of a list box or a number box is
// its box's.
std::vector<QWidget*> Fields(QDialog* form) {
    std::vector<QWidget*> out;
    for (QWidget* w : Controls(form)) {
        if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) continue;
        const bool inBox = qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
            (qobject_cast<QLineEdit*>(w) && !inBox))
            out.push_back(w);
    }
    return out;
}

// What the form shows: caption, texts, choices, check states and lists.
std::vector<std::string> Content(QDialog* form) {
    std::vector<std::string> out = {"caption " + form->windowTitle().toStdString()};
    int n = 0;
    for (QWidget* w : Controls(form)) {
        const std::string at = Name(w) + "#" + std::to_string(n++) + " ";
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            out.push_back(at + e->text().toStdString());
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            out.push_back(at + s->text().toStdString());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            std::string items;
            for (int i = 0; i < c->count(); ++i) items += "|" + c->itemText(i).toStdString();
            out.push_back(at + std::to_string(c->currentIndex()) + " " + c->currentText().toStdString() + items);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            out.push_back(at + (b->isChecked() ? "on" : "off"));
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            out.push_back(at + t->toPlainText().toStdString());
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            out.push_back(at + t->toPlainText().toStdString());
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            std::string rows;
            for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r)
                rows += "|" + v->model()->index(r, 0, v->rootIndex()).data().toString().toStdString();
            const int selected = v->selectionModel() ? int(v->selectionModel()->selectedRows().size()) : 0;
            out.push_back(at + std::to_string(selected) + " selected" + rows);
        }
    }
    return out;
}

std::string FirstChange(const std::vector<std::string>& was, const std::vector<std::string>& is) {
    for (size_t i = 0; i < was.size() && i < is.size(); ++i)
        if (was[i] != is[i]) return "\"" + was[i] + "\" became \"" + is[i] + "\"";
    return was.size() == is.size() ? "" : "controls came or went";
}

class FormReturn : public ScreenTest {
protected:
    // Opens each form with its command and presses Return in each of its
    // fields in turn; a form that the Return closed (its default button) is
    // opened again for the fields that follow.
    void Walk(const std::vector<FormOpener>& openers) {
        for (const FormOpener& o : openers) {
            SCOPED_TRACE(o.name);
            size_t next = 0;
            bool again = true, came = false;
            for (int round = 0; again && round < 60; ++round) {
                again = false;
                Answer([&](QDialog* d) {
                    came = true;
                    Probe(d, next, again);
                });
                o.open();
                DoEvents();
                answers.clear();
            }
            EXPECT_TRUE(came) << "no dialog came up";
        }
    }

    // Return in the fields of form from the one numbered next on; again
    // when the form closed before the last one.
    void Probe(QDialog* form, size_t& next, bool& again) {
        DoEvents();
        const std::string name = Name(form);
        if (!name.starts_with("Fm")) return;  // Qt's own dialogs
        const auto named = kDefaultButton.find(name);
        const std::string def = named == kDefaultButton.end() ? "" : named->second;
        // The message box takes its default button from its style.
        if (name != "FmMsg") {
            std::vector<std::string> defaults;
            for (QWidget* w : Controls(form))
                if (auto* b = qobject_cast<QPushButton*>(w); b && b->isDefault()) defaults.push_back(Name(b));
            EXPECT_EQ(defaults, def.empty() ? std::vector<std::string>{} : std::vector<std::string>{def})
                << name << ": default buttons";
        }
        QPointer<QDialog> d(form);
        QObject watch;
        std::vector<std::string> clicked;
        for (QWidget* w : Controls(form))
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                QObject::connect(b, &QAbstractButton::clicked, &watch, [&clicked, b] { clicked.push_back(Name(b)); });
        const std::vector<QWidget*> fields = Fields(form);
        for (size_t i = next; i < fields.size(); ++i) {
            QPointer<QWidget> field(fields[i]);
            if (!field->isVisible() || !field->isEnabled()) continue;
            const std::string what = name + "/" + Name(field) + "#" + std::to_string(i);
            field->setFocus(Qt::TabFocusReason);
            DoEvents();
            // A list box one types into gets a value of its own.
            if (auto* box = qobject_cast<QComboBox*>(field.data()); box && box->isEditable() && box->lineEdit()) {
                box->lineEdit()->selectAll();
                QTest::keyClicks(box->lineEdit(), "123456789");
                DoEvents();
            }
            if (!d) break;
            QWidget* focus = d->focusWidget() ? d->focusWidget() : field.data();
            const std::vector<std::string> before = Content(d);
            const size_t dialogs = seen.size();
            clicked.clear();
            QTest::keyClick(focus, Qt::Key_Return);
            DoEvents();
            bool byDefault = false;
            for (const std::string& b : clicked) {
                if (!def.empty() && b == def)
                    byDefault = true;
                else
                    ADD_FAILURE() << "Return in " << what << " pressed " << b;
            }
            const bool closed = !d || !d->isVisible();
            if (!byDefault) {
                for (size_t k = dialogs; k < seen.size(); ++k)
                    ADD_FAILURE() << "Return in " << what << " opened " << seen[k].name << " \"" << seen[k].title << "\"";
                if (!closed) {
                    const std::string change = FirstChange(before, Content(d));
                    EXPECT_TRUE(change.empty()) << "Return in " << what << ": " << change;
                }
                EXPECT_FALSE(closed) << "Return in " << what << " closed the form";
            }
            if (closed) {
                next = i + 1;
                again = next < fields.size();
                return;
            }
        }
        // What was typed is not to be saved on the way out.
        for (int k = 0; k < 3; ++k) Press(7);
    }
};

}  // namespace

TEST_F(FormReturn, DialogsOfTheFrameAndTheTraceWindow) {
    WalkTwoSweepTrace(*this);
    Walk(FrameAndTraceOpeners());
}

TEST_F(FormReturn, DialogsOfTheConnectedInstrument) {
    Connect("png");
    const int16_t screen = Fetch();
    ASSERT_GT(screen, 0);
    WinActivate(screen);
    Walk(InstrumentOpeners());
}

TEST_F(FormReturn, SweepDialogsInEveryMeasurementMode) {
    for (int8_t mode = 1; mode <= 20; ++mode)
        for (uint8_t tg : {uint8_t(0), uint8_t(3)}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " display " + std::to_string(tg));
            const int16_t win = OpenTrace(Settings(mode, 1e9, 2e9, tg), Curve());
            if (win == 0) continue;
            WinActivate(win);
            Walk(SweepOpeners());
            WinSetModified(false, win);
            WinClose(win);
        }
}

TEST_F(FormReturn, ReturnOnAFocusedButtonPressesThatButton) {
    // A question whose default button is Yes: the operator tabs to No.
    Answer([](QDialog* d) {
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(Name(d->focusWidget()), "BtNo");
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(MsgAskYesNo(14240), kMsgNo);

    // A form without a default button.
    std::vector<std::string> clicked;
    bool open = false;
    Answer([&](QDialog* d) {
        QObject watch;
        for (QWidget* w : Controls(d))
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                QObject::connect(b, &QAbstractButton::clicked, &watch, [&clicked, b] { clicked.push_back(Name(b)); });
        auto* sort = d->findChild<QPushButton*>("BtSort");
        ASSERT_NE(sort, nullptr);
        sort->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sort, Qt::Key_Return);
        DoEvents();
        open = d->isVisible();
    });
    EdOpen(0);
    EXPECT_EQ(clicked, std::vector<std::string>{"BtSort"});
    EXPECT_TRUE(open);
}
