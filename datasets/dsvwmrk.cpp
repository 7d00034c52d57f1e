/*
 * Decodes the marker block of a dataset into gDsVwMarkers and turns those records into the label,
 * position and level texts of the viewer. DsVwMarkersDecode has to run first: it fills the shared
 * records and copies the display format and reference impedance into the viewer's window, where
 * the vector readings find them. The text functions take a marker number from 1 and look it up
 * through On, so a marker that is off or out of range gives empty text. Level texts then split
 * into a scalar and a vector path.
 */
#include "datasets/dsvwmrk.h"

#include <algorithm>
#include <cmath>

#include "datasets/dsviewer.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/gnl.h"
#include "link/dataobj.h"
#include "orvgen.h"
#include "orvwav.h"
#include "windows/markers/wvmrkrfmt.h"
#include "windows/registry.h"
#include "windows/scale/scltexts.h"
#include "windows/trace/wvpools.h"

namespace {

// Length assumed for a record of unknown version; it matches ReadRecord, whose last field is the
// 8-byte double at offset 139.
constexpr int32_t kRecLen = 147;
constexpr int32_t kIdNoValue = 17024;
constexpr uint8_t kUnitHz = 10, kUnitMetre = 27, kUnitFoot = 30, kUnitDb = 25;
constexpr uint8_t kUnitHenry = 37, kUnitFarad = 5;
constexpr uint8_t kScaleGeneral = 41;
constexpr double kNoX2 = 1e33;

std::string NoValue() { return LangStr(kIdNoValue); }

// The pointer refers to the shared array, so a later decode changes what it shows.
const DsMarkerRec* On(int16_t m) {
    if (m < 1 || m > kDsMarkerCount) return nullptr;
    const DsMarkerRec& r = gDsVwMarkers[m];
    return r.MkOn != 0 ? &r : nullptr;
}

// One record from its first byte; the bytes are the block's record area.
DsMarkerRec ReadRecord(const ByteBuf& b, int32_t at) {
    DsMarkerRec r;
    r.MkType = GnlBufGetByte(b, at + 16);
    // Any nonzero byte becomes -1; users of the field test it against 0.
    r.MkOn = GnlBufGetByte(b, at + 17) != 0 ? -1 : 0;
    r.MkKind = GnlBufGetByte(b, at + 18);
    r.MkCode = GnlBufGetByte(b, at + 19);
    r.MkCodeOn = GnlBufGetByte(b, at + 20);
    // A code that is switched off is dropped, so a stale number can't reach other users of the
    // record.
    if (r.MkCodeOn == 0) r.MkCode = 0;
    r.MkX = GnlBufGetDbl(b, at + 21);
    r.MkXOffset = GnlBufGetDbl(b, at + 29);
    r.MkX2 = GnlBufGetDbl(b, at + 37);
    r.MkXRef = GnlBufGetDbl(b, at + 45);
    r.MkPoint = GnlBufGetInt(b, at + 53);
    r.MkLevel1 = GnlBufGetLng(b, at + 55);
    r.MkLevel2 = GnlBufGetLng(b, at + 59);
    r.MkLevel3 = GnlBufGetLng(b, at + 63);
    r.MkLevel4 = GnlBufGetLng(b, at + 67);
    r.MkXUnit = GnlBufGetByte(b, at + 71);
    r.MkYUnit = GnlBufGetByte(b, at + 72);
    r.MkAux1 = GnlBufGetLng(b, at + 73);
    r.MkAux2 = GnlBufGetLng(b, at + 77);
    r.MkAux3 = GnlBufGetLng(b, at + 81);
    r.MkAux4 = GnlBufGetByte(b, at + 85);
    r.MkLevel1B = GnlBufGetLng(b, at + 86);
    r.MkLevel3B = GnlBufGetLng(b, at + 90);
    r.MkRefLevel = GnlBufGetDbl(b, at + 94);
    r.MkLevelOffset = GnlBufGetDbl(b, at + 102);
    r.MkScaleCode = GnlBufGetByte(b, at + 110);
    r.MkImpedance = GnlBufGetByte(b, at + 111);
    r.MkDataUnit = GnlBufGetByte(b, at + 112);
    r.MkNumber = GnlBufGetInt(b, at + 113);
    std::string text;
    // The text ends at its first zero byte or after 16 characters and is then padded with blanks
    // to a fixed width of 16.
    for (int32_t k = 0; k < 16; ++k) {
        const uint8_t ch = GnlBufGetByte(b, at + 115 + k);
        if (ch == 0) break;
        text += char(ch);
    }
    text.resize(16, ' ');
    r.MkText = text;
    r.MkAux6 = GnlBufGetByte(b, at + 131);
    r.MkAux7 = GnlBufGetByte(b, at + 132);
    r.MkAux8 = GnlBufGetByte(b, at + 133);
    r.MkScreenX = GnlBufGetInt(b, at + 134);
    r.MkScreenY = GnlBufGetInt(b, at + 136);
    r.MkPhaseWrap = GnlBufGetByte(b, at + 138);
    r.MkValue6 = GnlBufGetDbl(b, at + 139);
    return r;
}

// Null when the window's active sweep has no curve record, so callers must test it.
const WvSettingsRec* ActiveSettings(const WvWindowRec& w) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    return idx >= 0 ? &gWvSettingsRecs[idx] : nullptr;
}

std::string UnitOf(uint8_t code) { return StgUnitText(code); }

// Scalar level unit by the record's data unit and scale code; nullptr
// leaves the caller's unit.
bool ScalarUnit(const DsMarkerRec& r, std::string& unit) {
    // The data unit decides first, then any y unit other than dB. Only a dB record needs its scale
    // code: code 5 selects unit 26, code 17 unit 35, code 2 stays dB.
    switch (r.MkDataUnit) {
    case 1: unit = UnitOf(1); return true;
    case 7: unit = UnitOf(7); return true;
    case 11: unit = UnitOf(11); return true;
    default: break;
    }
    if (r.MkYUnit != kUnitDb) {
        unit = UnitOf(r.MkYUnit);
        return true;
    }
    const uint8_t sc = r.MkScaleCode;
    uint8_t u = 0;
    if (sc == 3) u = 14;
    else if (sc == 5 || sc == 6 || sc == 8 || sc == 9 || sc == 23 || sc == 24) u = 26;
    else if ((sc >= 14 && sc <= 21) || (sc >= 35 && sc <= 40)) u = 35;
    else if (sc <= 2 || sc == 7 || sc == 22 || sc == 33 || sc == 34) u = kUnitDb;
    // A scale code outside the groups above, such as 25, leaves the unit as the caller passed it.
    if (u == 0) return false;
    unit = UnitOf(u);
    return true;
}

void Scalar(const DsMarkerRec& r, std::string& level, std::string& unit) {
    double o1 = 0, o2 = 0;
    const double reading = ConvertDetectorDataToMarkerReading(
        uint8_t(r.MkType), r.MkLevel1, r.MkLevel2, r.MkLevel1B, r.MkLevel3, r.MkLevel4, r.MkLevel3B, r.MkDataUnit,
        r.MkRefLevel, r.MkLevelOffset, r.MkYUnit, r.MkScaleCode, r.MkImpedance, &o1, &o2, r.MkPhaseWrap);
    const int32_t density = r.MkType == 1 ? 1 : r.MkType == 5 ? 2 : 0;
    ScalarUnit(r, unit);
    // Types 4 and 5 are differences between two levels. An absolute unit such as dBm (22) loses
    // its reference in the subtraction, so it becomes dB; this must happen before StrMeasText
    // receives the unit.
    if (r.MkType == 4 || r.MkType == 5) {
        const int16_t code = StgUnitFromText(unit);
        if (code == 22 || code == 23 || code == 24 || code == 28 || code == 29) unit = UnitOf(kUnitDb);
    }
    level = StrMeasText(reading, unit, density, density != 0 ? 1 : 0, r.MkScaleCode);
}

void Vector(const WvWindowRec& w, const DsMarkerRec& r, int16_t m, std::string& level, std::string& unit,
            std::string& lc, std::string& lcUnit) {
    // A type 4 marker keeps its own level and phase in the Level3 pair, the others in the Level1
    // pair. Both halves must be valid, since one alone gives no vector reading.
    const int32_t lvl = r.MkType == 4 ? r.MkLevel3 : r.MkLevel1;
    const int32_t ph = r.MkType == 4 ? r.MkLevel3B : r.MkLevel1B;
    const uint8_t fmt = w.MrkFormat;
    if (!WvLvlValid(lvl) || !WvLvlValid(ph)) {
        level = NoValue();
        return;
    }
    double v[12];
    WvMrkrVecValues(r.MkLevelOffset, r.MkImpedance, fmt, w.Z0, lvl, ph, v);
    if (r.MkType == 0 || r.MkType == 7) {
        if (fmt > 6) {
            level = NoValue();
            return;
        }
        level = WvFmtByFormat(fmt, v[0], v[1], unit);
        // The sign of the reactive part picks the equivalent element: positive gives an inductance
        // in henry, negative a capacitance in farad. Zero reactance or zero frequency has no such
        // element. The frequency comes from the window's marker m, not from this record.
        const double x = v[3];
        const double f = w.Markers[m].Xval;
        if (x > 0 && f != 0) {
            lc = SclValText(WvIndFromX(f, x), kUnitHenry, lcUnit, kScaleGeneral);
        } else if (x < 0 && f != 0) {
            lc = SclValText(WvCapFromX(f, x), kUnitFarad, lcUnit, kScaleGeneral);
        } else {
            lc = NoValue();
            lcUnit.clear();
        }
    } else if (r.MkType == 4) {
        const DsMarkerRec& m1 = gDsVwMarkers[1];
        // Without a valid marker 1 there is nothing to subtract; level stays empty, as
        // DsVwMarkerYTexts cleared it.
        if (!WvLvlValid(m1.MkLevel1) || !WvLvlValid(m1.MkLevel1B)) return;
        if (fmt > 6) {
            level = NoValue();
            return;
        }
        double v1[12];
        // Marker 1 is converted with this marker's offset and impedance, so both vectors share one
        // basis. The difference is taken per component: 0.5 against 0.2 reads 0.3.
        WvMrkrVecValues(r.MkLevelOffset, r.MkImpedance, fmt, w.Z0, m1.MkLevel1, m1.MkLevel1B, v1);
        level = WvFmtByFormat(fmt, v[0] - v1[0], v[1] - v1[1], unit);
    } else {
        // The remaining types have no vector reading.
        level = NoValue();
    }
}

}  // namespace

// Fills all records and counts those that are on, even when the block proves short or damaged; the
// result only tells whether length, versions and checksum held.
bool DsVwMarkersDecode(const ByteBuf& block) {
    gDsVwMarkerCount = 0;
    const WvWindowRec* wp = WvWinRecOf(gDsVwWinNo);
    const WvSettingsRec* s = nullptr;
    if (wp) {
        WvWindowRec& w = gWvWinRecs[WinGetPoolIndex(gDsVwWinNo)];
        // Without a window or settings the records are still decoded, but distances are not
        // converted to feet.
        s = ActiveSettings(w);
        if (s) {
            w.MrkFormat = w.MrkFormat2 = s->SmithFmt;
            w.Z0 = w.Z0b = s->Z0;
        }
    }
    // The block has three leading bytes, with the length word at offset 1, then the records and
    // one checksum byte. Six records of 147 bytes give a length of 882 and a block of 886 bytes.
    const int32_t size = int32_t(block.size());
    const int32_t len = int32_t(GnlBufGetWord(block, 1));
    // Only the record bytes the block holds are read; a record reads its
    // own version's fields (a copy whose upgrade stopped early keeps older
    // records) and the fields it lacks read 0.
    const int32_t have = std::clamp(size - 3, 0, len);
    bool ok = size >= 3 + len + 1;
    int32_t at = 0;
    for (int16_t i = 1; i <= kDsMarkerCount; ++i) {
        const uint8_t version = GnlBufGetByte(block, 3 + at);
        if (version > 6) ok = false;
        // The step to the next record depends on this one's version, so a wrong length would shift
        // every record after it. An unknown version marks the block bad but decoding goes on.
        const int32_t recLen = version > 6 ? kRecLen : DsMarkerRecLen(version);
        // Both ends are clamped to the bytes present: with at 147, length 147 and 200 bytes
        // available, the record gets 53 bytes. Past the end the range is empty.
        const int32_t from = std::min(at, have), to = std::min(at + recLen, have);
        if (at + recLen > have) ok = false;
        ByteBuf rec;
        if (to > from) rec.assign(block.data() + 3 + from, block.data() + 3 + to);
        at += recLen;
        DsMarkerRec r = ReadRecord(rec, 0);
        // With Sub 0, types 3 and 6 carry distances in metres. Position and reference are
        // converted together, because DsVwMarkerXText subtracts one from the other.
        if ((r.MkType == 3 || r.MkType == 6) && wp && wp->Sub == 0) {
            r.MkXUnit = kUnitMetre;
            if (s && !StgDistIsMeter(*s)) {
                r.MkXUnit = kUnitFoot;
                r.MkX = GnlMToFt(r.MkX);
                r.MkXRef = GnlMToFt(r.MkXRef);
            }
        }
        if (r.MkOn != 0) ++gDsVwMarkerCount;
        gDsVwMarkers[i] = r;
    }
    // The checksum is tested only when the length check passed, as otherwise the range copied
    // here, which includes the checksum byte, would run beyond the block.
    if (ok) {
        ByteBuf sum(block.begin() + 3, block.begin() + 3 + len + 1);
        ok = InstrChecksumOk(sum);
    }
    return ok;
}

// Leaves kind untouched when the label is empty, so callers should look at the label first.
std::string DsVwMarkerLabel(int16_t m, int32_t& kind) {
    const DsMarkerRec* r = On(m);
    if (!r) return "";
    std::string label;
    switch (r->MkType) {
    case 0: case 1: case 7: case 8: label = "M"; kind = kDsVwLabelMarker; break;
    case 2: label = "C"; kind = kDsVwLabelMarker; break;
    case 3: label = "D"; kind = kDsVwLabelDelta3; break;
    case 4: case 5: label = "D"; kind = kDsVwLabelDelta; break;
    case 6: label = "0"; kind = kDsVwLabelRef; break;
    default: return "";
    }
    if (r->MkCodeOn != 0) {
        // Codes 128 to 132 become the digits 1 to 5 and 134 becomes 6; type 4 with code 129 reads
        // "D2". Other codes, 133 among them, add no digit.
        if (r->MkCode >= 128 && r->MkCode <= 132) label += char('1' + (r->MkCode - 128));
        else if (r->MkCode == 134) label += '6';
    }
    return label;
}

std::string DsVwMarkerXText(int16_t m, std::string& unit) {
    const DsMarkerRec* r = On(m);
    if (!r) return "";
    // The stored offset is a frequency, so it is added only to positions in Hz.
    const double plusOffset = r->MkXUnit == kUnitHz ? r->MkXOffset : 0;
    double v = 0;
    switch (r->MkType) {
    case 0: case 1: case 7: case 8: v = r->MkX + plusOffset; break;
    case 2:
        // Returns before unit is set, so the caller's unit text stays as it was.
        if (r->MkX2 >= kNoX2) return NoValue();
        v = r->MkX2 + plusOffset;
        break;
    case 3: {
        // A type 3 position is relative to the first type 6 marker that is on: 12 against a
        // reference of 5 reads 7. With no such marker the reference is 0 and the position reads as
        // absolute.
        double ref = 0;
        for (int16_t k = 1; k <= kDsMarkerCount; ++k)
            if (gDsVwMarkers[k].MkOn != 0 && gDsVwMarkers[k].MkType == 6) {
                ref = gDsVwMarkers[k].MkXRef;
                break;
            }
        v = r->MkX - ref;
        break;
    }
    // These types read reference minus position: MkX 100 and MkXRef 130 give 30.
    case 4: case 5: v = r->MkXRef - r->MkX; break;
    case 6: v = r->MkXRef; break;
    default: v = 0; break;
    }
    unit = StgUnitText(r->MkXUnit);
    return StrMeasText(v, unit, 0, 0, kScaleGeneral);
}

void DsVwMarkerYTexts(const WvWindowRec& win, int16_t m, bool vector, std::string& level, std::string& unit,
                      std::string& lc, std::string& lcUnit) {
    // Cleared first because Vector can return without writing either text.
    level.clear();
    lc.clear();
    const DsMarkerRec* r = On(m);
    if (!r) return;
    if (vector) {
        Vector(win, *r, m, level, unit, lc, lcUnit);
    } else {
        Scalar(*r, level, unit);
        lc.clear();
        lcUnit.clear();
    }
    // A missing value is shown without a unit; the blank replaces whatever the conversion or the
    // caller left there.
    if (level == NoValue()) unit = " ";
}
