/* liborvgen: serial port driver, sample encoding and unit conversions,
 * limit lines, interpolation, element arrays and strings, big-endian field
 * readers, dates and small services, display rows and marker readings. */
#ifndef ORVGEN_H
#define ORVGEN_H

#include "orvabi.h"

/* ---- records ---------------------------------------------------------- */

/* Records of the conversion, limit, interpolation and file-layer exports.
 * Fields lie on their natural boundary up to four bytes (f64 on multiples of
 * four), as the records the program hands over are laid out. */
#pragma pack(push, 4)

/* One (x, y) point of a limit line or an interpolation curve. */
typedef struct GenXYRec {
    double X;
    double Y;
} GenXYRec;

/* A limit line as the program builds it from an instrument limit-line file. */
#define LIMIT_LINE_MAX_POINTS 25
typedef struct LimitLineRec {
    uint8_t XUnit;      /* UnitCode of the x values (not consulted) */
    uint8_t XScaling;   /* 0 absolute x, 1 x relative to the sweep's centre */
    uint8_t YUnit;      /* UnitCode of y; 25 = dB relative to the reference */
    uint16_t Count;     /* points in use, at most LIMIT_LINE_MAX_POINTS */
    GenXYRec Points[LIMIT_LINE_MAX_POINTS]; /* x not decreasing */
} LimitLineRec;

/* Input of the Stineman interpolation: up to 300 points, x increasing. */
#define STINEMAN_MAX_POINTS 300
typedef struct StinemanCurveRec {
    uint8_t Unit;       /* UnitCode of y (not consulted) */
    uint8_t Reserved;
    uint16_t Count;
    GenXYRec Points[STINEMAN_MAX_POINTS];
} StinemanCurveRec;

/* One value column of one curve kind. Handles are element arrays (0 = none). */
typedef struct WvCurveSlotRec {
    int32_t Count;      /* samples stored */
    int16_t AllValid;   /* -1 when every sample is valid */
    OrvHandle PosBuf;    /* ascending point numbers, 0 = sample i on point i */
    OrvHandle SmpBuf;    /* DetectorData samples */
} WvCurveSlotRec;

/* Header of the trace block a curve came from; stored as one 96-byte block. */
typedef struct WvCurveHdrRec {
    int32_t DispRef;
    int32_t DispScale;
    uint8_t RefUnit;
    int32_t LevelOffset;
    uint8_t Aux1;
    int16_t Aux2;
    uint8_t Aux3;
    int32_t Aux4;
    uint8_t DispKind;
    uint16_t SweepPos;  /* point the sweep had reached; = Count when complete */
    uint8_t Aux5;
    uint8_t Detector;
    uint8_t Aux6;
    int32_t Aux7;
    double RefLevel;    /* in RefUnit */
    double RefDbm;      /* dBm that a dB sample of 0 stands for */
    uint8_t ScaleCode;
    uint8_t Impedance;
    uint8_t Reserved1[10];
    uint8_t Aux8;
    uint8_t Version;
    int16_t MagPhase;   /* -1: magnitude and phase per point */
    int16_t Aux9;
    int16_t Aux10;
    uint8_t DataUnit;
    uint8_t SmithZoom;
    uint8_t SmithZoomFactor;
    uint16_t SmithCentreX;
    uint16_t SmithCentreY;
    uint8_t Aux11;
    uint8_t PhaseWrap;
    uint8_t Reserved2[2];
    double PhaseRange;  /* degrees per division */
} WvCurveHdrRec;

/* Reference level, unit and scale of a curve kind as the trace block gave them. */
typedef struct WvRefSnapRec {
    double RefLevel;
    uint8_t RefUnit;
    uint8_t ScaleCode;
} WvRefSnapRec;

#define WV_CURVE_KINDS 4
#define WV_CURVE_SLOTS 3

/* The curves of one sweep in the image the libraries work on. The program's
 * own WvCurveRec carries more (labels, axis description, saved display
 * values) and shares the slot and header records; it copies itself to and
 * from this image around each call. */
typedef struct WvCurveImg {
    int32_t Points;     /* trace points */
    double XStart;      /* x of point 0 */
    double XStep;       /* x distance of two points */
    double NoValue;     /* value returned for samples without a valid level */
    double Date;        /* day serial of the trace */
    int16_t XDivs;
    int16_t YDivs;
    int32_t MaxValid;
    int32_t MinValid;
    int32_t MaxAll;
    int32_t MinAll;
    WvCurveSlotRec Slots[WV_CURVE_KINDS][WV_CURVE_SLOTS]; /* kinds 0 trace, 1 memory, 2 lower, 3 upper line */
    WvCurveHdrRec Hdr;    /* kinds 0, 2 and 3 */
    WvCurveHdrRec HdrMem; /* kind 1 */
    WvRefSnapRec RefSnap;
    WvRefSnapRec RefSnapMem;
} WvCurveImg;

/* The axis state and limit checks of one sweep, in the libraries' layout
 * (the program's full sweep record WvSweepRec is copied into it around each
 * call). Check fields: 2 = on, anything else off. */
typedef struct WvSweepImg {
    double XLeft;
    double XDiv;
    double YMid;
    double YDiv;
    int16_t XRescale;
    int16_t TraceMath;
    uint8_t ScanStyle;
    int16_t LowerLineCheck;
    int16_t UpperLineCheck;
    int16_t LowerThresholdCheck;
    int16_t UpperThresholdCheck;
    int32_t LowerThreshold;   /* DetectorData */
    int32_t UpperThreshold;   /* DetectorData */
    int16_t VswrCheck;
    double VswrLimit;
} WvSweepImg;

/* The instrument settings of one sweep as the 1376-byte exchange image in
 * which they cross into the libraries. Only the fields the libraries read or
 * write are named; the rest is carried unchanged. */
typedef struct WvSettingsImg {
    double StartFreq;             /*    0 */
    double StopFreq;              /*    8 */
    uint8_t Carried16[110];
    uint8_t RefUnit;              /*  126 UnitCode */
    uint8_t ScaleCode;            /*  127 */
    double RefLevel;              /*  128 in RefUnit */
    double RefOffset;             /*  136 dB */
    uint8_t Impedance;            /*  144 ImpedanceCode */
    uint8_t Carried145[3];
    int8_t MeasMode;              /*  148 */
    uint8_t Carried149[167];
    double TransducerOffset;      /*  316 dB */
    uint8_t Carried324[484];
    uint8_t VswrLimitOn;          /*  808 */
    uint8_t Carried809[3];
    double VswrLimit;             /*  812 */
    uint8_t Carried820[376];
    uint8_t PreselConnected;      /* 1196 */
    uint8_t Carried1197[39];
    uint8_t TgDisplay;            /* 1236 2 = phase, 3 = Smith chart */
    uint8_t Carried1237[15];
    int16_t PhaseWrap;            /* 1252 not 0 = fold phases */
    uint8_t Carried1254[2];
    double PhaseRange;            /* 1256 degrees per division */
    uint8_t Carried1264[112];
} WvSettingsImg;

/* A file of the buffered file layer, owned by the caller. Base and Length
 * address a logical file embedded in a larger one. */
#define OV_PATH_MAX 1024
typedef struct OvFileRec {
    char Path[OV_PATH_MAX]; /* path of the open file */
    int32_t Handle;         /* -1 when closed */
    int16_t Reserved;
    int32_t Base;           /* offset of the logical file in the physical one */
    int32_t Length;         /* length of the logical file, 0 = not set */
} OvFileRec;

#pragma pack(pop)

#ifdef __cplusplus
#include <stddef.h>
static_assert(sizeof(LimitLineRec) == 408, "LimitLineRec layout");
static_assert(offsetof(LimitLineRec, Points) == 8, "LimitLineRec layout");
static_assert(sizeof(StinemanCurveRec) == 4804, "StinemanCurveRec is packed");
static_assert(offsetof(StinemanCurveRec, Points) == 4, "StinemanCurveRec is packed");
static_assert(sizeof(WvCurveSlotRec) == 16, "WvCurveSlotRec layout");
static_assert(sizeof(WvCurveHdrRec) == 96, "WvCurveHdrRec is a 96-byte block");
static_assert(offsetof(WvCurveHdrRec, RefUnit) == 8, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, LevelOffset) == 12, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux1) == 16, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux2) == 18, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux3) == 20, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux4) == 24, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, DispKind) == 28, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, SweepPos) == 30, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux5) == 32, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Detector) == 33, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux6) == 34, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux7) == 36, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, RefDbm) == 48, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Impedance) == 57, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Version) == 69, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux9) == 72, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux10) == 74, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, SmithZoom) == 77, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, SmithZoomFactor) == 78, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, SmithCentreY) == 82, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, PhaseWrap) == 85, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, RefLevel) == 40, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, ScaleCode) == 56, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux8) == 68, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, MagPhase) == 70, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, DataUnit) == 76, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, SmithCentreX) == 80, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, Aux11) == 84, "WvCurveHdrRec layout");
static_assert(offsetof(WvCurveHdrRec, PhaseRange) == 88, "WvCurveHdrRec layout");
static_assert(sizeof(WvSettingsImg) == 1376, "WvSettingsImg exchange image");
static_assert(offsetof(WvSettingsImg, RefUnit) == 126, "WvSettingsImg exchange image");
static_assert(offsetof(WvSettingsImg, MeasMode) == 148, "WvSettingsImg exchange image");
static_assert(offsetof(WvSettingsImg, TransducerOffset) == 316, "WvSettingsImg exchange image");
static_assert(offsetof(WvSettingsImg, VswrLimit) == 812, "WvSettingsImg exchange image");
static_assert(offsetof(WvSettingsImg, PreselConnected) == 1196, "WvSettingsImg exchange image");
static_assert(offsetof(WvSettingsImg, TgDisplay) == 1236, "WvSettingsImg exchange image");
static_assert(offsetof(WvSettingsImg, PhaseWrap) == 1252, "WvSettingsImg exchange image");
static_assert(offsetof(WvSettingsImg, PhaseRange) == 1256, "WvSettingsImg exchange image");
#endif

/* Records of the serial driver, element arrays and services. */

/* An element array: a handle into orvgen's block table (0 = no block). The
 * functions take the address of the caller's field and update it in place.
 * Global memory blocks (GenVbStrToGlobal, GenLdFile) are element arrays too. */
typedef OrvHandle GenElems;

/* The serial port record, owned by the caller and handed to every GenCom
 * function. Counts are bytes; the buffers are element arrays of the driver. */
typedef struct ComPortRec {
    int16_t IsOpen;       /* -1 open, 0 closed; set only by GenComOpen/GenComClose */
    int16_t PortNo;       /* COM port number 1..255 (device: GenComOpen) */
    int32_t BaudRate;     /* bit/s */
    int16_t FlowControl;  /* 0 none, 1 XON/XOFF on output, else port's own setting */
    GenElems RxBuf;       /* received bytes not yet taken, held from its start */
    int16_t RxCapacity;   /* receive buffer size the driver uses */
    int16_t RxHeld;       /* bytes in RxBuf */
    int16_t RxWanted;     /* most bytes the next GenComInput hands out */
    GenElems TxBuf;       /* bytes accepted but not yet taken by the system */
    int16_t TxCapacity;   /* send buffer size the driver uses */
    int16_t TxPending;    /* bytes in TxBuf */
    int16_t EventCode;    /* last line event (1001..1011), 0 none; the caller resets it */
    int32_t PortHandle;   /* driver's handle of the open device, -1 invalid */
} ComPortRec;

/* Line events of ComPortRec.EventCode. */
#define GEN_COM_EV_BREAK     1001 /* break or hang-up: instrument switched off */
#define GEN_COM_EV_FRAME     1004
#define GEN_COM_EV_OVERRUN   1006
#define GEN_COM_EV_RXOVER    1008
#define GEN_COM_EV_PARITY    1009
#define GEN_COM_EV_TXFULL    1010
#define GEN_COM_EV_IOERROR   1011

/* The save dialog as orvgen asks the program to show it (GenFileSaveDlg).
 * The dialog calls the two callbacks back so that orvgen keeps the extension
 * rules: both write the new text of the name field into newName (at most
 * newNameSize bytes with the NUL) and return 1 when the field is to change.
 * FileOk returning 1 means: refuse this OK, put newName into the name field
 * and confirm again (so that the overwrite check sees the final name). */
typedef struct GenSaveDlgRequest {
    intptr_t Owner;          /* owner window, as the program passed it */
    const char* Title;
    const char* Filter;      /* "description|pattern|..." as passed */
    int16_t FilterIndex;     /* 1-based pair preselected, 0 none */
    int32_t Flags;           /* caller's dialog flags */
    const char* HelpFile;
    int16_t HelpId;
    const char* InitDir;     /* empty: none */
    const char* InitName;
    int32_t (*TypeChanged)(const struct GenSaveDlgRequest* req, const char* nameField,
                           int16_t filterIndex, char* newName, int32_t newNameSize);
    int32_t (*FileOk)(const struct GenSaveDlgRequest* req, const char* nameField,
                      int16_t filterIndex, char* newName, int32_t newNameSize);
} GenSaveDlgRequest;

/* Services orvgen cannot implement without the GUI. The program registers
 * them once at start-up (GenSetHooks); a missing hook answers as "nothing":
 * no dialog (cancelled), no event processed, no window. */
typedef struct GenHooks {
    /* Shows the dialog; on OK writes the chosen path (NUL-terminated, at most
     * pathSize bytes) and the 1-based selected filter pair, returns 1; 0 when
     * cancelled or failed. */
    int32_t (*SaveDlg)(const GenSaveDlgRequest* req, char* path, int32_t pathSize,
                       int16_t* filterIndex);
    /* Processes at most one waiting event; returns its result, 0 when none. */
    int32_t (*ProcessEvent)(void);
    /* The window under a screen point, 0 when there is none. */
    intptr_t (*WindowAt)(int32_t x, int32_t y);
} GenHooks;

#ifdef __cplusplus
#include <stddef.h>
static_assert(sizeof(ComPortRec) == 40, "ComPortRec layout");
static_assert(offsetof(ComPortRec, RxBuf) == 12, "ComPortRec layout");
static_assert(offsetof(ComPortRec, TxBuf) == 24, "ComPortRec layout");
static_assert(offsetof(ComPortRec, EventCode) == 32, "ComPortRec layout");
static_assert(offsetof(ComPortRec, PortHandle) == 36, "ComPortRec layout");
#endif

/* DetectorData reserved samples and the no-value double. */
#define DETECTOR_DATA_INVALID   ((int32_t)0x7FFFFFFF)
#define DETECTOR_DATA_NO_VALUE  ((int32_t)0x80000001)
#define DETECTOR_DATA_BEYOND    ((int32_t)0x80000002)
#define GEN_NO_VALUE            1e33

/* ---- serial port driver ------------------------------------------------ */
/* Port N is the device of ORVISTA_COM<N> when that is set, else COM1-4 are
 * /dev/ttyS0-3 and COM5 onwards the USB adapters present (/dev/ttyUSB*, then
 * /dev/ttyACM*) in order. GenComInput copies at most destSize bytes (and at
 * most RxWanted). A hang-up of the line is reported as a break (1001).
 * GenComDevice tells which device port N stands for, without opening it: the
 * path (NUL-terminated, cut to pathSize; empty when N names none) and 0 when
 * the device is not there (as GenComExists), 1 when it is, 2 when it is there
 * but this user may not read and write it. */
#define ORVGEN_COM_FUNCTIONS(FN) \
    FN(int16_t, GenComExists, (int16_t portNo), (portNo)) \
    FN(void, GenComOpen, (ComPortRec* port), (port)) \
    FN(void, GenComClose, (ComPortRec* port), (port)) \
    FN(void, GenComSettingsSet, (ComPortRec* port), (port)) \
    FN(void, GenComInput, (ComPortRec* port, uint8_t* dest, int32_t destSize), (port, dest, destSize)) \
    FN(int16_t, GenComInBufferCount, (ComPortRec* port), (port)) \
    FN(void, GenComInFlush, (ComPortRec* port), (port)) \
    FN(void, GenComOutput, (ComPortRec* port, const uint8_t* src, int16_t count), (port, src, count)) \
    FN(int16_t, GenComOutBufferCount, (const ComPortRec* port), (port)) \
    FN(void, GenComOutFlush, (ComPortRec* port), (port)) \
    FN(void, GenComTrigger, (ComPortRec* port), (port)) \
    FN(int16_t, GenComDevice, (int16_t portNo, char* path, int32_t pathSize), (portNo, path, pathSize))

/* ---- detector data and unit conversions -------------------------------- */
/* Levels as DetectorData: dB relative to a reference x 58054.90123374351
 * (data unit 1: mV, 7: time, 11: 2^23 counts per 360 degrees). Samples are
 * saturated to the int32 range; a no-value double 1e33 is 0x7FFFFFFF. */
#define ORVGEN_CONVERT_FUNCTIONS(FN) \
    FN(double, ConvertDetectorDataToUnit, (int32_t s, uint8_t dataUnit, double ref, uint8_t unit, uint8_t impedance), (s, dataUnit, ref, unit, impedance)) \
    FN(int32_t, ConvertUnitToDetectorData, (double value, uint8_t dataUnit, double ref, uint8_t unit, uint8_t impedance), (value, dataUnit, ref, unit, impedance)) \
    FN(double, ConvertToUnit, (double value, uint8_t fromUnit, uint8_t fromImpedance, double oldRef, uint8_t toUnit, uint8_t toImpedance, double newRef), (value, fromUnit, fromImpedance, oldRef, toUnit, toImpedance, newRef)) \
    FN(double, ConvertRefLevelUnitToUnit, (double value, uint8_t fromUnit, uint8_t fromImpedance, uint8_t toUnit, uint8_t toImpedance), (value, fromUnit, fromImpedance, toUnit, toImpedance)) \
    FN(double, RoundRefLevel, (double level, uint8_t unit), (level, unit)) \
    FN(double, ConvertDetectorDataToPercentage, (int32_t s, double base, double ref, uint8_t unit, uint8_t impedance), (s, base, ref, unit, impedance)) \
    FN(double, ConvertUnitToPercentage, (double value, double base, uint8_t unit), (value, base, unit)) \
    FN(double, ConvertPercentageToUnit, (double percent, double base, uint8_t unit), (percent, base, unit)) \
    FN(int32_t, ConvertPercentageToDetectorData, (double percent, double base, double ref, uint8_t unit, uint8_t impedance), (percent, base, ref, unit, impedance)) \
    FN(double, CalcPWRSAbsValue, (double watts, double offsetDb, double referenceDb, uint8_t unit), (watts, offsetDb, referenceDb, unit)) \
    FN(double, CalcPWRSAbsValueDob, (double reading, double offsetDb, double referenceDb, uint8_t unit), (reading, offsetDb, referenceDb, unit)) \
    FN(void, DetectorDataWrap, (const int32_t* in, int32_t* out), (in, out)) \
    FN(void, DetectorDataUnwrap, (const int32_t* previous, const int32_t* sample, int32_t* out), (previous, sample, out)) \
    FN(void, PhaseDegreeWrap, (const double* in, double* out), (in, out))

/* ---- limit-line and VSWR-limit evaluation ------------------------------ */
/* Limit arrays are 301 samples on the sweep's grid; verdicts: 0 no check,
 * 1 failed, 2 passed. line may be null (no line). */
#define ORVGEN_LIMIT_FUNCTIONS(FN) \
    FN(int16_t, FillLimitLineTrace, (double xStart, double xStop, double refLevel, double refLevelDbm, int16_t lower, uint8_t refUnit, const LimitLineRec* line, WvCurveSlotRec* slot), (xStart, xStop, refLevel, refLevelDbm, lower, refUnit, line, slot)) \
    FN(uint8_t, LimitLineResult, (const WvSettingsImg* settings, const WvCurveImg* curve, const WvSweepImg* sweep), (settings, curve, sweep)) \
    FN(uint8_t, VSWRLimitResult, (const WvCurveImg* curve, const WvSweepImg* sweep), (curve, sweep))

/* ---- Stineman interpolation -------------------------------------------- */
/* Adds the curve's values on the 301-point grid start..stop to result. */
#define ORVGEN_STINEMAN_FUNCTIONS(FN) \
    FN(int32_t, StinemanInterpolation, (double start, double stop, const StinemanCurveRec* curve, double* result), (start, stop, curve, result))

/* ---- element arrays and string marshalling ----------------------------- */
/* Blocks are powers of two, at most 2^30 bytes, not cleared. Get and set
 * outside the block read 0 and store nothing. Strings returned as OrvBstr
 * (CtoBstr, CtoBstrLen, GenSplitPath, GenFileSaveDlg) are released with
 * GenBstrFree; a byte string is followed by a NUL, a wide one (wide != 0)
 * holds UTF-16 units followed by a 16-bit NUL. BtoCstr reads a NUL-terminated
 * byte string, or UTF-16 units when wide != 0; without a buffer its result
 * goes back through CstrFree. GenVbStrToGlobal: 0 done, 1 refused.
 * GenElemsSize: bytes of the handle's block, 0 when there is none. */
#define ORVGEN_ELEMS_FUNCTIONS(FN) \
    FN(int16_t, GenElemsAlloc, (GenElems* handle, int32_t count, int16_t elemSize, int16_t keep), (handle, count, elemSize, keep)) \
    FN(int16_t, GenElemsAllocDbl, (GenElems* handle, int32_t count, int16_t keep), (handle, count, keep)) \
    FN(void, GenElemsFree, (GenElems* handle), (handle)) \
    FN(void*, GenElemsLock, (GenElems* handle), (handle)) \
    FN(void, GenElemsUnlock, (GenElems* handle), (handle)) \
    FN(int32_t, GenElemsSize, (GenElems* handle), (handle)) \
    FN(int16_t, GenElemsCopy, (GenElems* source, GenElems* dest, int32_t count, int16_t elemSize), (source, dest, count, elemSize)) \
    FN(int32_t, GenElemsLongGet, (GenElems* handle, int32_t index), (handle, index)) \
    FN(void, GenElemsLongSet, (GenElems* handle, int32_t index, int32_t value), (handle, index, value)) \
    FN(double, GenElemsDblGet, (GenElems* handle, int32_t index), (handle, index)) \
    FN(void, GenElemsDblSet, (GenElems* handle, int32_t index, double value), (handle, index, value)) \
    FN(OrvBstr, CtoBstr, (const char* text, OrvBstr* target, int16_t wide), (text, target, wide)) \
    FN(OrvBstr, CtoBstrLen, (const char* text, OrvBstr* target, int32_t length, int16_t wide), (text, target, length, wide)) \
    FN(void, GenBstrFree, (OrvBstr str), (str)) \
    FN(char*, BtoCstr, (const void* str, char* buffer, int16_t wide), (str, buffer, wide)) \
    FN(void, CstrFree, (char* str), (str)) \
    FN(int16_t, GenVbStrToGlobal, (GenElems block, int32_t offset, const void* source, int32_t count), (block, offset, source, count))

/* ---- big-endian field readers and byte streams ------------------------- */
/* Big-endian field readers: each reads its field at *cursor and moves the
 * cursor past it. end is one past the last readable byte; a field that does
 * not fit reads as 0 (GetDigits: -1, GetFloatString: empty text) and moves
 * the cursor to end, so the rest of the walk fails as well.
 * GetFloatString writes at most GEN_FLOAT_STRING_MAX bytes (with the NUL). */
#define GEN_FLOAT_STRING_MAX 12
/* Byte stream buffer (one stream per library at a time). */
#define OVR_BUFFER_SIZE 32000
#define ORVGEN_FIELD_FUNCTIONS(FN) \
    FN(uint16_t, GetUnsigned1Byte, (const uint8_t** cursor, const uint8_t* end), (cursor, end)) \
    FN(int16_t, GetSigned1Byte, (const uint8_t** cursor, const uint8_t* end), (cursor, end)) \
    FN(uint16_t, GetUnsigned2Byte, (const uint8_t** cursor, const uint8_t* end), (cursor, end)) \
    FN(int16_t, GetSigned2Byte, (const uint8_t** cursor, const uint8_t* end), (cursor, end)) \
    FN(uint32_t, GetUnsigned4Byte, (const uint8_t** cursor, const uint8_t* end), (cursor, end)) \
    FN(int32_t, GetSigned4Byte, (const uint8_t** cursor, const uint8_t* end), (cursor, end)) \
    FN(double, GetDouble8Byte, (const uint8_t** cursor, const uint8_t* end), (cursor, end)) \
    FN(int32_t, GetFloatString, (const uint8_t** cursor, const uint8_t* end, char* text), (cursor, end, text)) \
    FN(double, GetDouble, (const uint8_t** cursor, const uint8_t* end), (cursor, end)) \
    FN(int16_t, GetDigits, (const uint8_t** cursor, const uint8_t* end, uint8_t* buffer, int16_t count), (cursor, end, buffer, count)) \
    FN(uint8_t, GenBinStrToByte, (const uint8_t* bytes, int32_t length), (bytes, length)) \
    FN(uint16_t, GenBinStrToUint, (const uint8_t* bytes, int32_t length), (bytes, length)) \
    FN(uint32_t, GenBinStrToUlong, (const uint8_t* bytes, int32_t length), (bytes, length)) \
    FN(float, GenBinStrToSingle, (const uint8_t* bytes, int32_t length), (bytes, length)) \
    FN(int32_t, OvOpen, (OvFileRec* file, const char* path, const char* mode), (file, path, mode)) \
    FN(int32_t, OvClose, (OvFileRec* file, const char* path), (file, path)) \
    FN(int32_t, OvSeek, (OvFileRec* file, int32_t offset, int32_t origin), (file, offset, origin)) \
    FN(int32_t, OvSeekFile, (OvFileRec* file, int32_t offset, int32_t origin), (file, offset, origin)) \
    FN(int32_t, OvTell, (OvFileRec* file), (file)) \
    FN(int32_t, OvTellFile, (OvFileRec* file), (file)) \
    FN(int32_t, OvReadBytes, (OvFileRec* file, void* buffer, int32_t count, int16_t* error), (file, buffer, count, error)) \
    FN(int32_t, OvWriteBytes, (OvFileRec* file, const void* data, int32_t count, int16_t* error), (file, data, count, error)) \
    FN(int32_t, ReadBytes, (OvFileRec* file, void* buffer, int32_t count), (file, buffer, count)) \
    FN(int32_t, WriteBytes, (OvFileRec* file, const void* data, int32_t count), (file, data, count)) \
    FN(int32_t, ReadOneByteInt, (OvFileRec* file, int32_t* value), (file, value)) \
    FN(int32_t, ReadTwoByteInt, (OvFileRec* file, int32_t* value), (file, value)) \
    FN(int32_t, WriteOneByteInt, (OvFileRec* file, int32_t value), (file, value)) \
    FN(int16_t, OvrOpen, (const char* path, int32_t* handle), (path, handle)) \
    FN(int16_t, OvrCreate, (const char* path, int32_t* handle), (path, handle)) \
    FN(int16_t, OvrGetC, (int32_t handle, int16_t* error), (handle, error)) \
    FN(int16_t, OvrPutC, (int32_t handle, uint8_t byte, int16_t* error), (handle, byte, error)) \
    FN(int16_t, OvrGetL, (int32_t handle, int16_t n, int32_t* value, int16_t* error), (handle, n, value, error)) \
    FN(int16_t, OvrPutL, (int32_t handle, int32_t value, int16_t n, int16_t* error), (handle, value, n, error)) \
    FN(int16_t, OvrFlush, (int32_t handle), (handle)) \
    FN(int16_t, OvrClose, (int32_t handle), (handle))

/* ---- dates, save dialog and small services ----------------------------- */
/* Dates are day serials: days since 1899-12-30 00:00, time as the fraction.
 * The formatters write nothing (result 0) for a serial outside the years
 * 100..9999; GenDate_HHMMSS needs 7 bytes, GenDate_YYYYMMDD 9. GenSplitPath
 * (drive always empty, directory with its "/") releases what the four
 * outputs held and returns *ext itself (not a copy: do not release the result
 * separately). GenFileSaveDlg: null when cancelled; a name without extension
 * gets the selected type's, unless that type has none or a wildcard one.
 * GenLdFile: 0 done, 1 bad block, 2 file not opened, 3 short read.
 * GenSetHooks copies the table; null removes every hook.
 * DoEvents runs the program's hook; the program has its own and does not
 * bind this one. */
#ifdef ORV_PROGRAM_BINDING
#define ORVGEN_SERVICE_LIBRARY_ONLY(FN)
#else
#define ORVGEN_SERVICE_LIBRARY_ONLY(FN) \
    FN(int32_t, DoEvents, (void), ())
#endif
#define ORVGEN_SERVICE_FUNCTIONS(FN) \
    FN(double, CDTTD, (int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute, int32_t second), (day, month, year, hour, minute, second)) \
    FN(double, GenStrToDateC, (const char* dateText, const char* timeText), (dateText, timeText)) \
    FN(double, GenStrToDate, (const char* dateText, const char* timeText), (dateText, timeText)) \
    FN(double, GenPngStrToDateC, (const char* text), (text)) \
    FN(int32_t, GenDateShortDate, (double date, char* text, int32_t textSize), (date, text, textSize)) \
    FN(int32_t, GenDateLongTime, (double date, char* text, int32_t textSize), (date, text, textSize)) \
    FN(int32_t, GenDate_HHMMSS, (double date, char* text), (date, text)) \
    FN(int32_t, GenDate_YYYYMMDD, (double date, char* text), (date, text)) \
    FN(int16_t, GenFileDateAndTime, (const char* path, int16_t* year, int16_t* month, int16_t* day, int16_t* hour, int16_t* minute, int16_t* second), (path, year, month, day, hour, minute, second)) \
    FN(OrvBstr, GenSplitPath, (const char* path, OrvBstr* drive, OrvBstr* dir, OrvBstr* name, OrvBstr* ext), (path, drive, dir, name, ext)) \
    FN(OrvBstr, GenFileSaveDlg, (intptr_t owner, const char* title, const char* filter, int16_t filterIndex, int32_t flags, const char* helpFile, int16_t helpId, const char* initDir, const char* initName), (owner, title, filter, filterIndex, flags, helpFile, helpId, initDir, initName)) \
    FN(int16_t, GenLdFile, (GenElems block, const char* fileName, int32_t maxBytes), (block, fileName, maxBytes)) \
    FN(double, GenMultiple, (double value, double step), (value, step)) \
    FN(int32_t, GenPower2GE, (int32_t n), (n)) \
    FN(int32_t, SwapBits, (uint8_t b), (b)) \
    FN(intptr_t, GenWindowFromPoint, (int32_t x, int32_t y), (x, y)) \
    FN(void, GenSetHooks, (const GenHooks* hooks), (hooks)) \
    ORVGEN_SERVICE_LIBRARY_ONLY(FN)

/* ---- display rows, marker readings and reflection conversions ---------- */
/* Rows of the instrument's display (0 = bottom line; -32767 = no row),
 * marker readings (1e33 = none) and reflection to impedance/admittance. */
#define ORVGEN_DISPLAY_FUNCTIONS(FN) \
    FN(double, ConvertDetectorDataToPixel, (int32_t s, uint8_t dataUnit, double displayRef, double sampleRef, uint8_t unit, uint8_t scaleCode, double phasePerDiv), (s, dataUnit, displayRef, sampleRef, unit, scaleCode, phasePerDiv)) \
    FN(double, ConvertDetectorDataToPixelOldFuction, (int32_t level, int32_t reference, int32_t offset, int32_t scale, uint8_t kind), (level, reference, offset, scale, kind)) \
    FN(double, ConvertDetectorDataToMarkerReading, (uint8_t mode, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, uint8_t dataUnit, double base, double ref, uint8_t unit, uint8_t scaleCode, uint8_t impedance, double* out1, double* out2, uint8_t wrap), (mode, a, b, c, d, e, f, dataUnit, base, ref, unit, scaleCode, impedance, out1, out2, wrap)) \
    FN(void, ConvertDetectorDataToImpedance, (int32_t magnitude, uint8_t flag, int32_t phase, double* r, double* x, const double* z0), (magnitude, flag, phase, r, x, z0)) \
    FN(void, ConvertDetectorDataToAdmittance, (int32_t magnitude, uint8_t flag, int32_t phase, double* g, double* b, const double* z0), (magnitude, flag, phase, g, b, z0))

#define ORVGEN_FUNCTIONS(FN) \
    ORVGEN_COM_FUNCTIONS(FN) \
    ORVGEN_CONVERT_FUNCTIONS(FN) \
    ORVGEN_LIMIT_FUNCTIONS(FN) \
    ORVGEN_STINEMAN_FUNCTIONS(FN) \
    ORVGEN_ELEMS_FUNCTIONS(FN) \
    ORVGEN_FIELD_FUNCTIONS(FN) \
    ORVGEN_SERVICE_FUNCTIONS(FN) \
    ORVGEN_DISPLAY_FUNCTIONS(FN)

ORVGEN_FUNCTIONS(ORV_DECLARE_FN)

#endif
