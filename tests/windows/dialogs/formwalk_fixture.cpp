/*
 * Supplies the walks over the dialogs with two tables, each pairing a label with the command that
 * opens one dialog. Building a table opens nothing: a command runs when the caller invokes its
 * entry, so the windows and the connection it needs must be ready by then. ColMnWinColors stands
 * in both tables, under a different label for each kind of active window.
 */
#include "windows/dialogs/formwalk_fixture.h"

#include <QByteArray>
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
#include "frame/msg.h"
#include "instrfiles/mdlcmds.h"
#include "link/connect.h"
#include "panels/windlgs.h"
#include "panels/wvsetdlg.h"
#include "windows/dialogs/colsel.h"
#include "windows/dialogs/titledlg.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvcmds.h"
#include "windows/winviewcmds.h"

// Commands that take no argument are stored as they are, the others are wrapped in a lambda.
// EdOpen gets 0 to 4 for its five editors, in the same order as the control dialogs in the other
// table.
std::vector<FormOpener> FrameDialogOpeners() {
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
             // The variable has to be set before this call and holds for the whole process.
             PrvOpenCmd();
             // Removed again so that the entries after this one run without it.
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

std::vector<FormOpener> InstrumentDialogOpeners() {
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
