/*
 * Converts the settings record to and from its packed little-endian image and fills in what older
 * records lack. StgVisit lists the fields once, and four visitors walk that list: Sizer counts,
 * Writer stores, Reader loads and Locator finds an offset. They move through the image with
 * Cursor::Take, so they agree on positions as long as they pass the same size and alignment for a
 * type. StgUpgradeRec stands apart: it works on the record, not on the image.
 */
#include "decode/stgrec.h"

#include <cstring>

#include "decode/submode_texts.h"
#include "frame/captions.h"

namespace {

constexpr int32_t kIdNotApplicable = 15983;  // "- - -"

// Walks the fields in image order; each call names the field number (0 for
// the later members of a marker group).
template <class Rec, class V>
constexpr void StgVisit(Rec& r, V& v) {
    // Rec is deduced as const for writing and non-const for reading, so one list serves both
    // directions. The order is the format: moving a line shifts what follows, and images already
    // saved would read back wrong. The first fields show the padding: StartFreq at 0, StopFreq at
    // 8, N12Byte at 16, and N12Real at 20 because bytes 17 to 19 are skipped.
    v.F64(1, r.StartFreq);
    v.F64(2, r.StopFreq);
    v.U8(3, r.N12Byte);
    v.F64(4, r.N12Real);
    for (int i = 0; i < 3; ++i) v.U8(5 + i, r.N13Byte[i]);
    v.F64(8, r.SweepTime);
    v.U8(9, r.TrigMode);
    v.I16(10, r.TrigLevel);
    v.F64(11, r.TrigDelay);
    v.U8(12, r.N15Byte);
    v.U8(13, r.RbwCode);
    v.U8(14, r.N16Byte);
    v.U8(15, r.VbwCode);
    v.U8(16, r.N17Byte);
    for (int i = 0; i < 3; ++i) v.F64(17 + i, r.N17Real[i]);
    v.U8(20, r.N18Byte);
    for (int i = 0; i < 3; ++i) v.F64(21 + i, r.N18Real[i]);
    v.U8(24, r.N19Byte[0]);
    v.U8(25, r.N19Byte[1]);
    v.U8(26, r.N20Byte[0]);
    v.U8(27, r.N20Byte[1]);
    v.F64(28, r.N20Real);
    v.I16(29, r.N20Int);
    v.U8(30, r.RefUnit);
    v.U8(31, r.ScaleCode);
    v.F64(32, r.RefLevel);
    v.F64(33, r.RefOffset);
    v.U8(34, r.Impedance);
    v.U8(35, r.TraceMode);
    v.U8(36, r.MemTraceOn);
    v.U8(37, r.Detector);
    v.S8(38, r.MeasMode);
    v.U8(39, r.TgScalarTransCal);
    v.U8(40, r.TgScalarReflCal);
    v.F64(41, r.ChpBandwidth);
    v.U8(42, r.ChpResultsOn);
    v.U8(43, r.ChpStdSel);
    v.F64(44, r.TdmaMeasTime);
    v.U8(45, r.TdmaResultsOn);
    v.U8(46, r.TdmaStdSel);
    v.F64(47, r.PsFreq);
    v.U8(48, r.PsUnit);
    v.F64(49, r.PsRefLevel);
    v.U8(50, r.PsTimeCode);
    v.F64(51, r.PsRefOffset);
    v.Str(52, r.DtfCableName);
    v.U8(53, r.DtfDispKind);
    v.U8(54, r.DtfCalState);
    v.U8(55, r.N30Byte);
    v.F64(56, r.N30Real);
    v.F64(57, r.DtfCableLength);
    v.U8(58, r.Flags);
    v.U8(59, r.N32Byte);
    v.U8(60, r.PassFailOn);
    v.U8(61, r.UpperLimitOn);
    v.U8(62, r.LowerLimitOn);
    v.Str(63, r.UpperLimitName);
    v.Str(64, r.LowerLimitName);
    v.U8(65, r.TransducerOn);
    v.U8(66, r.TransducerDbOn);
    v.Str(67, r.TransducerName);
    v.Str(68, r.TransducerDbName);
    v.F64(69, r.TransducerOffset);
    v.U8(70, r.N34Byte);
    v.F64(71, r.N34Real);
    v.U8(72, r.AttenCode);
    v.U8(73, r.AttenKnown);
    v.F64(74, r.FreqOffset);
    v.F64(75, r.DtfZoomCenter);
    v.F64(76, r.DtfZoomFactor);
    v.U8(77, r.N38Byte);
    v.U8(78, r.TgVectorTransCal);
    v.U8(79, r.TgVectorReflCal);
    v.U8(80, r.DistUnit);
    v.F64(81, r.ObwBandwidth);
    v.U8(82, r.ObwResultsOn);
    v.U8(83, r.ObwStdSel);
    v.U8(84, r.Preamp);
    v.U8(85, r.N42Byte);
    v.U8(86, r.ExtRefState);
    v.Str(87, r.PsModel);
    v.U8(88, r.MrkLead[0]);
    v.U8(89, r.MrkLead[1]);
    // A group's first byte carries its number, 90 for group 0 up to 95 for group 5. From the
    // second group on, each takes 40 bytes: 4 single bytes, 24 for Reals, 2 flags, 2 of padding
    // and 8 for Value.
    for (int g = 0; g < 6; ++g) {
        auto& m = r.Markers[g];
        for (int i = 0; i < 4; ++i) v.U8(i == 0 ? 90 + g : 0, m.Bytes[i]);
        for (int i = 0; i < 3; ++i) v.F64(0, m.Reals[i]);
        v.U8(0, m.Flags[0]);
        v.U8(0, m.Flags[1]);
        v.F64(0, m.Value);
    }
    v.U8(96, r.MrkTrail);
    v.U8(97, r.DtfAttenByFreq);
    v.F64(98, r.DtfAttenFreq);
    v.F64(99, r.DtfVelocity);
    v.F64(100, r.DtfAttenPerM);
    v.U8(101, r.PsRelUnit);
    v.U8(102, r.PsStd);
    v.Str(103, r.PsFirmware);
    v.Str(104, r.ChpUserStd);
    v.Str(105, r.ObwUserStd);
    v.Str(106, r.TdmaUserStd);
    v.U8(107, r.TgCableLossDisp);
    v.U8(108, r.DynRange);
    v.U8(109, r.ChanMode);
    v.U8(110, r.ChanBandFixed);
    v.I16(111, r.ChanNumber);
    v.Str(112, r.ChanBandName);
    v.F64(113, r.RecvMeasTime);
    v.U8(114, r.TraceStyle);
    v.F64(115, r.TraceOffset);
    v.U8(116, r.UpperThrOn);
    v.U8(117, r.LowerThrOn);
    v.F64(118, r.UpperThrLevel);
    v.F64(119, r.LowerThrLevel);
    v.U8(120, r.CisprOn);
    v.U8(121, r.RbwAuto);
    v.U8(122, r.CisprRbwCode);
    v.U8(123, r.SearchRangeOn);
    v.F64(124, r.SearchStart);
    v.F64(125, r.SearchStop);
    v.U8(126, r.VswrLimitOn);
    v.F64(127, r.VswrLimit);
    v.U8(128, r.N68Byte);
    v.I16(129, r.N69Int);
    v.Str(130, r.StdName);
    v.Str(131, r.ChanTableName);
    v.U8(132, r.CnKind);
    v.U8(133, r.CnUnit);
    v.U8(134, r.CnRefUnit);
    v.F64(135, r.CnRefLevel);
    v.U8(136, r.CnRefOn);
    v.F64(137, r.CnBandwidth);
    v.U8(138, r.DtvStd);
    v.I16(139, r.DtvQam);
    v.F64(140, r.DtvSymbolRate);
    v.U8(141, r.TvStd);
    v.U8(142, r.SoundStd);
    v.U8(143, r.ChpTrail);
    v.U8(144, r.ObwTrail);
    v.U8(145, r.TdmaTrail);
    v.U8(146, r.TgCableLossResultsOn);
    v.U8(147, r.CnResultsOn);
    v.U8(148, r.BncMode);
    v.U8(149, r.ChanFound);
    v.U8(150, r.IsoChanMeas);
    for (int i = 0; i < 3; ++i) v.U8(151 + i, r.IsoTrdOn[i]);
    for (int i = 0; i < 3; ++i) v.Str(154 + i, r.IsoTrdName[i]);
    v.I16(157, r.TvTrigLine);
    v.U8(158, r.TvTrigField);
    v.U8(159, r.TvTrigSource);
    v.U8(160, r.TvN72Byte);
    v.U8(161, r.DtvDisplay);
    v.U8(162, r.DtvSideband);
    v.U8(163, r.TvGrpDelay);
    v.U8(164, r.TvAudioMode);
    v.U8(165, r.TvTimeBase);
    v.U8(166, r.TvDisplay);
    v.U8(167, r.TvTestLine);
    v.U8(168, r.TvQuietField);
    v.U8(169, r.TvBarField);
    v.I16(170, r.TvQuietLine[0]);
    v.I16(171, r.TvQuietLine[1]);
    v.I16(172, r.TvBarLine[0]);
    v.I16(173, r.TvBarLine[1]);
    v.F64(174, r.TvN126Real);
    v.U8(175, r.TvN126Byte);
    v.U8(176, r.TvSideband);
    v.I32(177, r.TvScopeStart);
    v.U8(178, r.CtbMeasOn);
    v.U8(179, r.CtbResultsOn);
    v.U8(180, r.CtbManRefOn);
    v.F64(181, r.CtbManRefLevel);
    v.U8(182, r.CtbManRefUnit);
    v.U8(183, r.CtbByte183);
    v.I16(184, r.CtbRefChan);
    v.F64(185, r.CtbRefVision);
    v.U8(186, r.CtbByte186);
    v.U8(187, r.CtbRefSideband);
    v.U8(188, r.CtbByte188);
    v.F64(189, r.CtbRefSpan);
    v.F64(190, r.CtbRefChanBw);
    v.F64(191, r.CtbReal191);
    v.I16(192, r.CtbMeasChan);
    v.F64(193, r.CtbMeasVision);
    v.U8(194, r.CtbByte194);
    v.U8(195, r.CtbMeasSideband);
    v.U8(196, r.CtbByte196);
    v.F64(197, r.CtbMeasSpan);
    v.F64(198, r.CtbReal198);
    v.U8(199, r.CsoMeasOn);
    v.U8(200, r.CsoResultsOn);
    v.U8(201, r.CsoManRefOn);
    v.F64(202, r.CsoManRefLevel);
    v.U8(203, r.CsoManRefUnit);
    v.U8(204, r.CsoByte204);
    v.I16(205, r.CsoRefChan);
    v.F64(206, r.CsoRefVision);
    v.U8(207, r.CsoByte207);
    v.U8(208, r.CsoRefSideband);
    v.U8(209, r.CsoByte209);
    v.F64(210, r.CsoRefSpan);
    v.F64(211, r.CsoRefChanBw);
    v.F64(212, r.CsoReal212);
    v.I16(213, r.CsoMeasChan);
    v.F64(214, r.CsoMeasVision);
    v.U8(215, r.CsoByte215);
    v.U8(216, r.CsoMeasSideband);
    // CSO carries one byte more than the matching CTB run, and it falls where CTB has a byte of
    // padding: four single bytes stand before CsoMeasSpan, three before CtbMeasSpan.
    v.U8(217, r.CsoSpare);
    v.U8(218, r.CsoByte218);
    v.F64(219, r.CsoMeasSpan);
    v.F64(220, r.CsoReal220);
    v.I16(221, r.HumChan);
    v.F64(222, r.HumVision);
    v.U8(223, r.HumByte);
    v.U8(224, r.HumSideband);
    v.F64(225, r.HumReal);
    v.U8(226, r.HumResultsOn);
    v.U8(227, r.VmResultsOn);
    v.U8(228, r.VmUnit);
    v.U8(229, r.ShResultsOn);
    v.F64(230, r.ShChanBw);
    v.U8(231, r.PreselConnected);
    v.U8(232, r.PreselBypass);
    v.F64(233, r.PreselAtten);
    v.I16(234, r.G3PrimScr);
    v.I16(235, r.G3SecScr);
    v.U8(236, r.G3AntDiv);
    v.U8(237, r.G3Display);
    v.F64(238, r.DtfPropVelocity);
    v.U8(239, r.TraceMath);
    v.F64(240, r.ObwPercent);
    v.U8(241, r.TgDisplay);
    v.I16(242, r.TgApertureSteps);
    v.U8(243, r.TgGdScale);
    v.F64(244, r.TgGdRef);
    v.I16(245, r.PhaseWrap);
    v.F64(246, r.PhaseRange);
    v.F64(247, r.PhaseRefPos);
    v.I16(248, r.PhaseResultsOn);
    v.U8(249, r.SmithFmt);
    v.F64(250, r.Z0);
    v.F64(251, r.CnRatioBw);
    v.F64(252, r.CsoCarrierOffset);
    v.U8(253, r.Bridge);
    v.Str(254, r.CalKitName);
    v.F64(255, r.CalKitOffsetLen);
    v.U8(256, r.NdbDownOn);
    v.F64(257, r.NdbDownValue);
    v.U8(258, r.VvmOffsetOn);
    v.F64(259, r.VvmMagOffset);
    v.F64(260, r.VvmPhaseOffset);
    v.F64(261, r.CnRefBw);
    v.F64(262, r.CnNoiseBw);
}

// Position bookkeeping common to every walk of the image.
struct Cursor {
    // Next free byte; after a full walk it is the image size, with no padding added at the end.
    int32_t at = 0;
    // Rounds at up to a multiple of align, returns that position and moves past the field. With at
    // = 17, align 4 gives (17 + 3) / 4 * 4 = 20, and a size of 8 leaves at = 28.
    constexpr int32_t Take(int32_t size, int32_t align) {
        at = (at + align - 1) / align * align;
        int32_t here = at;
        at += size;
        return here;
    }
};

// Only counts: the image size follows from the field list at compile time.
struct Sizer : Cursor {
    template <class T>
    constexpr void U8(int, const T&) { Take(1, 1); }
    template <class T>
    constexpr void S8(int, const T&) { Take(1, 1); }
    template <class T>
    constexpr void I16(int, const T&) { Take(2, 2); }
    template <class T>
    constexpr void I32(int, const T&) { Take(4, 4); }
    // A double aligns to 4 here, not to 8 as many compilers would place it in a struct, so the
    // size and alignment pair is spelled out and has to match in the other visitors.
    template <class T>
    constexpr void F64(int, const T&) { Take(8, 4); }
    template <size_t N>
    constexpr void Str(int, const char (&)[N]) { Take(N, 1); }
};

// Can be evaluated at compile time on a value-initialised record; Sizer ignores the values and
// uses only the types.
constexpr int32_t ImageSize() {
    WvSettingsRec r{};
    Sizer s;
    StgVisit(r, s);
    return s.at;
}
// Catches a field added, dropped or resized when the total changes. Two fields of one type that
// swap places leave the sum alone and pass, so order has to be checked by eye.
static_assert(ImageSize() == kStgImageSize, "the field list makes the 1376-byte exchange image");

// Stores into a buffer the caller owns, which must hold kStgImageSize bytes, as nothing here
// checks the end. Bytes skipped for alignment are left untouched.
struct Writer : Cursor {
    uint8_t* out;
    explicit Writer(uint8_t* o) : out(o) {}
    // Shifting out the lowest byte first gives little-endian on whatever host: an int16 of 300 is
    // stored as 2C 01.
    void Put(int32_t size, int32_t align, uint64_t v) {
        int32_t p = Take(size, align);
        for (int32_t i = 0; i < size; ++i) out[p + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    void U8(int, const uint8_t& x) { Put(1, 1, x); }
    // The cast keeps the two's complement pattern in one byte: MeasMode -7 is stored as F9.
    void S8(int, const int8_t& x) { Put(1, 1, static_cast<uint8_t>(x)); }
    void I16(int, const int16_t& x) { Put(2, 2, static_cast<uint16_t>(x)); }
    void I32(int, const int32_t& x) { Put(4, 4, static_cast<uint32_t>(x)); }
    void F64(int, const double& x) {
        uint64_t bits;
        std::memcpy(&bits, &x, 8);
        Put(8, 4, bits);
    }
    template <size_t N>
    void Str(int, const char (&s)[N]) {
        // The whole array is copied raw, padding included; there is no terminator or length.
        int32_t p = Take(N, 1);
        std::memcpy(out + p, s, N);
    }
};

// Mirror of Writer. The non-const references also make the compiler refuse a list entry whose
// method does not fit the field's type, which const references would let through by conversion.
struct Reader : Cursor {
    const uint8_t* in;
    explicit Reader(const uint8_t* i) : in(i) {}
    uint64_t Get(int32_t size, int32_t align) {
        int32_t p = Take(size, align);
        uint64_t v = 0;
        // Each byte is widened to 64 bits before the shift; as an int it could not be shifted by
        // up to 56.
        for (int32_t i = 0; i < size; ++i) v |= static_cast<uint64_t>(in[p + i]) << (8 * i);
        return v;
    }
    void U8(int, uint8_t& x) { x = static_cast<uint8_t>(Get(1, 1)); }
    void S8(int, int8_t& x) { x = static_cast<int8_t>(Get(1, 1)); }
    void I16(int, int16_t& x) { x = static_cast<int16_t>(Get(2, 2)); }
    void I32(int, int32_t& x) { x = static_cast<int32_t>(Get(4, 4)); }
    void F64(int, double& x) {
        uint64_t bits = Get(8, 4);
        std::memcpy(&x, &bits, 8);
    }
    template <size_t N>
    void Str(int, char (&s)[N]) {
        int32_t p = Take(N, 1);
        std::memcpy(s, in + p, N);
    }
};

// Every field is passed through Take, match or not, since a position depends on all the fields
// before it.
struct Locator : Cursor {
    int32_t want;
    // -1 also serves as the answer when no field carries the wanted number.
    int32_t found = -1;
    explicit Locator(int32_t w) : want(w) {}
    void Hit(int no, int32_t p) {
        if (no == want && found < 0) found = p;
    }
    template <class T>
    void U8(int no, const T&) { Hit(no, Take(1, 1)); }
    template <class T>
    void S8(int no, const T&) { Hit(no, Take(1, 1)); }
    template <class T>
    void I16(int no, const T&) { Hit(no, Take(2, 2)); }
    template <class T>
    void I32(int no, const T&) { Hit(no, Take(4, 4)); }
    template <class T>
    void F64(int no, const T&) { Hit(no, Take(8, 4)); }
    template <size_t N>
    void Str(int no, const char (&)[N]) { Hit(no, Take(N, 1)); }
};

}  // namespace

// Longer text is cut at n and no terminator is written. With n = 5, "abc" becomes "abc" and two
// blanks, while "abcdefg" becomes "abcde".
void StgFixSet(char* field, size_t n, const std::string& text) {
    for (size_t i = 0; i < n; ++i) field[i] = i < text.size() ? text[i] : ' ';
}

// Has length n whatever the content, since zero bytes and blanks are copied too; callers that
// compare texts want a trimming form.
std::string StgFixGet(const char* field, size_t n) { return std::string(field, n); }

// A cleared record holds zero bytes where a text was never written: they pad
// like blanks.
static bool Pad(char c) { return c == ' ' || c == '\0'; }

// Works backwards, so blanks inside or before the text stay. A field of nothing but padding gives
// an empty string.
std::string StgFixRTrim(const char* field, size_t n) {
    while (n > 0 && Pad(field[n - 1])) --n;
    return std::string(field, n);
}

// Only blanks are skipped at the front, whereas zero bytes also count as padding at the end. For
// an all-blank field b reaches n, the second loop does not run and the result is empty.
std::string StgFixTrimBoth(const char* field, size_t n) {
    size_t b = 0;
    while (b < n && field[b] == ' ') ++b;
    while (n > b && Pad(field[n - 1])) --n;
    return std::string(field + b, n - b);
}

void StgRecToImage(const WvSettingsRec& rec, uint8_t (&image)[kStgImageSize]) {
    // Writer skips alignment gaps, so without this they would carry whatever the caller's buffer
    // held and equal records could give different images.
    std::memset(image, 0, kStgImageSize);
    Writer w(image);
    StgVisit(rec, w);
}

void StgRecFromImage(WvSettingsRec& rec, const uint8_t (&image)[kStgImageSize]) {
    Reader r(image);
    StgVisit(rec, r);
}

static_assert(sizeof(WvSettingsImg) == kStgImageSize, "the library image is the exchange image");

// Goes through a byte array so that Writer's layout decides each position, and the struct just
// receives the bytes; the size check above keeps the copy within img.
void StgRecToImg(const WvSettingsRec& rec, WvSettingsImg& img) {
    uint8_t image[kStgImageSize];
    StgRecToImage(rec, image);
    std::memcpy(&img, image, kStgImageSize);
}

void StgRecFromImg(WvSettingsRec& rec, const WvSettingsImg& img) {
    uint8_t image[kStgImageSize];
    std::memcpy(image, &img, kStgImageSize);
    StgRecFromImage(rec, image);
}

int32_t StgImageOffset(int32_t fieldNo) {
    // Later marker members are listed under number 0, so a search for 0 would hit the second byte
    // of the first group instead of failing.
    if (fieldNo <= 0) return -1;
    static const WvSettingsRec probe{};
    Locator l(fieldNo);
    StgVisit(probe, l);
    return l.found;
}

// The steps are cumulative, not exclusive: a version 10 record enters the steps for versions below
// 11, 13 and 14, a version 3 record those from below 4 on. Fields the record already had are left
// alone, so a new default belongs in the step of the version that introduced its field.
void StgUpgradeRec(WvSettingsRec& r, int16_t version) {
    // Language text fetched once; the steps for versions below 9 and below 14 both store it, cut
    // or padded to their field.
    const std::string notApplicable = LangStr(kIdNotApplicable);
    if (version == 0) {
        r.ChpResultsOn = 1;
        r.TdmaResultsOn = 1;
        r.CnResultsOn = 1;
        r.ChanFound = 0;
        r.IsoChanMeas = 0;
    }
    if (version < 2) {
        r.N32Byte = 0;
        r.PassFailOn = 1;
        r.UpperLimitOn = r.LowerLimitOn = 0;
        // An empty text fills the field with blanks, not zero bytes.
        StgFixSet(r.UpperLimitName, "");
        StgFixSet(r.LowerLimitName, "");
        r.TransducerOn = r.TransducerDbOn = 0;
        StgFixSet(r.TransducerName, "");
        StgFixSet(r.TransducerDbName, "");
        r.TransducerOffset = 0;
        r.N34Byte = 0;
        r.N34Real = 0;
        r.AttenCode = 0;
        r.AttenKnown = 0;
    }
    if (version < 3) {
        r.FreqOffset = 0;
        r.DtfZoomCenter = 0;
        r.DtfZoomFactor = 1.0;
        r.N38Byte = 0;
        r.TgVectorTransCal = r.TgVectorReflCal = 2;
        r.DistUnit = 27;
    }
    if (version < 4) {
        r.ObwBandwidth = 3840000;
        r.ObwResultsOn = 1;
        r.ObwStdSel = 1;
        r.Preamp = 0;
        r.N42Byte = 1;
        r.ExtRefState = 0;
        r.MrkLead[0] = 0;
        StgFixSet(r.PsModel, "Unknown");
    }
    if (version < 5) {
        r.DtfAttenByFreq = 0;
        r.DtfAttenFreq = 1500000000;
        r.DtfVelocity = 1.0;
        r.DtfAttenPerM = 0;
        r.PsStd = 0;
        StgFixSet(r.PsFirmware, "Unknown");
    }
    // Versions 5, 6 and 7 have no steps of their own and all enter here first.
    if (version < 8) {
        r.TgCableLossDisp = r.DynRange = r.ChanMode = r.ChanBandFixed = 0;
        r.ChanNumber = 0;
        StgFixSet(r.ChanBandName, "");
        r.CisprOn = r.RbwAuto = r.CisprRbwCode = 0;
        r.TraceStyle = 0;
        r.RecvMeasTime = 0;
        r.TraceOffset = 0;
        r.UpperThrOn = r.LowerThrOn = 0;
        r.UpperThrLevel = r.LowerThrLevel = 0;
    }
    if (version < 9) {
        StgFixSet(r.ChanTableName, notApplicable);
        r.SearchRangeOn = 0;
        r.SearchStart = r.SearchStop = 0;
        r.CnKind = 2;
        r.CnUnit = 0;
        r.CnBandwidth = 8000000;
        r.CnRefUnit = 22;
        r.CnRefLevel = 0;
        r.CnRefOn = 0;
        r.VswrLimitOn = 0;
        r.VswrLimit = 2.0;
        r.N68Byte = 0;
        r.N69Int = 0;
        // Version 0 gets a blank name; versions 1 to 8 get one worked out from the record. The
        // call comes after the older steps, so it sees the defaults they wrote, such as ObwStdSel
        // = 1 for versions below 4.
        StgFixSet(r.StdName, version == 0 ? std::string() : StgStdNameFromSel(r));
    }
    if (version < 10) {
        for (int i = 0; i < 3; ++i) {
            r.IsoTrdOn[i] = 0;
            StgFixSet(r.IsoTrdName[i], "");
        }
        r.TvN126Real = -30.0;
        r.TvQuietLine[0] = r.TvQuietLine[1] = 10;
        r.DtvSymbolRate = 0;
        r.TvTrigLine = 1;
        r.TvN72Byte = 0;
        r.BncMode = 0;
        r.ChpTrail = r.ObwTrail = r.TdmaTrail = 0;
        r.TgCableLossResultsOn = 1;
        r.TvStd = 0;
        r.TvGrpDelay = 0;
        r.SoundStd = 0;
        r.TvAudioMode = 0;
        r.TvTimeBase = 3;
        r.TvDisplay = r.TvTestLine = r.TvQuietField = r.TvBarField = 0;
        r.TvBarLine[0] = r.TvBarLine[1] = 17;
        r.TvN126Byte = 1;
        r.TvScopeStart = 0;
        r.TvSideband = 0;
        r.DtvStd = 1;
        r.DtvDisplay = 0;
        r.DtvQam = 3;
        r.ShResultsOn = 1;
        r.VmResultsOn = 1;
        r.VmUnit = 22;
        r.CtbMeasOn = 0;
        r.CtbResultsOn = 1;
        r.CtbManRefOn = 0;
        r.CtbManRefLevel = 0;
        r.CtbManRefUnit = 22;
        r.CtbRefChan = 0;
        r.CtbRefVision = 0;
        r.CtbRefSpan = r.CtbRefChanBw = r.CtbReal191 = 0;
        r.CtbMeasChan = 0;
        r.CtbMeasVision = 0;
        r.CtbReal198 = 0;
        r.CsoMeasOn = 0;
        r.CsoResultsOn = 1;
        r.CsoManRefOn = 0;
        r.CsoManRefLevel = 0;
        r.CsoManRefUnit = 22;
        r.CsoRefChan = 0;
        r.CsoRefVision = 0;
        r.CsoRefSpan = r.CsoRefChanBw = r.CsoReal212 = 0;
        r.CsoMeasChan = 0;
        r.CsoMeasVision = 0;
        r.CsoReal220 = 0;
        r.HumChan = 0;
        r.HumVision = 0;
        r.HumByte = r.HumSideband = 0;
        r.HumReal = 0;
        r.HumResultsOn = 1;
    }
    if (version < 11) {
        r.PreselConnected = 0;
        r.PreselBypass = 1;
        r.PreselAtten = 0;
        r.G3PrimScr = r.G3SecScr = 0;
        r.G3AntDiv = 0;
        r.G3Display = 1;
        r.TraceMath = 0;
        r.DtfPropVelocity = 300000000;
    }
    if (version < 13) {
        r.ObwPercent = 0;
        r.TgDisplay = 0;
        r.TgApertureSteps = 10;
        r.TgGdScale = 29;
        r.TgGdRef = 0;
        r.PhaseWrap = -1;
        r.PhaseRange = 45;
        r.PhaseRefPos = 180;
        r.PhaseResultsOn = 0;
        r.CnRefBw = r.CnNoiseBw = 0;
        r.CnRatioBw = 0;
    }
    // The only step a version 13 record goes through.
    if (version < 14) {
        StgFixSet(r.CalKitName, notApplicable);
        r.CalKitOffsetLen = 0;
        r.VvmOffsetOn = 0;
    }
}
