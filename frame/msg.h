// The program's own message box (FmMsg) and the message functions built on
// it; status bar messages; the plain system boxes for failures.
//
// Style: style & 7 selects the buttons (0 OK; 1 OK, Cancel; 2 Yes, No, Yes to
// All, No to All, Cancel; 3 Yes, No, Cancel; 4 Yes, No; 5 OK; 6 Yes, No, No to
// All, Cancel; 7 none), style & 0x70 == 0x20 the question icon (else the
// exclamation icon). Results: 1 OK, 2 Cancel, 6 Yes, 7 No; 0 no button.
#pragma once

#include <cstdint>
#include <string>

constexpr int16_t kMsgOk = 1;
constexpr int16_t kMsgCancel = 2;
constexpr int16_t kMsgYes = 6;
constexpr int16_t kMsgNo = 7;

constexpr int16_t kMsgStyleExcl = 48;          // exclamation, OK
constexpr int16_t kMsgStyleYesNo = 36;         // question, Yes, No
constexpr int16_t kMsgStyleYesNoCancel = 35;   // question, Yes, No, Cancel
constexpr int16_t kMsgStyleToAll = 34;         // question, Yes, No, Yes to All, No to All, Cancel
constexpr int16_t kMsgStyleNoAll = 38;         // question, Yes, No, No to All, Cancel
constexpr int16_t kMsgStyleOkCancel = 33;      // question, OK, Cancel

extern bool gMsgYesAll;
extern bool gMsgNoAll;
extern bool gMsgOpen;
extern int16_t gMsgStyle;
extern std::string gMsgText;
extern int32_t gMsgHelpId;
extern int16_t gMsgResult;
extern int16_t gMsgAskOnceAnswer;
extern bool gMsgDefaultNo;
// Boxes shown (or answered unattended) since start; a caller that adds its
// own failure box checks it to leave one box per failure.
extern uint32_t gMsgShownCount;

// ---- core ------------------------------------------------------------------------
void MsgBoxShow(int16_t style, const std::string& text, int32_t helpId);
int16_t MsgAsk(const std::string& text, int16_t style, int32_t helpId);
void MsgShowText(const std::string& text, int32_t helpId);

// The answer a box gives when it is not waited for (dialogs shown modeless):
// the refusing button of its set (Cancel, else No), 0 for OK-only boxes.
int16_t MsgUnattendedAnswer(int16_t style);

// ---- by language id ------------------------------------------------------------
void MsgShow(int32_t id);
void MsgShow1Arg(int32_t id, const std::string& a1);
void MsgShow2Arg(int32_t id, const std::string& a1, const std::string& a2);
// id 0 shows description, the description of the error being handled.
void MsgShowErr(int32_t id, const std::string& description = "");
void MsgNoMemory();
void MsgCommErr(int32_t code);
int16_t MsgAskYesNo(int32_t id);
int16_t MsgAskYesNoDefNo(int32_t id);
int16_t MsgAskYesNo2Arg(int32_t id, const std::string& a1, const std::string& a2);
int16_t MsgAskYesNoDefNo1Arg(int32_t id, const std::string& a1);
int16_t MsgAskYesNoDefNo2Arg(int32_t id, const std::string& a1, const std::string& a2);
int16_t MsgAskYesNoDefNo3Arg(int32_t id, const std::string& a1, const std::string& a2, const std::string& a3);
int16_t MsgAskYesNoCancel1Arg(int32_t id, const std::string& a1);
int16_t MsgAskOkCancel1Arg(int32_t id, const std::string& a1);
int16_t MsgAskNoAll1Arg(int32_t id, const std::string& a1);
int16_t MsgAskToAll1Arg(int32_t id, const std::string& a1);
int16_t MsgAskToAll3Arg(int32_t id, const std::string& a1, const std::string& a2, const std::string& a3);
int16_t MsgAskOnce(int32_t id);
void MsgAskOnceReset();

// ---- status bar messages -------------------------------------------------------
void MsgStatusText(const std::string& text);
void MsgStatusId(int32_t id);
void MsgStatus2Arg(int32_t id, const std::string& a1, const std::string& a2);

// ---- plain system boxes (titled gAppTitle, OK button) -------------------------
// "Program Failure: " name "( )" CR "Error = " n CR " -> " description of n.
void MsgProgramFailure(const std::string& name, int32_t errorNumber);
void MsgFailureBox(const std::string& name, const std::string& detail);
void MsgNoMemoryBox();
// A consistency report; text begins with "Assert: ".
void MsgAssertBox(const std::string& text);
// A plain box with a fixed text that is no language text.
void MsgPlainText(const std::string& text);
// A box a library asks for (text and caption in Windows-1252; null is empty),
// the trace library's message hook.
void MsgLibBox(const char* text, const char* caption);
// The fixed English text of a required library that cannot be loaded, with
// the exclamation icon.
void MsgLibMissingBox(const std::string& fileName);
// The program's description of a run-time error number.
std::string MsgErrorDescription(int32_t errorNumber);
