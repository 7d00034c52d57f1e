// The automation server: the commands other programs send over the
// automation link, their status numbers, and the state the rest of the
// frame reads while a request is served. Arguments and results travel
// through the clipboard.
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"
#include "frame/ddestate.h"
#include "link/comport.h"

struct DsHeaderRec;

constexpr int16_t kDdeStatusDone = 0;
constexpr int16_t kDdeStatusUnknown = 25;
constexpr int16_t kDdeStatusStarting = 26;
constexpr int16_t kDdeStatusNoInstr = 27;
constexpr int16_t kDdeStatusNoServer = 28;
constexpr int16_t kDdeStatusNoSettings = 29;
constexpr int16_t kDdeStatusRecallFailed = 99;
// The program is busy (a command, a dialog, an instrument command or another
// request runs): the request was not run; the client may send it again.
// The number of the instrument's "command in progress".
constexpr int16_t kDdeStatusBusy = 6;

// 0 when the program can run a request now, else the status that answers it
// unrun: 26 while starting, kDdeStatusBusy while busy.
int16_t DdeRefusal();
// Clipboard := the settings text; 13050 when the clipboard refuses it.
void DdeCopySettings();

// DDEStatus := the number as text, a blank before zero and positive numbers
// (" 0", " 26", "-1").
void DdeSetStatus(int16_t status);
std::string DdeStatusText(int16_t status);
int16_t DdeGetStatus();

// Runs one command, compared exactly. True only for a granted "Exit": the
// caller acknowledges it and then ends the program.
bool DdeExecute(const std::string& command);

// The catalogue commands ("ListDatasets", "ListSweeps"): the instrument's
// catalogue text on the clipboard, the clipboard empty when it fails.
void DdeListDatasets();
void DdeListSweeps();
// InstrDsList; an empty answer without an error counts as 9.
CmdErrorCode DdeCatalogGet(ByteBuf& answer);
// "count,name , date time ;...index" of the "*.zqd" entries beside the file
// the open dialog picked.
void DdeListDatasetFiles();

// The recalls; each writes the status (0, or 99 when no picture came).
void DdeRecallFromInstr();
void DdeRecallDatasetFromPc();
void DdeRecallSweepFromPc();
// Writes the downloaded dataset as a new file at gDdeRecallPath.
bool DdeDsTmpWrite(const DsHeaderRec& hdr, const ByteBuf& nodes, const ByteBuf& actTrace, const ByteBuf& refTrace,
                   const ByteBuf& misc);
// The temporary file's stem of a dataset name: dots and the characters
// \ / : * ? " < > | dropped.
std::string DdeRecallStem(const std::string& name);
// The clipboard as the commands read and write it (Windows-1252 text).
std::string DdeClipText();
// The clipboard's text as a path (the file system's own bytes).
std::string DdeClipPath();
void DdeClipSetText(const std::string& text);
void DdeClipClear();
bool DdeClipHasPicture();
