// The instrument's five auxiliary file kinds on the wire: cable models,
// limit lines, transducers, channel tables and standards. Each travels as
// one line of comma-separated fields (strings in single quotes, without
// escaping, so names and texts holding a quote, a comma or a line end are
// refused before they go out); the commands list, delete, download and
// upload them.
#pragma once

#include <cstdint>
#include <string>

#include "app/bytebuf.h"
#include "link/comport.h"

// FileKind
constexpr int16_t kFileCable = 0;
constexpr int16_t kFileLimit = 1;
constexpr int16_t kFileTransducer = 2;
constexpr int16_t kFileChannels = 3;
constexpr int16_t kFileStandard = 4;

constexpr int kInstrFilePointsMax = 300;
constexpr int kInstrFileRowsMax = 15;
constexpr int kInstrTransducerPoints = 60;  // what the instrument holds

struct InstrChannelRow {
    std::string BandName;
    int32_t FirstChannel = 0;
    double FirstFreq = 0;
    int32_t ChannelCount = 0;
    double Spacing = 0;
};

// Settings of channel power, TDMA power, occupied bandwidth and the reference
// measurement of carrier to noise and CSO/CTB. Bandwidths, detector, unit and
// modes are the instrument's codes; "auto" and on/off fields 0 = off.
struct InstrStdBlock1 {
    uint8_t RbwAuto = 0, Rbw = 0, VbwAuto = 0, Vbw = 0;
    double ChanBw = 0;
    uint8_t SweepAuto = 0;
    double SweepTime = 0;
    uint8_t Detector = 0, SpanAuto = 0;
    double Span = 0;
    uint8_t Unit = 0;
    double MeasTime = 0;
    uint8_t FreqInputMode = 0, RefMode = 0, ManualRefOn = 0;
    double ManualRef = 0;
};

// The noise measurement of carrier to noise and the CTB measurement.
struct InstrStdBlock2 {
    uint8_t RbwAuto = 0, Rbw = 0, VbwAuto = 0, Vbw = 0;
    double ChanBw = 0, RatioChanBw = 0;
    uint8_t SweepAuto = 0;
    double SweepTime = 0;
    uint8_t Detector = 0, SpanAuto = 0;
    double Span = 0;
    uint8_t Coupled = 0;
    double FreqOffset = 0;
    uint8_t NoiseCorr = 0;
};

// The CSO measurement.
struct InstrStdBlock3 {
    uint8_t RbwAuto = 0, Rbw = 0, VbwAuto = 0, Vbw = 0, SweepAuto = 0;
    double SweepTime = 0;
    uint8_t Detector = 0, SpanAuto = 0;
    double Span = 0;
    uint8_t Coupled = 0;
    double FreqOffset = 0;
    uint8_t NoiseCorr = 0;
};

// Measurement types of a standard.
constexpr uint8_t kStdChannelPower = 4, kStdTdma = 5, kStdObw = 7, kStdCarrierNoise = 10, kStdCsoCtb = 249;

struct InstrStdRec {
    uint8_t MeasType = 0;
    InstrStdBlock1 B1;
    InstrStdBlock2 B2;
    InstrStdBlock3 B3;
};

// One instrument file of any kind.
struct InstrFileRec {
    std::string Name;
    std::string Description;
    double Velocity = 0;       // cable model: m/s, or percent of 3e8 m/s
    uint8_t VelocityPercent = 0;
    uint8_t XUnit = 0, XScaling = 0, YUnit = 0;
    double X[kInstrFilePointsMax] = {};
    double Y[kInstrFilePointsMax] = {};
    int16_t PointCount = 0;    // points, or channel-table rows
    int16_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    InstrChannelRow Rows[kInstrFileRowsMax];
    InstrStdRec Std;
};

// ---- commands -----------------------------------------------------------------------
// Command suffix of a kind ("K", "L", "T", "BD", "U"); "" for another kind.
std::string InstrFileSuffix(int16_t kind);
// "L" + suffix: the listing answer line with its CR (empty on error).
CmdErrorCode InstrFileList(ByteBuf& answer, int16_t kind);
// "D" + suffix and 'name' (a standard's listed name is split into its bare
// name and measurement code). Error in gComError.
void InstrFileDelete(const std::string& name, int16_t kind);
// "Q" + suffix and 'name' ('name',code for a standard), then the parse.
// True when it failed; gComError holds why (a time-out stays 9).
bool InstrFileGet(const std::string& name, InstrFileRec& rec, int16_t kind, int16_t measCode);
// "P" + suffix, then the file text as one command line.
CmdErrorCode InstrFilePut(const InstrFileRec& rec, int16_t kind);

// ---- file text --------------------------------------------------------------------
// A name or text that may travel between single quotes: no quote, no comma,
// no control character.
bool InstrFileTextOk(const std::string& text);
// A number in the instrument's plain form: " 22", "-.25", " 1.5".
std::string InstrPlainNum(double value);
// The file text of a record (without CR); empty when a name, the
// description or a band name cannot travel.
std::string InstrFileText(const InstrFileRec& rec, int16_t kind);
// Fills the record from a file text (its CR may still be attached). On a
// wrong count the record is left as it was; errors go to gComError (14).
void InstrFileParse(const ByteBuf& answer, InstrFileRec& rec, int16_t kind);
// Reduces a transducer to the instrument's 60 points.
void InstrFileResample(InstrFileRec& rec);

// The bare name of a listed standard and its measurement code from the
// suffix the file lists add (0 without one); other kinds unchanged.
std::string FCtlStdSplitName(const std::string& name, int16_t kind, int16_t& code);
