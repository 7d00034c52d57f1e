// The viewer form: stepping through the PC list with the arrow keys, the
// window that was active before, and the picture of an automation recall.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include "app/dde.h"
#include "datasets/dsfolder.h"
#include "datasets/dsviewer.h"
#include "datasets/fmdsviewer.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"
#include "windows/viewer/dsvw_fixture.h"

namespace {

// The viewer is driven from inside the callback given to Answer, which gets the form while
// DsVwShowFile is still running, so each callback must close the form to let the test go on. The
// constants are Windows virtual key codes, passed straight to DsVwFormKeyDown and DsVwStepTarget.
// gDsVwItem is the row of the dataset on show and gTestPcList the list being stepped through, and
// both must be set before the viewer opens.
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

QTreeWidgetItem* Item(QTreeWidget* list, const QString& text, const QString& key) {
    // The list becomes the parent and owns the item, so nothing here deletes it.
    auto* item = new QTreeWidgetItem(list);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, key);
    return item;
}

// Folder, dataset A, folder, dataset B, dataset C.
void FiveItems(QTreeWidget* list) {
    // A dataset's key is its file name, while a folder's key has no file extension.
    Item(list, "OLD", "OLDF");
    Item(list, "ANA.006", "ana006.zqd");
    Item(list, "TRG", "TRGF");
    Item(list, "TRG.007", "trg007.zqd");
    Item(list, "FLT.009", "flt009.zqd");
}

}  // namespace

TEST_F(DsVwTest, StepTargetsOverTheFiveItemList) {
    QTreeWidget list;
    FiveItems(&list);
    // These are row numbers. Rows 0 and 2 are folders, which stepping must pass over: Right from
    // row 1 lands on row 3.
    const int32_t a = 1, b = 3, c = 4;
    // Left and Right move by one dataset, Up and Down go to the first and the last. At either end,
    // or with another key such as 65, the row stays the same.
    struct Case {
        int32_t from;
        int key;
        int32_t to;
    } cases[] = {
        {a, kRight, b}, {a, kDown, c}, {c, kLeft, b}, {c, kUp, a}, {a, kLeft, a}, {a, kUp, a},
        {c, kRight, c}, {c, kDown, c}, {b, kRight, c}, {b, kLeft, a}, {a, 65, a},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.from) + " key " + std::to_string(k.key));
        EXPECT_EQ(DsVwStepTarget(&list, k.from, k.key), k.to);
    }
    EXPECT_EQ(DsVwStepTarget(nullptr, a, kRight), a);
}

TEST_F(DsVwTest, ViewerStepsAndGivesTheActiveWindowBack) {
    // The items hold bare file names, so the folder is needed to find the next file when stepping.
    gDsFolder = dir;
    PutFile("ana006.zqd", Fixture("v6-analyzer"));
    PutFile("trg007.zqd", Fixture("v7-trackgen"));
    PutFile("flt009.zqd", Fixture("v9-fault"));
    QTreeWidget list;
    FiveItems(&list);
    list.setCurrentItem(list.topLevelItem(1));
    gTestPcList = &list;
    const int16_t before = OpenTrace(Settings(1), Curve());
    WinSetActive(before);
    // Steps start from this row, so it has to be that of ana006.zqd, the file opened below.
    gDsVwItem = 1;
    std::vector<std::string> captions;
    std::vector<int> modes;
    int16_t viewerWin = 0;
    Answer([&](QDialog* d) {
        auto* f = dynamic_cast<FmDsViewer*>(d);
        ASSERT_NE(f, nullptr);
        viewerWin = gDsVwWinNo;
        EXPECT_TRUE(DsVwIsViewerWin(*WvWinRecOf(gDsVwWinNo)));
        captions.push_back(f->windowTitle().toStdString());
        modes.push_back(WvWinRecOf(gDsVwWinNo)->Mode);
        // From row 1 the keys lead to rows 3, 4, 4, 3 and 1. The second Down is pressed at the end
        // of the list and must change nothing.
        for (int key : {kRight, kDown, kDown, kLeft, kUp}) {
            DsVwFormKeyDown(f, key);
            captions.push_back(f->windowTitle().toStdString());
            modes.push_back(WvWinRecOf(gDsVwWinNo)->Mode);
        }
        // Each step loads into the viewer's own window, so closing has just one window to release.
        EXPECT_EQ(gDsVwWinNo, viewerWin);
        // A key that reaches the picture box steps as well.
        f->PbGraph->setFocus();
        // This press goes through the event system instead of calling the handler, so it also
        // shows that the picture box passes the key on. It adds a caption but no mode, hence seven
        // captions and six modes.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(f->PbGraph, &press);
        captions.push_back(f->windowTitle().toStdString());
        f->close();
    });
    EXPECT_TRUE(DsVwShowFile(dir + "/ana006.zqd", 0));
    EXPECT_EQ(captions, (std::vector<std::string>{"ANA.006", "TRG.007", "FLT.009", "FLT.009", "TRG.007",
                                                  "ANA.006", "TRG.007"}));
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 6, 6, 2, 1}));
    EXPECT_EQ(gDsVwActive, 0);
    EXPECT_FALSE(WinInUse(viewerWin));
    EXPECT_EQ(WinGetActive(), before);
    EXPECT_EQ(Texts().size(), 1u);  // the viewer, and no message
}

TEST_F(DsVwTest, KeysDoNothingWithoutAListOrForAnEditorCurve) {
    const std::string path = PutFixture("v6-analyzer");
    QTreeWidget list;
    FiveItems(&list);
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        // The editor pass has a list to step through, so there it is the source alone that must
        // stop the key.
        gTestPcList = editor ? &list : nullptr;
        gDsVwItem = 1;
        Answer([&](QDialog* d) {
            auto* f = dynamic_cast<FmDsViewer*>(d);
            ASSERT_NE(f, nullptr);
            if (editor) gDsVwSource = kDsVwSourceCurve;
            const std::string caption = f->windowTitle().toStdString();
            DsVwFormKeyDown(f, kRight);
            // A step would have moved to row 3.
            EXPECT_EQ(gDsVwItem, 1);
            EXPECT_EQ(f->windowTitle().toStdString(), caption);
            EXPECT_EQ(WvWinRecOf(gDsVwWinNo)->Mode, 1);
            f->close();
        });
        EXPECT_TRUE(DsVwShowFile(path, 0));
    }
}

TEST_F(DsVwTest, AutomationRecallCopiesThePictureOnce) {
    const std::string path = PutFixture("v6-analyzer");
    // Both globals outlive the test, so they are reset below; otherwise later viewers would open
    // as recalls.
    gDdeBusy = true;
    gDdeRecallName = "ANA.006";
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    int changes = 0;
    // Connected after the clear above, so that the test's own change is not counted.
    QMetaObject::Connection c = QObject::connect(clip, &QClipboard::dataChanged, [&] { ++changes; });
    QImage first;
    std::string caption;
    Answer([&](QDialog* d) {
        auto* f = dynamic_cast<FmDsViewer*>(d);
        ASSERT_NE(f, nullptr);
        caption = f->windowTitle().toStdString();
        // Shown, the form had its first resize: the finished picture.
        first = clip->image();
        EXPECT_EQ(first.size(), QSize(792, 560));
        // Images of different formats do not compare equal, and the clipboard may hand back
        // another format, so the picture is converted first.
        EXPECT_TRUE(first == f->PbGraph->Image().convertToFormat(first.format()));
        f->resize(700, 500);
        // The resize has to be processed before the next one, or the form might see only the last
        // size.
        DoEvents();
        f->resize(800, 600);
        DoEvents();
        f->close();
    });
    EXPECT_TRUE(DsVwShowFile(path, 0));
    // The handler refers to a local counter, while the clipboard lives as long as the application.
    QObject::disconnect(c);
    gDdeBusy = false;
    gDdeRecallName.clear();
    EXPECT_EQ(caption, "ANA.006");
    EXPECT_FALSE(first.isNull());
    // Cleared once and set once, whatever the later resizes do.
    EXPECT_EQ(clip->image().size(), QSize(792, 560));
    EXPECT_LE(changes, 2);
}
