// File > Save As: the file types that fit the window, the save dialog, and
// the save by the chosen name's extension. Alone in its file: tests of the
// windows put their own in its place.
#include "export/filecmds.h"
#include "export/fileopen.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/filesvc.h"
#include "frame/frmmain.h"
#include "frame/msg.h"
#include "frame/parse.h"
#include "frame/proj.h"
#include "orvgen.h"
#include "export/filesave.h"
#include "platform/eventloop.h"
#include "platform/hwnd.h"
#include "windows/registry.h"

// Builds the filter list for the window's kind, then repeats the dialog until it is cancelled or
// FileSaveByExt accepts the extension.
bool FileSaveWinAs(int16_t win) {
    if (!WinInUse(win)) return false;
    std::string name = gLastFile;
    std::string dir = gLastDir;
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    int16_t index = 0, count = 0;
    std::string filter;
    auto add = [&](int32_t id, const char* pattern, const char* type) {
        if (!filter.empty()) filter += '|';
        filter += LangStr(id) + "|" + pattern;
        ++count;
        // index counts the filters from 1: for a trace window with sweeps and a last type of CSV
        // it is 2. It stays 0 when the last type is not offered.
        if (gLastType == type) index = count;
    };
    // The last name is not proposed where its type does not fit; a ZQD name is dropped for every
    // window.
    if (gLastType == "ZQD") name.clear();
    const bool trace = WinGetKind(win) == kWinTrace;
    const bool sweeps = trace && !WinIsEmpty(win);
    if (trace) add(11922, "*.ZQS", "ZQS");
    else if (gLastType == "ZQS") name.clear();
    if (sweeps) {
        add(11921, "*.CSV", "CSV");
        add(11928, "*.TXT", "TXT");
        add(11929, "*.S1P", "S1P");
    } else if (gLastType == "CSV" || gLastType == "TXT") {
        name.clear();
    }
    add(11920, "*.BMP", "BMP");
    add(11926, "*.PCX", "PCX");
    add(11925, "*.PNG", "PNG");
    add(11923, "*.WMF", "WMF");
    std::string chosen;
    for (;;) {
        OrvBstr r = GenFileSaveDlg(HwndOf(gFrmMain), LangStr(11900).c_str(), filter.c_str(), index, 0x80816,
                                   gHelpFile.c_str(), 11900, dir.c_str(), name.c_str());
        std::string answer = r ? r : "";
        GenBstrFree(r);
        DoEvents();
        answer = StrTrimBlanks(answer);
        if (answer.empty()) break;
        if (gFrmMain) gFrmMain->ComDlg.initDir.clear();
        // The flags repeat the conditions under which the types were added, so an extension that
        // does not fit the window returns false and the dialog comes again. A failed write returns
        // true with answer emptied, which ends the loop with nothing chosen.
        if (FileSaveByExt(answer, win, trace, sweeps, sweeps)) {
            chosen = answer;
            break;
        }
    }
    StatBusyEnd();
    if (chosen.empty()) return false;
    FileSetLastPath(chosen);
    return true;
}
