/* The instrument settings of one sweep.
 *
 * WvSettingsRec is the program's record: all fields in their design order,
 * in the compiler's natural layout. Where the settings cross into the
 * libraries they take the 1376-byte exchange image WvSettingsImg, declared
 * once with the support library (orvgen.h), whose named fields are the ones
 * the libraries read or write; the program converts its record to and from
 * that image around each call (StgRecToImg / StgRecFromImg) and stores the
 * same image in window save files. */
#ifndef WVSETTINGS_H
#define WVSETTINGS_H

#include <stdint.h>

#include "orvgen.h"

/* One marker group of the instrument marker block: four bytes (the third is
 * the marker's function), three reals, two bytes, one real. */
typedef struct WvSetMarkerGrp {
    uint8_t Bytes[4];
    double Reals[3];
    uint8_t Flags[2];
    double Value;
} WvSetMarkerGrp;

/* The instrument settings of one sweep, in field order. Fixed strings hold
 * exactly their length in characters, left-aligned and padded with blanks
 * (no terminating NUL). Frequencies in Hz, times in s, levels in dB or in the
 * unit of their UnitCode, distances in m. Fields named Nxx... carry values the
 * instrument sends in node xx whose meaning the program does not use. */
typedef struct WvSettingsRec {
    double StartFreq;          /*   1 start of the sweep */
    double StopFreq;           /*   2 stop of the sweep */
    uint8_t N12Byte;           /*   3 */
    double N12Real;            /*   4 */
    uint8_t N13Byte[3];        /*   5-7 */
    double SweepTime;          /*   8 */
    uint8_t TrigMode;          /*   9 StgTrigText code */
    int16_t TrigLevel;         /*  10 percent (video trigger) */
    double TrigDelay;          /*  11 */
    uint8_t N15Byte;           /*  12 */
    uint8_t RbwCode;           /*  13 */
    uint8_t N16Byte;           /*  14 */
    uint8_t VbwCode;           /*  15 */
    uint8_t N17Byte;           /*  16 */
    double N17Real[3];         /*  17-19 */
    uint8_t N18Byte;           /*  20 */
    double N18Real[3];         /*  21-23 */
    uint8_t N19Byte[2];        /*  24-25 */
    uint8_t N20Byte[2];        /*  26-27 */
    double N20Real;            /*  28 */
    int16_t N20Int;            /*  29 */
    uint8_t RefUnit;           /*  30 UnitCode */
    uint8_t ScaleCode;         /*  31 reference range */
    double RefLevel;           /*  32 in RefUnit */
    double RefOffset;          /*  33 dB */
    uint8_t Impedance;         /*  34 ImpedanceCode */
    uint8_t TraceMode;         /*  35 */
    uint8_t MemTraceOn;        /*  36 */
    uint8_t Detector;          /*  37 2 = Auto Peak */
    int8_t MeasMode;           /*  38 MeasMode, a signed byte */
    uint8_t TgScalarTransCal;  /*  39 0 or 1 calibrated */
    uint8_t TgScalarReflCal;   /*  40 */
    double ChpBandwidth;       /*  41 channel power */
    uint8_t ChpResultsOn;      /*  42 */
    uint8_t ChpStdSel;         /*  43 */
    double TdmaMeasTime;       /*  44 */
    uint8_t TdmaResultsOn;     /*  45 */
    uint8_t TdmaStdSel;        /*  46 */
    double PsFreq;             /*  47 power sensor */
    uint8_t PsUnit;            /*  48 22 dBm and 4 W absolute, others relative */
    double PsRefLevel;         /*  49 dBm */
    uint8_t PsTimeCode;        /*  50 */
    double PsRefOffset;        /*  51 dB */
    char DtfCableName[16];     /*  52 distance to fault */
    uint8_t DtfDispKind;       /*  53 0 distance, 1 reflection, 2 spectrum */
    uint8_t DtfCalState;       /*  54 0 or 1 calibrated */
    uint8_t N30Byte;           /*  55 */
    double N30Real;            /*  56 */
    double DtfCableLength;     /*  57 m */
    uint8_t Flags;             /*  58 header and footer item flags */
    uint8_t N32Byte;           /*  59 */
    uint8_t PassFailOn;        /*  60 */
    uint8_t UpperLimitOn;      /*  61 */
    uint8_t LowerLimitOn;      /*  62 */
    char UpperLimitName[16];   /*  63 */
    char LowerLimitName[16];   /*  64 */
    uint8_t TransducerOn;      /*  65 */
    uint8_t TransducerDbOn;    /*  66 */
    char TransducerName[16];   /*  67 */
    char TransducerDbName[16]; /*  68 */
    double TransducerOffset;   /*  69 dB */
    uint8_t N34Byte;           /*  70 */
    double N34Real;            /*  71 */
    uint8_t AttenCode;         /*  72 */
    uint8_t AttenKnown;        /*  73 */
    double FreqOffset;         /*  74 */
    double DtfZoomCenter;      /*  75 m */
    double DtfZoomFactor;      /*  76 1.0 = whole cable */
    uint8_t N38Byte;           /*  77 */
    uint8_t TgVectorTransCal;  /*  78 */
    uint8_t TgVectorReflCal;   /*  79 */
    uint8_t DistUnit;          /*  80 27 m, 30 ft */
    double ObwBandwidth;       /*  81 occupied bandwidth */
    uint8_t ObwResultsOn;      /*  82 */
    uint8_t ObwStdSel;         /*  83 */
    uint8_t Preamp;            /*  84 */
    uint8_t N42Byte;           /*  85 */
    uint8_t ExtRefState;       /*  86 */
    char PsModel[10];          /*  87 */
    uint8_t MrkLead[2];        /*  88-89 instrument marker block */
    WvSetMarkerGrp Markers[6]; /*  90-95 */
    uint8_t MrkTrail;          /*  96 */
    uint8_t DtfAttenByFreq;    /*  97 */
    double DtfAttenFreq;       /*  98 */
    double DtfVelocity;        /*  99 velocity factor */
    double DtfAttenPerM;       /* 100 dB/m */
    uint8_t PsRelUnit;         /* 101 */
    uint8_t PsStd;             /* 102 */
    char PsFirmware[10];       /* 103 */
    char ChpUserStd[16];       /* 104 */
    char ObwUserStd[16];       /* 105 */
    char TdmaUserStd[16];      /* 106 */
    uint8_t TgCableLossDisp;   /* 107 */
    uint8_t DynRange;          /* 108 */
    uint8_t ChanMode;          /* 109 1 = channel numbers */
    uint8_t ChanBandFixed;     /* 110 */
    int16_t ChanNumber;        /* 111 */
    char ChanBandName[16];     /* 112 */
    double RecvMeasTime;       /* 113 */
    uint8_t TraceStyle;        /* 114 */
    double TraceOffset;        /* 115 dB */
    uint8_t UpperThrOn;        /* 116 */
    uint8_t LowerThrOn;        /* 117 */
    double UpperThrLevel;      /* 118 */
    double LowerThrLevel;      /* 119 */
    uint8_t CisprOn;           /* 120 */
    uint8_t RbwAuto;           /* 121 */
    uint8_t CisprRbwCode;      /* 122 */
    uint8_t SearchRangeOn;     /* 123 */
    double SearchStart;        /* 124 */
    double SearchStop;         /* 125 */
    uint8_t VswrLimitOn;       /* 126 */
    double VswrLimit;          /* 127 */
    uint8_t N68Byte;           /* 128 */
    int16_t N69Int;            /* 129 */
    char StdName[16];          /* 130 */
    char ChanTableName[16];    /* 131 */
    uint8_t CnKind;            /* 132 0 digital Tx, 1 analog TV, 2 CW Tx */
    uint8_t CnUnit;            /* 133 0 C/N, else C/No */
    uint8_t CnRefUnit;         /* 134 */
    double CnRefLevel;         /* 135 */
    uint8_t CnRefOn;           /* 136 */
    double CnBandwidth;        /* 137 */
    uint8_t DtvStd;            /* 138 */
    int16_t DtvQam;            /* 139 */
    double DtvSymbolRate;      /* 140 symbols/s */
    uint8_t TvStd;             /* 141 */
    uint8_t SoundStd;          /* 142 */
    uint8_t ChpTrail;          /* 143 */
    uint8_t ObwTrail;          /* 144 */
    uint8_t TdmaTrail;         /* 145 */
    uint8_t TgCableLossResultsOn; /* 146 */
    uint8_t CnResultsOn;       /* 147 */
    uint8_t BncMode;           /* 148 */
    uint8_t ChanFound;         /* 149 */
    uint8_t IsoChanMeas;       /* 150 */
    uint8_t IsoTrdOn[3];       /* 151-153 X, Y, Z */
    char IsoTrdName[3][16];    /* 154-156 X, Y, Z */
    int16_t TvTrigLine;        /* 157 */
    uint8_t TvTrigField;       /* 158 0-based */
    uint8_t TvTrigSource;      /* 159 0 external, 1 internal */
    uint8_t TvN72Byte;         /* 160 */
    uint8_t DtvDisplay;        /* 161 */
    uint8_t DtvSideband;       /* 162 */
    uint8_t TvGrpDelay;        /* 163 */
    uint8_t TvAudioMode;       /* 164 */
    uint8_t TvTimeBase;        /* 165 */
    uint8_t TvDisplay;         /* 166 0 list, 1 video scope */
    uint8_t TvTestLine;        /* 167 */
    uint8_t TvQuietField;      /* 168 */
    uint8_t TvBarField;        /* 169 */
    int16_t TvQuietLine[2];    /* 170-171 */
    int16_t TvBarLine[2];      /* 172-173 */
    double TvN126Real;         /* 174 */
    uint8_t TvN126Byte;        /* 175 */
    uint8_t TvSideband;        /* 176 */
    int32_t TvScopeStart;      /* 177 units of 10 ns */
    uint8_t CtbMeasOn;         /* 178 0 = CTB REF */
    uint8_t CtbResultsOn;      /* 179 */
    uint8_t CtbManRefOn;       /* 180 */
    double CtbManRefLevel;     /* 181 */
    uint8_t CtbManRefUnit;     /* 182 */
    uint8_t CtbByte183;        /* 183 */
    int16_t CtbRefChan;        /* 184 */
    double CtbRefVision;       /* 185 */
    uint8_t CtbByte186;        /* 186 */
    uint8_t CtbRefSideband;    /* 187 */
    uint8_t CtbByte188;        /* 188 */
    double CtbRefSpan;         /* 189 */
    double CtbRefChanBw;       /* 190 */
    double CtbReal191;         /* 191 */
    int16_t CtbMeasChan;       /* 192 */
    double CtbMeasVision;      /* 193 */
    uint8_t CtbByte194;        /* 194 */
    uint8_t CtbMeasSideband;   /* 195 */
    uint8_t CtbByte196;        /* 196 */
    double CtbMeasSpan;        /* 197 */
    double CtbReal198;         /* 198 */
    uint8_t CsoMeasOn;         /* 199 0 = CSO REF */
    uint8_t CsoResultsOn;      /* 200 */
    uint8_t CsoManRefOn;       /* 201 */
    double CsoManRefLevel;     /* 202 */
    uint8_t CsoManRefUnit;     /* 203 */
    uint8_t CsoByte204;        /* 204 */
    int16_t CsoRefChan;        /* 205 */
    double CsoRefVision;       /* 206 */
    uint8_t CsoByte207;        /* 207 */
    uint8_t CsoRefSideband;    /* 208 */
    uint8_t CsoByte209;        /* 209 */
    double CsoRefSpan;         /* 210 */
    double CsoRefChanBw;       /* 211 */
    double CsoReal212;         /* 212 */
    int16_t CsoMeasChan;       /* 213 */
    double CsoMeasVision;      /* 214 */
    uint8_t CsoByte215;        /* 215 */
    uint8_t CsoMeasSideband;   /* 216 */
    uint8_t CsoSpare;          /* 217 never filled */
    uint8_t CsoByte218;        /* 218 */
    double CsoMeasSpan;        /* 219 */
    double CsoReal220;         /* 220 */
    int16_t HumChan;           /* 221 */
    double HumVision;          /* 222 */
    uint8_t HumByte;           /* 223 */
    uint8_t HumSideband;       /* 224 */
    double HumReal;            /* 225 */
    uint8_t HumResultsOn;      /* 226 */
    uint8_t VmResultsOn;       /* 227 vision modulation */
    uint8_t VmUnit;            /* 228 */
    uint8_t ShResultsOn;       /* 229 shoulder attenuation */
    double ShChanBw;           /* 230 */
    uint8_t PreselConnected;   /* 231 */
    uint8_t PreselBypass;      /* 232 */
    double PreselAtten;        /* 233 dB */
    int16_t G3PrimScr;         /* 234 3GPP */
    int16_t G3SecScr;          /* 235 */
    uint8_t G3AntDiv;          /* 236 */
    uint8_t G3Display;         /* 237 */
    double DtfPropVelocity;    /* 238 m/s */
    uint8_t TraceMath;         /* 239 2 Mem - Trace, 3 Trace - Mem */
    double ObwPercent;         /* 240 */
    uint8_t TgDisplay;         /* 241 3 Smith chart, 5 vector voltmeter */
    int16_t TgApertureSteps;   /* 242 */
    uint8_t TgGdScale;         /* 243 ScaleCode */
    double TgGdRef;            /* 244 s */
    int16_t PhaseWrap;         /* 245 true/false */
    double PhaseRange;         /* 246 degrees */
    double PhaseRefPos;        /* 247 degrees */
    int16_t PhaseResultsOn;    /* 248 true/false */
    uint8_t SmithFmt;          /* 249 */
    double Z0;                 /* 250 ohm */
    double CnRatioBw;          /* 251 */
    double CsoCarrierOffset;   /* 252 */
    uint8_t Bridge;            /* 253 */
    char CalKitName[16];       /* 254 */
    double CalKitOffsetLen;    /* 255 m */
    uint8_t NdbDownOn;         /* 256 also the analyzer's results flag */
    double NdbDownValue;       /* 257 dB */
    uint8_t VvmOffsetOn;       /* 258 */
    double VvmMagOffset;       /* 259 dB */
    double VvmPhaseOffset;     /* 260 degrees */
    double CnRefBw;            /* 261 */
    double CnNoiseBw;          /* 262 */
} WvSettingsRec;

#endif
