// Several clients at once: each reads the results of its own commands and
// its commands read its own arguments, whatever the others' commands put on
// the clipboard meanwhile; the operator's clipboard holds the latest result.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

#include "app/dde.h"
#include "datasets/fmdsviewer.h"
#include "link/dscmd.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"
#include "platform/linkframe.h"
#include "platform/linkserver.h"
#include "windows/dde/ddelink_fixture.h"
#include "windows/livewin_fixture.h"
#include "windows/registry.h"

namespace {

class DdeClip : public DdeLinkTest {
protected:
    void TearDown() override {
        CloseAllWins();
        DdeLinkTest::TearDown();
    }
    std::string InstrCatalogue() {
        ByteBuf answer;
        if (InstrDsList(answer) != 0) return "error";
        return std::string(answer.begin(), answer.end());
    }
};

QImage Picture(const std::string& png) {
    return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
}

TEST_F(DdeClip, EachClientReadsTheResultOfItsOwnCommand) {
    Connect();
    const std::string catalogue = InstrCatalogue();
    ASSERT_FALSE(catalogue.empty());
    RawClient a, b;
    ASSERT_GE(a.fd, 0);
    ASSERT_GE(b.fd, 0);
    // b's catalogue replaces a's screen on the clipboard before a reads it.
    EXPECT_EQ(a.Ask(kLinkExecute, "ScreenColor"), "");
    EXPECT_EQ(b.Ask(kLinkExecute, "ListDatasets"), "");
    EXPECT_EQ(a.Ask(kLinkRequest, "DDEStatus"), " 0");
    const QImage screen = Picture(a.Ask(kLinkGetPng, ""));
    EXPECT_GT(screen.width(), 100) << "a reads its screen";
    EXPECT_EQ(a.Ask(kLinkGetText, ""), "") << "a's command left no text";
    EXPECT_EQ(b.Ask(kLinkRequest, "DDEStatus"), " 0");
    EXPECT_EQ(b.Ask(kLinkGetText, ""), catalogue);
    EXPECT_EQ(b.Ask(kLinkGetPng, ""), "") << "b's command left no picture";
    // What the operator pastes is the result of the command that ended last.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), catalogue);
    // a reads the same again; a client that has run no command reads the
    // clipboard itself.
    EXPECT_EQ(Picture(a.Ask(kLinkGetPng, "")).size(), screen.size());
    RawClient c;
    EXPECT_EQ(c.Ask(kLinkGetText, ""), catalogue);
    // A screen that looks like the one another client fetched before it is
    // this client's result all the same.
    EXPECT_EQ(a.Ask(kLinkExecute, "ScreenColor"), "");
    EXPECT_EQ(b.Ask(kLinkExecute, "ScreenColor"), "");
    EXPECT_EQ(b.Ask(kLinkGetText, ""), "");
    EXPECT_EQ(Picture(b.Ask(kLinkGetPng, "")).size(), screen.size());
}

TEST_F(DdeClip, ACommandReadsTheArgumentItsOwnClientPut) {
    const std::string path = PutFixture("v6-analyzer");
    RawClient a, b;
    EXPECT_EQ(a.Ask(kLinkExecute, "FromPC"), "");
    EXPECT_EQ(a.Ask(kLinkPutText, path), "");
    EXPECT_EQ(b.Ask(kLinkPutText, dir + "/missing.zqd"), "");
    // A command that leaves the clipboard alone keeps a's argument too.
    EXPECT_EQ(a.Ask(kLinkExecute, "FromPC"), "");
    EXPECT_EQ(b.Ask(kLinkExecute, "FromPC"), "");
    EXPECT_EQ(a.Ask(kLinkExecute, "RecallDatasetColor"), "");
    EXPECT_EQ(a.Ask(kLinkRequest, "DDEStatus"), " 0");
    EXPECT_EQ(gDdeRecallPath, path);
    EXPECT_GT(Picture(a.Ask(kLinkGetPng, "")).width(), 100);
    EXPECT_EQ(a.Ask(kLinkExecute, "CloseDataset"), "");
    DoEvents();
    EXPECT_EQ(gFmDsViewer, nullptr);
    // b's argument is b's own: its recall reads b's path and fails.
    EXPECT_EQ(b.Ask(kLinkExecute, "RecallDatasetColor"), "");
    EXPECT_EQ(b.Ask(kLinkRequest, "DDEStatus"), " 99");
    EXPECT_EQ(gDdeRecallPath, dir + "/missing.zqd");
}

TEST_F(DdeClip, ARequestThatArrivesWhileAnotherRunsWaitsForItAndThenRuns) {
    Connect();
    const std::string catalogue = InstrCatalogue();
    RawClient a, b;
    // b sends its command while a's screen transfer waits for the instrument.
    bool sent = false, queued = false;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (!LinkServerServing()) return;
        if (!sent) {
            sent = b.Send(kLinkExecute, "ListDatasets");
        } else if (LinkServerPending() > 0) {
            queued = true;
        }
    });
    during.start(5);
    ASSERT_TRUE(a.Send(kLinkExecute, "ScreenColor"));
    EXPECT_EQ(a.Answer(), "");
    during.stop();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(queued) << "b's request waited behind a's";
    EXPECT_EQ(b.Answer(), "");
    EXPECT_EQ(a.Ask(kLinkRequest, "DDEStatus"), " 0");
    EXPECT_EQ(b.Ask(kLinkRequest, "DDEStatus"), " 0") << "run, not refused";
    EXPECT_GT(Picture(a.Ask(kLinkGetPng, "")).width(), 100);
    EXPECT_EQ(b.Ask(kLinkGetText, ""), catalogue);
}

TEST_F(DdeClip, TheErrorMessageWaitsForNoOneAndRequestsRunWhileItShows) {
    closer->stop();
    RawClient a, b;
    EXPECT_EQ(a.Ask(kLinkExecute, "Error25"), "");
    QDialog* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "FmMsg") box = qobject_cast<QDialog*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(SeamDialogText(box), "Unknown command.");
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(b.Ask(kLinkExecute, "Settings"), "");
    EXPECT_EQ(b.Ask(kLinkRequest, "DDEStatus"), " 29") << "run while the message shows";
    box->close();
    DoEvents();
}

}  // namespace
