#include "formwalk_fixture.h"

#include <QDialog>
#include <QWidget>
#include <filesystem>

#include "app/about.h"
#include "app/fmmeasperson.h"
#include "app/mfmain.h"
#include "datasets/dscmds.h"
#include "datasets/fmcom.h"
#include "datasets/fmdsviewer.h"
#include "export/filecmds.h"
#include "export/fmpreview.h"
#include "frame/descbox.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "instrfiles/mdlcmds.h"
#include "link/connect.h"
#include "panels/windlgs.h"
#include "panels/wvsetdlg.h"
#include "platform/eventloop.h"
#include "windows/dialogs/colsel.h"
#include "windows/dialogs/titledlg.h"
#include "windows/registry.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvcmds.h"
#include "windows/winviewcmds.h"

std::string FormWalkName(const QWidget* w) {
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

int FormWalkTextWidth(const QWidget* w, const QString& caption) {
    int widest = 0;
    for (const QString& line : GnlStripAccel(caption).split('\n'))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

std::vector<FormOpener> FrameAndTraceOpeners() {
    return {
        {"markers", WinCmdViewMarker},
        {"measurement mode", WinCmdViewMeasMode},
        {"sweep settings", WvSetDlgOpen},
        {"active sweep", WvCmdActWv},
        {"titles", TitleDlg},
        {"description", DescrShowDlg},
        {"trace colours", ColMnWinColors},
        {"operator", MeasPersonDlgOpen},
        {"about", AboutShow},
        {"message", [] { MsgShow(13100); }},
        {"print preview", [] {
             // A PDF printer stands in for the missing one.
             qputenv("ORVISTA_PRINT_PDF", QByteArray::fromStdString(std::filesystem::temp_directory_path() / "orvwalk.pdf"));
             PrvOpenCmd();
             qunsetenv("ORVISTA_PRINT_PDF");
         }},
        {"viewer", [] { DsVwFormShow(gMfMain); }},
        {"connection", InstrComDlg},
        {"cable model editor", [] { EdOpen(0); }},
        {"limit line editor", [] { EdOpen(1); }},
        {"transducer editor", [] { EdOpen(2); }},
        {"channel table editor", [] { EdOpen(3); }},
        {"standards editor", [] { EdOpen(4); }},
    };
}

std::vector<FormOpener> InstrumentOpeners() {
    return {
        {"screen colours", ColMnWinColors},
        {"multiple transfers", MultTransDlg},
        {"datasets", DsDlgOpen},
        {"cable model control", [] { MdlFileCtrlOpen(0); }},
        {"limit line control", [] { MdlFileCtrlOpen(1); }},
        {"transducer control", [] { MdlFileCtrlOpen(2); }},
        {"channel table control", [] { MdlFileCtrlOpen(3); }},
        {"standards control", [] { MdlFileCtrlOpen(4); }},
    };
}

std::vector<FormOpener> SweepOpeners() { return {{"markers", WinCmdViewMarker}, {"sweep settings", WvSetDlgOpen}}; }

void FormWalk::Walk(const std::vector<FormOpener>& openers, const Look& look) {
    for (const FormOpener& o : openers) {
        SCOPED_TRACE(o.name);
        std::vector<std::string> forms;
        auto answer = [&](QDialog* d) {
            DoEvents();
            forms.push_back(FormWalkName(d));
            if (FormWalkName(d).starts_with("Fm")) look(d);
            d->close();
        };
        // The form and the boxes it may open on its way.
        for (int i = 0; i < 3; ++i) Answer(answer);
        o.open();
        DoEvents();
        answers.clear();
        EXPECT_FALSE(forms.empty()) << "no dialog came up";
    }
}

int16_t WalkTwoSweepTrace(WinTest& test) {
    const int16_t win = test.OpenTrace(WinTest::Settings(1), WinTest::Curve());
    test.AddSweep(win, WinTest::Settings(1), WinTest::Curve());
    WinActivate(win);
    return win;
}

int16_t FormWalk::TwoSweepTrace() { return WalkTwoSweepTrace(*this); }
