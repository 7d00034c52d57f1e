// Every dialog opened as the operator opens it, offscreen: no label, button
// or check box shows a text wider than itself, and every help id of the form
// and its controls leads to a topic of the help folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/about.h"
#include "app/fmmeasperson.h"
#include "app/mfmain.h"
#include "datasets/dscmds.h"
#include "datasets/fmcom.h"
#include "datasets/fmdsviewer.h"
#include "export/filecmds.h"
#include "export/fmpreview.h"
#include "windows/dialogs/formwalk_fixture.h"
#include "frame/descbox.h"
#include "frame/gnl.h"
#include "frame/help.h"
#include "frame/msg.h"
#include "frame/operators.h"
#include "instrfiles/mdlcmds.h"
#include "link/connect.h"
#include "panels/windlgs.h"
#include "panels/wvsetdlg.h"
#include "platform/eventloop.h"
#include "windows/dialogs/colsel.h"
#include "windows/dialogs/titledlg.h"
#include "windows/registry.h"
#include "windows/screen_fixture.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvcmds.h"
#include "windows/winviewcmds.h"

namespace {

std::string HelpFolderBesideTests() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / "help").string();
}

std::string Name(const QWidget* w) {
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

// The widest line of a caption as the control's font draws it.
int TextWidth(const QWidget* w, const QString& caption) {
    int widest = 0;
    for (const QString& line : GnlStripAccel(caption).split('\n'))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// How much room the text of a control needs and has, in pixels; false for
// a control whose text is not drawn on one line at its width.
bool TextRoom(const QWidget* w, int& need, int& room) {
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return false;
        need = TextWidth(label, label->text()) + 2 * label->margin() + std::max(0, label->indent());
        room = label->contentsRect().width();
        return true;
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        // Every entry can be the one shown in the box. Folder names come
        // from the disk in any length; the folder combo names the whole
        // path in its tooltip.
        if (combo->isEditable() || combo->count() == 0 || combo->objectName() == "CmbPc") return false;
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = false;
        room = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).width();
        need = 0;
        for (int i = 0; i < combo->count(); ++i) {
            int n = TextWidth(combo, combo->itemText(i));
            if (!combo->itemIcon(i).isNull()) n += combo->iconSize().width() + 4;
            need = std::max(need, n);
        }
        return true;
    }
    auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button || button->text().isEmpty()) return false;
    const QStyle* style = button->style();
    need = TextWidth(button, button->text());
    if (!button->icon().isNull()) need += button->iconSize().width() + 4;
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const bool check = qobject_cast<const QCheckBox*>(w);
        need += style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                   nullptr, w);
    } else if (qobject_cast<const QPushButton*>(w)) {
        need += 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    } else {
        return false;
    }
    room = button->width();
    return true;
}

// "Form/Control needs n px, has m" for each control shown with a text wider
// than itself.
std::vector<std::string> Clipped(QDialog* form) {
    std::vector<std::string> out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form)) continue;
        int need = 0, room = 0;
        if (TextRoom(w, need, room) && need > room)
            out.push_back(Name(form) + "/" + Name(w) + " needs " + std::to_string(need) + " px, has " +
                          std::to_string(room));
    }
    return out;
}

// "Form/Control id" for each help id without a topic.
std::vector<std::string> NoTopic(QDialog* form, const std::string& folder) {
    std::vector<std::string> out;
    std::vector<QWidget*> all = {form};
    for (QWidget* w : form->findChildren<QWidget*>()) all.push_back(w);
    std::set<std::string> seen;
    for (QWidget* w : all) {
        const int32_t id = w->property("helpId").toInt();
        if (id == 0 || !HlpTopicIn(folder, id).empty()) continue;
        const std::string what = Name(form) + "/" + Name(w) + " " + std::to_string(id);
        if (seen.insert(what).second) out.push_back(what);
    }
    return out;
}

class FormWalk : public ScreenTest {
protected:
    using Opener = FormOpener;

    // Opens each form with its command; every dialog that comes up (and the
    // ones it opens) is looked at and closed.
    void Walk(const std::vector<Opener>& openers) {
        const std::string folder = HelpFolderBesideTests();
        ASSERT_FALSE(HlpTopicIn(folder, 12300).empty()) << "no help folder at " << folder;
        for (const Opener& o : openers) {
            SCOPED_TRACE(o.name);
            std::vector<std::string> forms;
            auto look = [&](QDialog* d) {
                DoEvents();
                forms.push_back(Name(d));
                // Qt's own dialogs (file, colour) lay themselves out.
                if (!Name(d).starts_with("Fm")) return;
                EXPECT_NE(HlpContextOf(d), 0) << Name(d) << " has no help id of its own";
                for (const std::string& c : Clipped(d)) ADD_FAILURE() << "clipped: " << c;
                for (const std::string& c : NoTopic(d, folder)) ADD_FAILURE() << "no help topic: " << c;
                d->close();
            };
            // The form and the boxes it may open on its way.
            for (int i = 0; i < 3; ++i) Answer(look);
            o.open();
            DoEvents();
            answers.clear();
            EXPECT_FALSE(forms.empty()) << "no dialog came up";
        }
    }

    int16_t TwoSweepTrace() {
        const int16_t win = OpenTrace(Settings(1), Curve());
        AddSweep(win, Settings(1), Curve());
        WinActivate(win);
        return win;
    }
};

}  // namespace

TEST_F(FormWalk, DialogsOfTheFrameAndTheTraceWindow) {
    TwoSweepTrace();
    Walk(FrameDialogOpeners());
}

TEST_F(FormWalk, DialogsOfTheConnectedInstrument) {
    Connect("png");
    const int16_t screen = Fetch();
    ASSERT_GT(screen, 0);
    WinActivate(screen);
    Walk(InstrumentDialogOpeners());
}

TEST_F(FormWalk, SweepDialogsInEveryMeasurementMode) {
    for (int8_t mode = 1; mode <= 20; ++mode)
        for (uint8_t tg : {uint8_t(0), uint8_t(3)}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " display " + std::to_string(tg));
            const int16_t win = OpenTrace(Settings(mode, 1e9, 2e9, tg), Curve());
            if (win == 0) continue;
            WinActivate(win);
            Walk({{"markers", WinCmdViewMarker}, {"sweep settings", WvSetDlgOpen}});
            WinSetModified(false, win);
            WinClose(win);
        }
}
