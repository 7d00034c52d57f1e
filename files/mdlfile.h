// The five instrument file kinds (cable models, limit lines, transducers,
// channel tables, standards), the record that holds one file of any kind,
// the current kind, and the text files of the kinds on the PC.
#pragma once

#include <cstdint>
#include <string>

#include "files/edcols.h"
#include "frame/edval.h"

// ---- kinds -----------------------------------------------------------------------

// FileKind: 0 to 4 the kinds; 5 (and every other value) any kind, for reading.
constexpr int16_t kFileCable = 0;
constexpr int16_t kFileLimit = 1;
constexpr int16_t kFileTransducer = 2;
constexpr int16_t kFileChannels = 3;
constexpr int16_t kFileStandard = 4;
constexpr int16_t kFileAny = 5;
constexpr int kFileKindCount = 5;

// Language ids of the per-kind texts (base + kind, except the extensions).
constexpr int32_t kTxtExtCable = 19263;   // ".ZQC"
constexpr int32_t kTxtExtCsv = 19264;     // ".CSV"
constexpr int32_t kTxtExtLimit = 19265;   // ".ZQL"
constexpr int32_t kTxtExtTrd = 19266;     // ".ZQT"
constexpr int32_t kTxtExtChannels = 19267;  // ".ZQF"
constexpr int32_t kTxtExtStandard = 19268;  // ".ZQU"
constexpr int32_t kTxtKindNameKey = 19280;  // "Cable Model Name" ...
constexpr int32_t kTxtKindNoun = 19460;     // "cable model" ...

constexpr int kInstrFilePointsMax = 300;
constexpr int kInstrFileRowsMax = 15;

// Measurement types of a standard (MeasType).
constexpr uint8_t kStdChannelPower = 4, kStdTdma = 5, kStdObw = 7, kStdCarrierNoise = 10, kStdCsoCtb = 249;

// Language id of a kind's native extension; 0 for another kind.
int32_t MdlExtId(int16_t kind);
// The native extension of a kind as the language gives it (".ZQC"); "" for
// another kind.
std::string MdlExtText(int16_t kind);
// Largest number of rows a file of the kind holds (20, 25, 300, 15, 0).
int16_t MdlRowLimit(int16_t kind);

// ---- the record --------------------------------------------------------------------

// One channel table row.
struct InstrChannelRec {
    std::string Band;
    int32_t FirstChannel = 0;
    double FirstFreq = 0;
    int32_t ChannelCount = 0;
    double Spacing = 0;
};

// One instrument file of any kind; which fields count depends on the kind.
struct InstrFileRec {
    std::string Name;
    std::string Description;
    double Velocity = 0;           // cable model: m/s, or percent of 3e8 m/s
    uint8_t VelocityRelative = 0;  // nonzero: Velocity is a percentage
    uint8_t XUnit = 0;             // limit line: UnitCode of x
    uint8_t XScaling = 0;          // limit line: 0 absolute, 1 relative
    uint8_t YUnit = 0;             // limit line, transducer: UnitCode of y
    double X[kInstrFilePointsMax] = {};
    double Y[kInstrFilePointsMax] = {};
    int16_t Count = 0;             // points, or channel rows
    int16_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    InstrChannelRec Channels[kInstrFileRowsMax];
    // standard
    uint8_t MeasType = 0;
    // block 1
    uint8_t AutoRBW1 = 0, RBW1 = 0, AutoVBW1 = 0, VBW1 = 0;
    double CBW1 = 0;
    uint8_t AutoSWT1 = 0;
    double SWT1 = 0;
    uint8_t TrcDet1 = 0;
    uint8_t AutoSpan1 = 0;
    double Span1 = 0;
    uint8_t Unit1 = 0;
    double MeasTime1 = 0;
    // block 2
    uint8_t FreqInputMode = 0;
    uint8_t RefMode = 0;
    uint8_t ManualRefOn = 0;
    double ManualRef = 0;
    uint8_t AutoRBW2 = 0, RBW2 = 0, AutoVBW2 = 0, VBW2 = 0;
    double CBW2 = 0;
    double RatioCBW2 = 0;
    uint8_t AutoSWT2 = 0;
    double SWT2 = 0;
    uint8_t TrcDet2 = 0, AutoSpan2 = 0;
    double Span2 = 0;
    uint8_t FreqCoupled2 = 0;
    double FreqOffset2 = 0;
    uint8_t NoiseCorrection2 = 0;
    // block 3
    uint8_t AutoRBW3 = 0, RBW3 = 0, AutoVBW3 = 0, VBW3 = 0, AutoSWT3 = 0;
    double SWT3 = 0;
    uint8_t TrcDet3 = 0, AutoSpan3 = 0;
    double Span3 = 0;
    uint8_t FreqCoupled3 = 0;
    double FreqOffset3 = 0;
    uint8_t NoiseCorrection3 = 0;
};

// ---- current kind and folders ---------------------------------------------------------

extern int16_t gFileKind;    // initially 0
extern std::string gFileExt;  // ".zqc" ... in lower case; "" for kind 5
// The PC folder of each kind, kept with the settings file's [File] keys.
extern std::string (&gFilePaths)[kFileKindCount];

// 0 to 4 make that kind current, anything else kind 5; then the editors'
// column tables are refilled for it (EdColumnsInit).
void MdlSetKind(int16_t kind);
// The kind whose extension is ext (without its dot, any case); 5 for none.
int16_t MdlKindOfExt(const std::string& ext);
void MdlPathsLoad(const std::string& iniFile);
void MdlPathsSave(const std::string& iniFile);

// ---- code-to-text pairs of the text form (parsers give -1 for no match) ------------

std::string MdlXScaleText(uint8_t code);
int16_t MdlXScaleFromText(const std::string& text);  // any case, not trimmed
std::string MdlMeasTypeText(uint8_t code);
int16_t MdlMeasTypeFromText(const std::string& text);
std::string MdlFreqModeText(uint8_t code);
int16_t MdlFreqModeFromText(const std::string& text);
std::string MdlRefModeText(uint8_t code);
int16_t MdlRefModeFromText(const std::string& text);
std::string MdlOnOffText(uint8_t code);
int16_t MdlOnOffFromText(const std::string& text);

// ---- text files --------------------------------------------------------------------

// Reads a file of the kind gFileKind (with 5: of any kind, which becomes
// current). failLine: 0-based line where parsing stopped. showErrors: the
// format error message; a file of another kind is always reported. True when
// the whole file was read; the record's date is the file's modification time.
bool MdlRead(const std::string& path, InstrFileRec& rec, int16_t& failLine, bool showErrors);
// The largest file the reader takes: 300 transducer rows of three numbers
// at their longest, or a standard's 43 lines, are a few tens of kilobytes.
constexpr int64_t kMdlFileMax = int64_t(1) << 20;
// What MdlReadWhy found: read; no regular file there (missing, a folder, a
// pipe or a device); not readable or larger than kMdlFileMax; fewer lines
// than the kind needs; a format error at failLine (shown with showErrors);
// a file of another kind (always shown).
enum class MdlReadResult { Read, Missing, Unreadable, Short, Format, WrongKind };
MdlReadResult MdlReadWhy(const std::string& path, InstrFileRec& rec, int16_t& failLine, bool showErrors);
// The same for the file name in the folder open as folderFd (an FsFolder's),
// its text read into buffer, which the caller keeps from file to file.
MdlReadResult MdlReadWhyAt(int folderFd, const std::string& name, std::string& buffer, InstrFileRec& rec,
                           int16_t& failLine, bool showErrors);
// Writes the record as a file of the kind gFileKind. Without overwrite an
// existing file is replaced only after the user agreed; declining counts as
// success. False when a cable model point lies outside its range or writing
// failed (the old file then stays); no message of its own. written, when
// given, tells a file written from a declined replacement.
bool MdlWrite(const std::string& path, const InstrFileRec& rec, bool overwrite, bool* written = nullptr);
// The number form of the files: " 3000", " .5", "-.25", " 1E+15".
std::string MdlNumText(double value);
