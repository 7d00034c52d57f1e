/*
 * Prepares a fresh main window, empty folders and reset globals for each test, and answers dialogs
 * in place of a user. SetUp installs a responder that records each dialog in seen and then runs
 * the next action queued by Answer or Press, or DefaultAnswer when the queue is empty. TearDown
 * takes the responder away before it destroys the window and the folders.
 */
#include "frame_fixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "app/dde.h"
#include "app/fmlogo.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "frame/fmmsg.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "platform/app_qt.h"
#include "platform/dialogseam.h"
#include "platform/files.h"
#include "qtapp_fixture.h"

// Does nothing for a dialog that is not an FmMsg. A code not listed below presses BtNoAll.
void PressButton(QDialog* dialog, int code) {
    auto* box = dynamic_cast<FmMsg*>(dialog);
    if (!box) return;
    QPushButton* b = code == 1 ? box->BtOk : code == 2 ? box->BtCancel : code == 6 ? box->BtYes
                   : code == 7 ? box->BtNo : code == 16 ? box->BtYesAll : box->BtNoAll;
    b->click();
}

void DefaultAnswer(QDialog* dialog) {
    if (auto* logo = dynamic_cast<FmLogo*>(dialog)) {
        DlgUnload(logo, 0);
    } else if (auto* box = dynamic_cast<FmMsg*>(dialog)) {
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible()) {
                b->click();
                // Stops after the first click, so one call presses at most one button.
                return;
            }
    } else if (auto* plain = qobject_cast<QMessageBox*>(dialog)) {
        plain->accept();
    }
}

void FrameTest::SetUp() {
    NeedQtApp();
    dir = std::filesystem::temp_directory_path() /
          ("frame_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of a run that ended before TearDown.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    FsOverrideFolders(dir, dir, dir);
    AppQtSetCommandLine("");
    gReady = -1;
    gBusy = 0;
    StatBusyEnd();
    DlgResetDepth();
    gDlgModeless = false;
    gDdeBusy = false;
    gMsgYesAll = gMsgNoAll = gMsgOpen = gMsgDefaultNo = false;
    gMsgAskOnceAnswer = 0;
    gRunMode = kRunModeNormal;
    gStarted = 0;
    MfMainDestroy();
    MfMainCreate();
    SeamSetResponder([this](QDialog* d) {
        SeenDialog s{d->objectName().toStdString(), d->windowTitle().toStdString(), SeamDialogText(d), -1};
        // The style stays -1 for other dialogs, as gMsgStyle describes message boxes only.
        if (dynamic_cast<FmMsg*>(d)) s.style = gMsgStyle;
        seen.push_back(s);
        if (!answers.empty()) {
            auto answer = answers.front();
            // Removed before it is called, because the answer may open another dialog, which
            // re-enters this responder and must find the next entry.
            answers.pop_front();
            answer(d);
        } else {
            DefaultAnswer(d);
        }
    });
}

void FrameTest::TearDown() {
    // The responder captures this fixture, so it must not outlive it.
    SeamSetResponder({});
    GnlRemoveKeyboardHook(gKbdHook);
    gKbdHook = nullptr;
    if (gMfMain) {
        gMfMain->unloading = true;
        gMfMain->hide();
    }
    MfMainDestroy();
    DlgResetDepth();
    FsOverrideFolders("", "", "");
    std::filesystem::remove_all(dir);
}

void FrameTest::Answer(std::function<void(QDialog*)> answer) { answers.push_back(std::move(answer)); }

void FrameTest::Press(int code) {
    answers.push_back([code](QDialog* d) { PressButton(d, code); });
}
