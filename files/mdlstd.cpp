/*
 * Describes a standard's setting lines as one table in file order, and supplies values for fields
 * whose lines a type leaves out. The reader's StandardLines walks the table: the first entry gives
 * the measurement type, MdlStdTypeBit turns it into a mask bit, MdlStdDefaults runs, and then the
 * entries whose mask holds that bit are read in turn. Because the defaults come before those
 * lines, values from the file overwrite them.
 */
#include "files/mdlstd.h"

namespace {

// One bit per type, separate from the kStd codes, so a mask can name several: kCn | kCso is 8 + 16
// = 24.
constexpr uint8_t kCp = 1, kTdma = 2, kObw = 4, kCn = 8, kCso = 16;
constexpr uint8_t kAll = kCp | kTdma | kObw | kCn | kCso;

constexpr int32_t kKeyMeasType = 19295, kKeyAutoRbw = 19296, kKeyRbw = 19297, kKeyAutoVbw = 19298,
                  kKeyVbw = 19299, kKeyCbw = 19211, kKeyAutoSwt = 19212, kKeySwt = 19213, kKeyDet = 19214,
                  kKeyAutoSpan = 19215, kKeySpan = 19216, kKeyUnit = 19231, kKeyMeasTime = 19218,
                  kKeyFreqMode = 19300, kKeyRefMode = 19311, kKeyManualRefOn = 19302, kKeyManualRef = 19301,
                  kKeyRatioCbw = 19303, kKeyCoupled = 19308, kKeyOffset = 19310, kKeyNoiseCorr = 19312;

using V = MdlStdVal;
using R = InstrFileRec;

// StdValue picks the member pointer by val alone, and V::Number goes through numField. So B must
// not be given V::Number, as its numField is null.
MdlStdLine B(int32_t key, V v, uint8_t types, uint8_t R::*f) { return {key, v, types, f, nullptr}; }
MdlStdLine N(int32_t key, uint8_t types, double R::*f) { return {key, V::Number, types, nullptr, f}; }

}  // namespace

uint8_t MdlStdTypeBit(uint8_t measType) {
    switch (measType) {
        case kStdChannelPower: return kCp;
        case kStdTdma: return kTdma;
        case kStdObw: return kObw;
        case kStdCarrierNoise: return kCn;
        case kStdCsoCtb: return kCso;
        default: return 0;
    }
}

// Keys repeat between blocks, so position alone tells RBW1, RBW2 and RBW3 apart. The type entry
// must stay first, because the other masks are tested against the bit it yields. A kStdTdma file
// carries 9 of these lines; with the name line that makes the 10 that MinimumLines asks for.
const std::vector<MdlStdLine>& MdlStdLines() {
    static const std::vector<MdlStdLine> lines = {
        B(kKeyMeasType, V::MeasType, kAll, &R::MeasType),
        B(kKeyAutoRbw, V::Switch, kAll, &R::AutoRBW1),
        B(kKeyRbw, V::Rbw, kAll, &R::RBW1),
        B(kKeyAutoVbw, V::Switch, kAll, &R::AutoVBW1),
        B(kKeyVbw, V::Vbw, kAll, &R::VBW1),
        N(kKeyCbw, kCp | kObw | kCn | kCso, &R::CBW1),
        B(kKeyAutoSwt, V::Switch, kAll, &R::AutoSWT1),
        N(kKeySwt, kAll, &R::SWT1),
        B(kKeyDet, V::Detector, kAll, &R::TrcDet1),
        B(kKeyAutoSpan, V::Switch, kCp | kObw | kCn | kCso, &R::AutoSpan1),
        N(kKeySpan, kCp | kObw | kCn | kCso, &R::Span1),
        B(kKeyUnit, V::Unit, kCp | kCn | kCso, &R::Unit1),
        N(kKeyMeasTime, kTdma, &R::MeasTime1),
        B(kKeyFreqMode, V::FreqMode, kCn | kCso, &R::FreqInputMode),
        B(kKeyRefMode, V::RefMode, kCn, &R::RefMode),
        B(kKeyManualRefOn, V::Switch, kCso, &R::ManualRefOn),
        N(kKeyManualRef, kCn | kCso, &R::ManualRef),
        B(kKeyAutoRbw, V::Switch, kCn | kCso, &R::AutoRBW2),
        B(kKeyRbw, V::Rbw, kCn | kCso, &R::RBW2),
        B(kKeyAutoVbw, V::Switch, kCn | kCso, &R::AutoVBW2),
        B(kKeyVbw, V::Vbw, kCn | kCso, &R::VBW2),
        N(kKeyCbw, kCn, &R::CBW2),
        B(kKeyAutoSwt, V::Switch, kCn | kCso, &R::AutoSWT2),
        N(kKeySwt, kCn | kCso, &R::SWT2),
        B(kKeyDet, V::Detector, kCn | kCso, &R::TrcDet2),
        B(kKeyAutoSpan, V::Switch, kCn | kCso, &R::AutoSpan2),
        N(kKeySpan, kCn | kCso, &R::Span2),
        N(kKeyRatioCbw, kCn, &R::RatioCBW2),
        B(kKeyCoupled, V::Switch, kCn | kCso, &R::FreqCoupled2),
        N(kKeyOffset, kCn | kCso, &R::FreqOffset2),
        B(kKeyNoiseCorr, V::Switch, kCn | kCso, &R::NoiseCorrection2),
        B(kKeyAutoRbw, V::Switch, kCso, &R::AutoRBW3),
        B(kKeyRbw, V::Rbw, kCso, &R::RBW3),
        B(kKeyAutoVbw, V::Switch, kCso, &R::AutoVBW3),
        B(kKeyVbw, V::Vbw, kCso, &R::VBW3),
        B(kKeyAutoSwt, V::Switch, kCso, &R::AutoSWT3),
        N(kKeySwt, kCso, &R::SWT3),
        B(kKeyDet, V::Detector, kCso, &R::TrcDet3),
        B(kKeyAutoSpan, V::Switch, kCso, &R::AutoSpan3),
        N(kKeySpan, kCso, &R::Span3),
        B(kKeyCoupled, V::Switch, kCso, &R::FreqCoupled3),
        N(kKeyOffset, kCso, &R::FreqOffset3),
        B(kKeyNoiseCorr, V::Switch, kCso, &R::NoiseCorrection3),
    };
    return lines;
}

// Needs MeasType set already. The reader does not clear the record, so without these values a
// reused one would keep settings from an earlier file.
void MdlStdDefaults(InstrFileRec& r) {
    const uint8_t t = r.MeasType;
    // The table has no CBW1, AutoSpan1 or Span1 line for this type.
    if (t == kStdTdma) {
        r.CBW1 = 3840000;
        r.AutoSpan1 = 1;
        r.Span1 = 0;
    }
    // Only the other three types carry a unit line.
    if (t == kStdTdma || t == kStdObw) r.Unit1 = 22;
    if (t != kStdTdma) r.MeasTime1 = 0;
    if (t != kStdCarrierNoise && t != kStdCsoCtb) {  // no block 2
        r.FreqInputMode = 1;
        r.ManualRefOn = 0;
        r.ManualRef = 0;
        r.AutoRBW2 = 1;
        r.RBW2 = 0;
        r.AutoVBW2 = 1;
        r.VBW2 = 0;
        r.CBW2 = 3840000;
        r.RatioCBW2 = 0;
        r.AutoSWT2 = 1;
        r.SWT2 = 0;
        r.TrcDet2 = 1;
        r.AutoSpan2 = 1;
        r.Span2 = 0;
    }
    // kStdCarrierNoise skips the branch above but enters this one: its block 2 is read from the
    // file, while block 3 is filled here.
    if (t != kStdCsoCtb) {  // no block 3
        r.AutoRBW3 = 1;
        r.RBW3 = 0;
        r.AutoVBW3 = 1;
        r.VBW3 = 0;
        r.AutoSWT3 = 1;
        r.SWT3 = 0;
        r.TrcDet3 = 1;
        r.AutoSpan3 = 1;
        r.Span3 = 0;
        r.NoiseCorrection3 = 0;
    }
}
