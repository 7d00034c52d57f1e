// Every dialog in each of its arrangements, with the longest texts its data
// gives it: each caption fits its control (width and height), every entry of
// a drop-down list fits the list that drops down, no caption runs into
// another control's, the lists of names keep all their columns in view, and
// the dialog fits on a 1366 x 768 screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionMenuItem>
#include <QStyleOptionViewItem>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datasets/dscmds.h"
#include "datasets/dsfolder.h"
#include "datasets/dsnames.h"
#include "datasets/dsxfer.h"
#include "formwalk_fixture.h"
#include "frame/gnl.h"
#include "instrfiles/mdlcmds.h"
#include "panels/wvsetdlg.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int kScreenW = 1366, kScreenH = 768;

std::string Where(const QWidget* form, const QWidget* w) { return FormWalkName(form) + "/" + FormWalkName(w); }

// A control inside another control (a list's line edit, a view's viewport)
// is that control's business.
bool Inner(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QLineEdit*>(p))
            return true;
    return false;
}

bool PlainLabel(const QLabel* l) {
    if (l->text().isEmpty()) return false;
    if (l->textFormat() == Qt::RichText) return false;
    return !(l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

int Lines(const QString& caption) { return int(caption.count('\n')) + 1; }

// Where a control's text is drawn, in form coordinates; empty for a control
// that draws none. Input fields and lists count whole.
QRect TextRect(const QWidget* w, const QWidget* form) {
    QRect r;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!PlainLabel(l)) return {};
        const QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        r = l->fontMetrics().boundingRect(box, flags, GnlStripAccel(l->text())) & l->rect();
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel;
        opt.lineWidth = 1;
        opt.textAlignment = g->alignment();
        r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g) & g->rect();
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty() && b->icon().isNull()) return {};
        r = b->rect();
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            const bool check = qobject_cast<const QCheckBox*>(w);
            const QStyle* s = b->style();
            const int need = FormWalkTextWidth(b, b->text()) +
                             s->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                            nullptr, w) +
                             s->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                                  : QStyle::PM_RadioButtonLabelSpacing,
                                            nullptr, w);
            r.setWidth(std::min(r.width(), need));
        }
    } else if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
               qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
               qobject_cast<const QProgressBar*>(w)) {
        r = w->rect();
    } else {
        return {};
    }
    return r.translated(w->mapTo(form, QPoint(0, 0)));
}

// "Form/Control needs ..." for a control whose caption is cut.
void Cut(const QWidget* form, const QWidget* w, std::vector<std::string>& out) {
    auto report = [&](const char* what, int need, int room) {
        if (need > room)
            out.push_back(Where(form, w) + " " + what + " needs " + std::to_string(need) + " px, has " +
                          std::to_string(room));
    };
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!PlainLabel(l)) return;
        const QRect box = l->contentsRect();
        const int m = 2 * l->margin();
        if (l->wordWrap()) {
            report("height", l->heightForWidth(l->width()), l->height());
        } else {
            report("width", FormWalkTextWidth(l, l->text()) + m + std::max(0, l->indent()), box.width());
            report("height", Lines(l->text()) * l->fontMetrics().height() + m, box.height());
        }
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel;
        opt.lineWidth = 1;
        opt.textAlignment = g->alignment();
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        report("title", label.right() + 1, g->width());
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->isEditable() || c->count() == 0 || c->objectName() == "CmbPc") return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        int need = 0;
        for (int i = 0; i < c->count(); ++i) need = std::max(need, FormWalkTextWidth(c, c->itemText(i)));
        report("width", need, room);
        report("height", c->fontMetrics().height(), c->height());
    } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty()) return;
        const QStyle* s = b->style();
        int need = FormWalkTextWidth(b, b->text());
        if (!b->icon().isNull()) need += b->iconSize().width() + 4;
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            const bool check = qobject_cast<const QCheckBox*>(w);
            need += s->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                    s->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                   nullptr, w);
        } else if (qobject_cast<const QPushButton*>(w)) {
            need += 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        } else if (auto* t = qobject_cast<const QToolButton*>(w); !t || t->toolButtonStyle() == Qt::ToolButtonIconOnly) {
            return;
        }
        report("width", need, b->width());
        report("height", Lines(b->text()) * b->fontMetrics().height(), b->height());
    }
}

// Entries of a drop-down list that the list dropping down shows cut; the
// list is dropped down as the operator drops it.
void CutEntries(const QWidget* form, QComboBox* c, std::vector<std::string>& out) {
    if (c->count() == 0) return;
    c->showPopup();
    DoEvents();
    QAbstractItemView* view = c->view();
    const int room = view->viewport()->width();
    // The list drops down as a menu (each entry an item with a check column)
    // or as a plain list of items, by the style.
    const bool menu = QString(view->itemDelegate()->metaObject()->className()) == "QComboMenuDelegate";
    const QStyle* style = c->style();
    for (int i = 0; i < c->count(); ++i) {
        const QString text = c->itemText(i);
        const int textWidth = view->fontMetrics().horizontalAdvance(text);
        int need = 0;
        if (menu) {
            QStyleOptionMenuItem opt;
            opt.initFrom(view);
            opt.menuItemType = QStyleOptionMenuItem::Normal;
            opt.checkType = QStyleOptionMenuItem::NonExclusive;
            opt.text = text;
            opt.font = view->font();
            opt.maxIconWidth = c->iconSize().width() + 4;
            opt.reservedShortcutWidth = 0;
            // What an item adds around its text; a style gives a short item
            // more than that as its least width.
            const int wide = 1000;
            need = textWidth + style->sizeFromContents(QStyle::CT_MenuItem, &opt,
                                                       QSize(wide, view->fontMetrics().height()), view)
                                   .width() -
                   wide;
        } else {
            // The list's own item measure, as its delegate draws the item.
            const QModelIndex at = view->model()->index(i, c->modelColumn(), view->rootIndex());
            QStyleOptionViewItem opt;
            opt.initFrom(view);
            opt.font = view->font();
            opt.fontMetrics = view->fontMetrics();
            opt.features = QStyleOptionViewItem::HasDisplay;
            need = view->itemDelegate(at)->sizeHint(opt, at).width();
        }
        if (need > room)
            out.push_back(Where(form, c) + " entry \"" + text.toStdString() + "\" needs " + std::to_string(need) +
                          " px, the list has " + std::to_string(room));
    }
    c->hidePopup();
    DoEvents();
}

// A list of names with columns: every column stays in view.
void HiddenColumns(const QWidget* form, const QTreeView* list, std::vector<std::string>& out) {
    const QHeaderView* h = list->header();
    if (h->isHidden() || h->count() < 2) return;
    const int room = list->viewport()->width();
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i)) continue;
        const int right = h->sectionViewportPosition(i) + h->sectionSize(i);
        if (right > room || h->sectionViewportPosition(i) < 0)
            out.push_back(Where(form, list) + " column \"" +
                          list->model()->headerData(i, Qt::Horizontal).toString().toStdString() + "\" ends at " +
                          std::to_string(right) + " px of " + std::to_string(room));
    }
}

// Everything that does not fit on the form as it is now.
std::vector<std::string> Unfit(QDialog* form) {
    std::vector<std::string> out;
    DoEvents();
    const QRect frame = form->frameGeometry();
    if (frame.width() > kScreenW || frame.height() > kScreenH)
        out.push_back(FormWalkName(form) + " is " + std::to_string(frame.width()) + " x " +
                      std::to_string(frame.height()) + " px");
    std::vector<std::pair<QWidget*, QRect>> texts;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || Inner(w, form)) continue;
        Cut(form, w, out);
        if (auto* c = qobject_cast<QComboBox*>(w)) CutEntries(form, c, out);
        if (auto* t = qobject_cast<QTreeView*>(w)) HiddenColumns(form, t, out);
        const QRect r = TextRect(w, form);
        if (!r.isEmpty()) texts.emplace_back(w, r);
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            QWidget *a = texts[i].first, *b = texts[j].first;
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            if (texts[i].second.intersects(texts[j].second))
                out.push_back(Where(form, a) + " runs into " + FormWalkName(b));
        }
    return out;
}

void ExpectFits(QDialog* form, const std::string& state = "") {
    for (const std::string& u : Unfit(form)) ADD_FAILURE() << u << (state.empty() ? "" : " (" + state + ")");
}

template <typename T>
T* Child(QDialog* form, const char* name) {
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The standards editor in every measurement type, reference mode and with
// its layout's switches off and on.
void LookAtStandards(QDialog* d) {
    auto* type = Child<QComboBox>(d, "CbMeasType");
    auto* ref = Child<QComboBox>(d, "CbRefMeas1");
    if (!type || !ref) return;
    const char* switches[] = {"CbManualRefEnabled1", "CbFreqCoupled2", "CbFreqCoupled3", "CbNoiseCorrection2",
                              "CbNoiseCorrection3"};
    for (int t = 0; t < type->count(); ++t)
        for (int r = 0; r < ref->count(); ++r)
            for (bool on : {false, true}) {
                type->setCurrentIndex(t);
                ref->setCurrentIndex(r);
                for (const char* s : switches)
                    if (auto* k = d->findChild<QCheckBox*>(s)) k->setChecked(on);
                ExpectFits(d, type->itemText(t).toStdString() + ", " + ref->itemText(r).toStdString() +
                                  (on ? ", switches on" : ", switches off"));
            }
}

// The cable model and limit line editor with both scales.
void LookAtEditor(QDialog* d) {
    auto* scale = Child<QComboBox>(d, "CbXScale");
    if (!scale) return;
    for (int i = 0; i < std::max(1, scale->count()); ++i) {
        if (scale->count() > 0) scale->setCurrentIndex(i);
        ExpectFits(d, "scale " + scale->currentText().toStdString());
    }
}

void LookAtAny(QDialog* d) {
    const std::string name = FormWalkName(d);
    if (name == "FmStdsEditor")
        LookAtStandards(d);
    else if (name == "FmEditor")
        LookAtEditor(d);
    else
        ExpectFits(d);
}

}  // namespace

TEST_F(FormWalk, EveryDialogFits) {
    TwoSweepTrace();
    Walk(FrameAndTraceOpeners(), LookAtAny);
}

TEST_F(FormWalk, EveryInstrumentDialogFits) {
    Connect("png");
    const int16_t screen = Fetch();
    ASSERT_GT(screen, 0);
    WinActivate(screen);
    Walk(InstrumentOpeners(), LookAtAny);
}

// Each arrangement of the sweep settings: every measurement mode, every
// display of a tracking-generator sweep, and the trace math row of a window
// with one sweep and its memory trace.
TEST_F(FormWalk, SweepSettingsFitInEveryArrangement) {
    struct Case {
        int8_t mode;
        uint8_t tg;
        bool memory;
    };
    std::vector<Case> cases;
    for (int8_t mode = -10; mode <= 25; ++mode) cases.push_back({mode, 0, false});
    for (uint8_t tg = 1; tg <= 5; ++tg) cases.push_back({2, tg, false});
    cases.push_back({1, 0, true});
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " display " + std::to_string(c.tg) +
                     (c.memory ? " with memory trace" : ""));
        const int16_t win = OpenTrace(Settings(c.mode, 1e9, 2e9, c.tg), Curve());
        if (win == 0) continue;
        ++opened;
        if (c.memory) {
            // A memory trace, as a transfer with a reference trace leaves it.
            WvCurveSlotRec& m = gWvCurveRecs[WvGetCvIdx(WvWinGetFirstWv(win))].Slots[1][0];
            ASSERT_EQ(WvRegSlotAlloc(m, 301, true), 0);
            m.Count = 301;
        }
        WinActivate(win);
        Walk({{"sweep settings", WvSetDlgOpen}}, LookAtAny);
        WinSetModified(false, win);
        WinClose(win);
    }
    EXPECT_GT(opened, 20);
}

// A dataset named as long as a name can be: the dataset dialog keeps the
// date and time of every dataset in view, and the transfer dialog that
// downloads it stays on the screen.
TEST_F(FormWalk, LongestDatasetNameFits) {
    Connect("png");
    const std::string name = std::string(240, 'W') + ".001";
    ASSERT_EQ(sim.Ctl("ds-add-header '" + name + "',13,2026,12,1,10,0,0,'N',1,0,'13','1','v3.03'"), "ok");
    bool sawTransfer = false;
    auto look = [&](QDialog* d) {
        DoEvents();
        if (FormWalkName(d) == "FmDataset") {
            ExpectFits(d, "long name");
            auto* list = d->findChild<QTreeWidget*>("LvInstr");
            ASSERT_NE(list, nullptr);
            QTreeWidgetItem* item = nullptr;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0).size() > 200) item = list->topLevelItem(i);
            ASSERT_NE(item, nullptr) << "the long name is not in the list";
            // The mouse resting on the name shows it whole.
            const QRect cell = list->visualItemRect(item);
            QHelpEvent tip(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(list->viewport(), &tip);
            EXPECT_EQ(QToolTip::text().toStdString(), name) << "the whole name is not at hand";
            QToolTip::hideText();
            // The dataset is in the PC folder already: the download asks
            // before it overwrites, with the transfer dialog showing the name.
            std::ofstream(gDsFolder + "/" + DsNameToFile(name)) << "x";
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            // The transfer dialog runs its series, and the question comes up
            // while it shows the name.
            Answer([&](QDialog* q) {
                ASSERT_NE(gFmDsXfer, nullptr) << SeamDialogText(q);
                sawTransfer = true;
                ExpectFits(gFmDsXfer, "transfer of the long name");
                ExpectFits(q, "question on the long name");
                PressButton(q, 7);
            });
            auto* download = d->findChild<QPushButton*>("BtDl");
            ASSERT_NE(download, nullptr);
            ASSERT_TRUE(download->isEnabled()) << "the download is not offered for the selected dataset";
            QTest::mouseClick(download, Qt::LeftButton);
            DoEvents();
        }
        d->close();
    };
    Answer(look);
    DsDlgOpen();
    DoEvents();
    answers.clear();
    std::string all;
    for (const SeenDialog& d : seen) all += d.name + ": " + d.text.substr(0, 80) + "\n";
    EXPECT_TRUE(sawTransfer) << "no question came up while the transfer dialog was open; seen:\n" << all;
}
