// The walk over every dialog: the commands that open the dialogs as the
// operator opens them, and a fixture that runs each command offscreen and
// hands every form of the program that comes up to a look before closing it.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "windows/screen_fixture.h"

class QDialog;
class QWidget;

struct FormOpener {
    const char* name;
    std::function<void()> open;
};

// The control's object name, its class name when it has none.
std::string FormWalkName(const QWidget* w);
// The widest line of a caption as the control's font draws it (mnemonic
// marks taken out).
int FormWalkTextWidth(const QWidget* w, const QString& caption);

// The dialogs of the frame, of a trace window with two sweeps and the
// editors; those of a connected instrument with a screen window active.
std::vector<FormOpener> FrameAndTraceOpeners();
std::vector<FormOpener> InstrumentOpeners();
// The dialogs of an active trace window whose controls follow its
// measurement mode.
std::vector<FormOpener> SweepOpeners();
// A trace window of two sweeps, the active one.
int16_t WalkTwoSweepTrace(WinTest& test);

class FormWalk : public ScreenTest {
protected:
    using Look = std::function<void(QDialog*)>;
    // Opens each form with its command; every form of the program that comes
    // up (and those it opens on its way) is handed to look and closed.
    // Qt's own dialogs (file, colour) lay themselves out and are only closed.
    void Walk(const std::vector<FormOpener>& openers, const Look& look);
    int16_t TwoSweepTrace();
};
