/*
 * Reads texts out of a window's form controls and returns them as Windows-1252 strings, one entry
 * per line or caption.
 */
#include "export/prttexts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "frame/descbox.h"
#include "platform/cp1252.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"

std::vector<std::string> PrtDescrLines(int16_t win) {
    QPlainTextEdit* box = nullptr;
    if (WinGetKind(win) == 1) {
        if (MfWv* f = WvWinForm(win)) box = f->TbDescription;
    } else if (MfSc* f = ScFormOf(win)) {
        box = f->TbDescription;
    }
    return box ? DescrGetLines(box) : std::vector<std::string>{};
}

std::vector<std::string> PrtStatusHeads(int16_t win) {
    MfSc* f = WinGetKind(win) == 2 ? ScFormOf(win) : nullptr;
    // PrvPictLayout indexes entries 0 to 2 without a size check, so a missing form still has to
    // yield three strings.
    if (!f) return {"", "", ""};
    return {Cp1252FromQ(f->TbStatHead[0]->text()), Cp1252FromQ(f->TbStatHead[1]->text()),
            Cp1252FromQ(f->TbStatHead[2]->text())};
}

std::vector<std::string> PrtStatusRows(int16_t win) {
    MfSc* f = WinGetKind(win) == 2 ? ScFormOf(win) : nullptr;
    if (!f) return {};
    // Starting with one row keeps rows.back() valid: empty text gives one empty row, and a CR LF
    // pair starts just one new row.
    std::vector<std::string> rows(1);
    for (char c : Cp1252FromQ(f->TbStatus->toPlainText())) {
        if (c == '\r') continue;
        if (c == '\n')
            rows.emplace_back();
        else
            rows.back() += c;
    }
    return rows;
}
