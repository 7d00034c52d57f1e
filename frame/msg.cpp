/*
 * Shows the program's messages and questions and returns the answers. The helpers that take a
 * language id fetch the text and pass it on to MsgBoxShow, which describes the box in the gMsg
 * globals, runs an FmMsg form and leaves the answer in gMsgResult. Those globals hold one box at a
 * time, so a second box normally waits until gMsgOpen is false. The plain boxes near the end use
 * QMessageBox instead and touch none of this state.
 */
#include "frame/msg.h"

#include <QMessageBox>

#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/ddestate.h"
#include "frame/dialogs.h"
#include "frame/fmmsg.h"
#include "frame/gnl.h"
#include "frame/proj.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"

bool gMsgYesAll = false;
bool gMsgNoAll = false;
bool gMsgOpen = false;
// Counts the calls of MsgBoxShow, including those answered without showing a box.
uint32_t gMsgShownCount = 0;
int16_t gMsgStyle = 0;
std::string gMsgText;
int32_t gMsgHelpId = 0;
int16_t gMsgResult = 0;
// 0 means not asked yet; MsgAskOnce keeps its answer here.
int16_t gMsgAskOnceAnswer = 0;
bool gMsgDefaultNo = false;

namespace {

// The instrument command error whose message is being shown; 0 for others.
int32_t gMsgCommCode = 0;

int16_t AskNoFirst(const std::string& text, int16_t style, int32_t helpId) {
    // Set before MsgAsk, because the box is created and closed within that call.
    gMsgDefaultNo = true;
    return MsgAsk(text, style, helpId);
}

// A plain box of the window system; CR breaks lines as it did there.
void PlainBox(QMessageBox::Icon icon, const std::string& text, const std::string& caption = gAppTitle) {
    QString t = Cp1252ToQ(text);
    // The pair goes first: replacing single CRs first would turn "\r\n" into two line breaks.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    QMessageBox box(icon, Cp1252ToQ(caption), t, QMessageBox::Ok);
    box.setObjectName("MsgBox");
    SeamExec(&box);
}

}  // namespace

// ---- core --------------------------------------------------------------------------

int16_t MsgUnattendedAnswer(int16_t style) {
    // The low three bits of the style select the buttons; higher bits do not matter here. Style 36
    // is 32 + 4, so the mask leaves 4 and the answer is kMsgNo. Values not listed give 0.
    switch (style & 7) {
        case 1: case 2: case 3: case 6: return kMsgCancel;
        case 4: return kMsgNo;
        default: return 0;
    }
}

void MsgBoxShow(int16_t style, const std::string& text, int32_t helpId) {
    ++gMsgShownCount;
    if (gDdeServing) {
        // Nobody waits at the screen for a box while an automation request
        // runs, and a box would hold up every client: the failure goes to the
        // requester's status, a question gets its refusing answer.
        DdeNoteFailure(gMsgCommCode);
        gMsgResult = MsgUnattendedAnswer(style);
        return;
    }
    // A box shown modeless waits for no one, so it need not wait its turn.
    if (!gDlgModeless) EvWaitFor([] { return !gMsgOpen; }, -1);
    gMsgStyle = style;
    gMsgText = text;
    gMsgHelpId = helpId;
    // Cleared so that the answer to an earlier box cannot be taken for the answer to this one.
    gMsgResult = 0;
    auto* form = new FmMsg;
    // An exception from showing the form stops here, so the form is still disposed of below and
    // the caller gets whatever gMsgResult holds.
    try {
        DlgShowModal(form);
    } catch (...) {
    }
    if (form->isVisible()) {
        // Shown modeless: nobody is waiting for this box, so the caller gets
        // the refusing answer rather than 0, which a test for No would take
        // for consent. A later click changes nothing for the caller.
        gMsgResult = MsgUnattendedAnswer(style);
        // The form outlives this call, so it has to delete itself when the user closes it.
        form->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        delete form;
        // Lets a MsgBoxShow that is waiting above go on with its own box.
        gMsgOpen = false;
    }
}

int16_t MsgAsk(const std::string& text, int16_t style, int32_t helpId) {
    MsgBoxShow(style, text, helpId);
    return gMsgResult;
}

void MsgShowText(const std::string& text, int32_t helpId) { MsgBoxShow(kMsgStyleExcl, text, helpId); }

// ---- by language id --------------------------------------------------------------

void MsgShow(int32_t id) { MsgShowText(LangStr(id), id); }
// The language id serves as the help id as well, so the help topic of a message is found under the
// number of its text.
void MsgShow1Arg(int32_t id, const std::string& a1) { MsgShowText(LangStr1Arg(id, a1), id); }
void MsgShow2Arg(int32_t id, const std::string& a1, const std::string& a2) {
    MsgShowText(LangStr2Arg(id, a1, a2), id);
}

// The description is shown only for id 0; any other id replaces it with the language text. The
// help id is 14511 in both cases.
void MsgShowErr(int32_t id, const std::string& description) {
    MsgShowText(id == 0 ? description : LangStr(id), 14511);
}

void MsgNoMemory() { MsgShow(12500); }

void MsgCommErr(int32_t code) {
    int32_t id = 0;
    std::string text;
    GnlErrText(code, id, text);
    // Id 0 means the code has no message, so nothing is shown or counted.
    if (id == 0) return;
    // Set around the call so that MsgBoxShow can report the code to an automation requester; put
    // back to 0 so that later messages do not report it again.
    gMsgCommCode = code;
    MsgShowText(text, id);
    gMsgCommCode = 0;
}

int16_t MsgAskYesNo(int32_t id) { return MsgAsk(LangStr(id), kMsgStyleYesNo, id); }
int16_t MsgAskYesNoDefNo(int32_t id) { return AskNoFirst(LangStr(id), kMsgStyleYesNo, id); }
int16_t MsgAskYesNo2Arg(int32_t id, const std::string& a1, const std::string& a2) {
    return MsgAsk(LangStr2Arg(id, a1, a2), kMsgStyleYesNo, id);
}
int16_t MsgAskYesNoDefNo1Arg(int32_t id, const std::string& a1) {
    return AskNoFirst(LangStr1Arg(id, a1), kMsgStyleYesNo, id);
}
int16_t MsgAskYesNoDefNo2Arg(int32_t id, const std::string& a1, const std::string& a2) {
    return AskNoFirst(LangStr2Arg(id, a1, a2), kMsgStyleYesNo, id);
}
int16_t MsgAskYesNoDefNo3Arg(int32_t id, const std::string& a1, const std::string& a2, const std::string& a3) {
    return AskNoFirst(LangStr3Arg(id, a1, a2, a3), kMsgStyleYesNo, id);
}
int16_t MsgAskYesNoCancel1Arg(int32_t id, const std::string& a1) {
    return MsgAsk(LangStr1Arg(id, a1), kMsgStyleYesNoCancel, id);
}
int16_t MsgAskOkCancel1Arg(int32_t id, const std::string& a1) {
    return MsgAsk(LangStr1Arg(id, a1), kMsgStyleOkCancel, id);
}
int16_t MsgAskNoAll1Arg(int32_t id, const std::string& a1) { return MsgAsk(LangStr1Arg(id, a1), kMsgStyleNoAll, id); }
// Unlike MsgAskNoAll1Arg, this goes through AskNoFirst and so sets gMsgDefaultNo.
int16_t MsgAskToAll1Arg(int32_t id, const std::string& a1) {
    return AskNoFirst(LangStr1Arg(id, a1), kMsgStyleToAll, id);
}
int16_t MsgAskToAll3Arg(int32_t id, const std::string& a1, const std::string& a2, const std::string& a3) {
    return AskNoFirst(LangStr3Arg(id, a1, a2, a3), kMsgStyleToAll, id);
}

int16_t MsgAskOnce(int32_t id) {
    // The remembered answer is not tied to an id: until MsgAskOnceReset, a call with another id
    // gets the first answer without a box. An answer of 0 is not remembered, and the next call
    // asks again.
    if (gMsgAskOnceAnswer == 0) gMsgAskOnceAnswer = MsgAskYesNo(id);
    return gMsgAskOnceAnswer;
}

void MsgAskOnceReset() { gMsgAskOnceAnswer = 0; }

// ---- status bar ----------------------------------------------------------------------

void MsgStatusText(const std::string& text) { StatBusyText(text); }
void MsgStatusId(int32_t id) { StatBusyText(LangStr(id)); }
void MsgStatus2Arg(int32_t id, const std::string& a1, const std::string& a2) {
    StatBusyText(LangStr2Arg(id, a1, a2));
}

// ---- plain boxes ------------------------------------------------------------------------

std::string MsgErrorDescription(int32_t n) {
    switch (n) {
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 57: return "Device I/O error";
        case 61: return "Disk full";
        case 70: return "Permission denied";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        case 91: return "Object variable not set";
        // Every number not listed, 0 included, gets this general text.
        default: return "Application-defined or object-defined error";
    }
}

void MsgProgramFailure(const std::string& name, int32_t n) {
    // For name "Load" and n = 53 the box reads "Program Failure: Load( )", "Error = 53" and " ->
    // File not found" on three lines, since PlainBox turns each CR into a line break.
    MsgFailureBox(name, "Error = " + std::to_string(n) + "\r -> " + MsgErrorDescription(n));
}

void MsgFailureBox(const std::string& name, const std::string& detail) {
    PlainBox(QMessageBox::NoIcon, "Program Failure: " + name + "( )\r" + detail);
}

// The text is fixed and needs neither the language texts nor an FmMsg form, unlike MsgNoMemory.
void MsgNoMemoryBox() { PlainBox(QMessageBox::NoIcon, "Insufficient memory."); }

void MsgAssertBox(const std::string& text) { PlainBox(QMessageBox::NoIcon, text); }

void MsgPlainText(const std::string& text) { PlainBox(QMessageBox::NoIcon, text); }

void MsgLibBox(const char* text, const char* caption) {
    // Called from inside a library: nothing may be thrown back into it.
    try {
        // Null pointers become empty texts, because a std::string must not be built from null.
        PlainBox(QMessageBox::NoIcon, text ? text : "", caption ? caption : "");
    } catch (...) {
    }
}

void MsgLibMissingBox(const std::string& fileName) {
    PlainBox(QMessageBox::Warning, LangLibMissingText(fileName));
}
