// The settings file Orvista.ini: its location, value encodings, every section
// and key with its default and its read check, and the accessors through
// which every module reads and writes it. Texts are Windows-1252.
//
// IniLoadAll reads the whole file into the group records below (gIni...), then
// calls each group's load hook in the file's order so that its owner takes the
// values over; IniSaveAll calls each group's save hook so that the owner puts
// its current values into the record, then writes every group in the same
// order and writes the file safely. A group without a hook is read into and
// written from its record as it stands. Section [Waveform] has no record
// here: the trace windows read and write it from its group's hooks
// (WvIniRead, WvIniWrite) at its place in that order.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

// ---- accessors --------------------------------------------------------------

// Path of Orvista.ini in the settings folder.
std::string IniFileName();

// out := value or def, at most 254 characters; returns the count read.
int32_t IniGetStr(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& def, std::string& out);
int32_t IniGetLong(const std::string& file, const std::string& section, const std::string& key, int32_t def);
int16_t IniGetInt(const std::string& file, const std::string& section, const std::string& key, int16_t def);
float IniGetSingle(const std::string& file, const std::string& section, const std::string& key, float def);
// True only when the leading integer of the value is 1.
bool IniGetBool(const std::string& file, const std::string& section, const std::string& key, bool def);
// The highest colour index of a system colour code (0x80000000 | index).
constexpr uint32_t kIniSysColorMax = 30;
// 0x00BBGGRR; def when the value is above 0xFFFFFF or negative, except a
// system colour code, which is kept.
int32_t IniGetColor(const std::string& file, const std::string& section, const std::string& key, int32_t def);
// Milliseconds, 1 to 65535; any other value (or no number) reads as def.
int32_t IniGetTimeout(const std::string& file, const std::string& section, const std::string& key, int32_t def);

// Position and size in twips (or inches); -1 = not set.
struct IniRectRec {
    float left = -1, top = -1, width = -1, height = -1;
};
void IniGetRect(const std::string& file, const std::string& section, const std::string& prefix, IniRectRec& r);
// A picture's place on the page in inches, each value held within -1 (not
// set) and more than any paper.
void IniGetPageRect(const std::string& file, const std::string& section, const std::string& prefix, IniRectRec& r);

// Trims text (the caller's variable too) and writes it.
void IniPutStr(const std::string& file, const std::string& section, const std::string& key, std::string& text);
void IniPutStr(const std::string& file, const std::string& section, const std::string& key, const std::string& text);
void IniPutBool(const std::string& file, const std::string& section, const std::string& key, bool flag);
void IniPutInt(const std::string& file, const std::string& section, const std::string& key, int16_t value);
void IniPutLong(const std::string& file, const std::string& section, const std::string& key, int32_t value);
void IniPutColor(const std::string& file, const std::string& section, const std::string& key, int32_t value);
void IniPutSingle(const std::string& file, const std::string& section, const std::string& key, float value);
void IniPutRect(const std::string& file, const std::string& section, const std::string& prefix, const IniRectRec& r);

// Parses the leading number of a text the way the settings file stores
// numbers (blanks, sign, digits, ".", exponent; "&H" hexadecimal); 0 when
// there is none.
double IniParseNumber(const std::string& text);
// The text a number is stored as: "." as decimal point, up to 7 significant
// digits, no grouping, no sign for positive values.
std::string IniSingleText(float value);

// ---- group records -------------------------------------------------------

// [Orvista]: main window. WinState 0 normal, 1 minimised, 2 maximised.
struct IniMainWinRec {
    int16_t winState = 2;
    float winLeft = 0, winTop = 0, winWidth = 0, winHeight = 0;  // twips
};
extern IniMainWinRec gIniMainWin;
extern int16_t gMainWinState;  // WinState read at start

// [File] Path and Name.
struct IniLastFileRec {
    std::string path;  // folder with a trailing "/"
    std::string name;
};
extern IniLastFileRec gIniLastFile;

// [File] folders of the five instrument file kinds (0 cable models, 1 limit
// lines, 2 transducers, 3 channel tables, 4 standards).
constexpr int kIniKindCount = 5;
extern std::string gIniKindPath[kIniKindCount];

// [Print]
constexpr int kIniPictSlots = 10;
struct IniPictSlotRec {
    bool title = true;
    bool border = true;
    IniRectRec rect;
    int16_t type = 0;
    int16_t order = 0;
};
struct IniPrintRec {
    float previewWidth = 0, previewHeight = 0;  // twips; 0 keeps the design size
    bool previewMaximized = false;
    float pageBottom = 0, pageTop = 0, pageRight = 0, pageLeft = 0;  // inches
    bool title = false;
    bool border = true;
    bool bw = false;
    IniPictSlotRec pict[kIniPictSlots];
};
extern IniPrintRec gIniPrint;

// [Transfer] multiple transfers. acqMode 0 count-limited, 1 continuous.
struct IniTransferRec {
    int16_t acqMode = 0;
    int32_t acqTimes = 1;
    int16_t acqInterval = 0;  // seconds
};
extern IniTransferRec gIniTransfer;

// [Instrument] serial link.
struct IniInstrRec {
    bool connected = false;
    std::string comPort = "COM1";
    int32_t baudRate = 19200;
    int32_t shortTimeout = 4000;  // ms
    int32_t mediumTimeout = 8000;
    int32_t longTimeout = 20000;
};
extern IniInstrRec gIniInstr;

// [Screen] defaults of screen windows.
struct IniScreenRec {
    bool viewDescr = false;
    bool viewStatus = false;
    int32_t colBg = 0xFFFFFF, colFg = 0, colMg = 0xFFFFFF, colTx = 0;
    int32_t colPn[5] = {0, 0, 0, 0, 0};
    int16_t palNr = 0;
};
extern IniScreenRec gIniScreen;

// [Window] main window options, kept in these globals.
extern bool gShowToolbar;    // default true
extern bool gShowStatusbar;  // default true
extern bool gAutoTile;       // default false

// [MeasPerson] the five remembered operator names, most recent first.
constexpr int kIniMeasPersons = 5;
extern std::string gIniMeasPerson[kIniMeasPersons];

// [File] AutoSave* and [Transfer] AutoSave.
struct IniAutoSaveRec {
    std::string path;  // folder
    std::string name = "Sweep";
    std::string type = "ZQS";
    bool on = false;
};
extern IniAutoSaveRec gIniAutoSave;

// ---- group readers and writers ----------------------------------------------

// Reads [Orvista] into gIniMainWin; when win is given, applies it to the
// window: the rectangle is its client area, brought inside the available
// area of a screen (PlaceOnScreen), then the state. gIniMainWin then holds
// what was applied.
void IniGetMainWin(const std::string& file, QWidget* win);
// Writes [Orvista]; when win is given, its normal-state client rectangle and (in
// normal mode) its state are taken first. In server mode WinState is the one
// read at start.
void IniPutMainWin(const std::string& file, QWidget* win, bool serverMode);

void IniGetLastFile(const std::string& file);
void IniPutLastFile(const std::string& file);

// Folder of a kind; a folder that does not exist, or a kind outside 0 to 4,
// gives the data folder with its trailing "/".
std::string IniGetKindPath(const std::string& file, int16_t kind);
// A kind outside 0 to 4 is not written.
void IniPutKindPath(const std::string& file, const std::string& folder, int16_t kind);

std::string IniGetDsPath(const std::string& file);
// Writes DsPath and the file at once (DsPath is written while the program
// runs). False when the file could not be written; err receives the reason,
// and the caller reports it as IniSaveAll's caller does.
bool IniPutDsPath(const std::string& file, const std::string& folder, std::string* err = nullptr);

void IniGetPrint(const std::string& file);
void IniPutPrint(const std::string& file);
void IniGetTransfer(const std::string& file, int16_t defMode, int32_t defTimes, int16_t defInterval);
void IniPutTransfer(const std::string& file);
void IniGetInstrument(const std::string& file);
void IniPutInstrument(const std::string& file);
void IniGetScreen(const std::string& file);
void IniPutScreen(const std::string& file);
void IniGetWindowOpts(const std::string& file);
void IniPutWindowOpts(const std::string& file);
void IniGetMeasPersons(const std::string& file);
void IniPutMeasPersons(const std::string& file);
void IniGetAutoSave(const std::string& file, std::string& folder, std::string& name, std::string& type, bool& flag);
void IniPutAutoSave(const std::string& file, const std::string& folder, const std::string& name,
                    const std::string& type, bool flag);

// ---- whole file ----------------------------------------------------------

// The groups in the order the file is read and written.
enum IniGroup {
    IniGrpMainWin, IniGrpLastFile, IniGrpKindPaths, IniGrpPrint, IniGrpTransfer, IniGrpInstrument,
    IniGrpScreen, IniGrpWaveform, IniGrpWindow, IniGrpMeasPerson, IniGrpAutoSave, IniGrpCount
};
// Owners of a group set these: load after its record was read, save before
// its record is written.
extern void (*gIniLoadHook[IniGrpCount])();
extern void (*gIniSaveHook[IniGrpCount])();

// Reads the whole file (defaults for anything missing); mainWin receives the
// [Orvista] placement when given.
void IniLoadAll(QWidget* mainWin = nullptr);
// Writes every group and then the file. False when the file could not be
// written (read-only folder, full disk): the old file is left as it was and
// err receives the reason. The caller tells the user, with text 13610
// "Error writing to file %s" and IniFileName(); the exit goes on.
bool IniSaveAll(QWidget* mainWin, bool serverMode, std::string* err = nullptr);

// ---- regional settings ---------------------------------------------------

std::string IniDecimalSep();   // default "."
std::string IniThousandSep();  // default ","
std::string IniListSep();      // default ";"
std::string IniTimeSep();      // default ":"
std::string IniDefaultPrinter();  // "" when there is none
// Day serial formatted with the user's short date / long time format.
std::string IniShortDate(double date);
std::string IniLongTime(double date);
