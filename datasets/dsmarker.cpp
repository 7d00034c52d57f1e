/*
 * Builds the default marker block for a dataset's misc buffer and checks the marker blocks of an
 * existing one. Both sides work from the table kFields: DefaultRecord writes its default values
 * one after another, and RecordInRange tests its ranges at the given offsets. DsMarkerRecLen turns
 * a record's version into its length, which decides how much of the table applies.
 * DsFirmwareNumber helps DsMarkerBufCheck choose the datasets that are checked at all.
 */
#include "datasets/dsmarker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frame/msg.h"
#include "link/dataobj.h"

namespace {

// Only kByte and kInt16 can be range-checked; FieldValue gives 0 for the other forms.
enum Form : uint8_t { kByte, kInt16, kInt32, kDouble, kText16 };

// One field of a marker record in its file form, with the range the check
// requires and the value of the default record.
struct Field {
    // Counted from the record's version byte.
    int16_t offset;
    Form form;
    bool checked;
    int32_t lo, hi;
    double dflt;
};

// Rows must stay in rising order without gaps: DefaultRecord appends the values without looking at
// the offset, and both loops stop at the first row beyond the record's length. Each offset is the
// previous one plus that field's size, as 21 + 8 = 29 for the first double.
constexpr Field kFields[] = {
    {16, kByte, true, 0, 9, 0},        // MkType
    {17, kByte, true, 0, 1, 0},        // MkOn
    {18, kByte, true, 0, 3, 0},        // MkKind
    {19, kByte, true, 128, 134, 128},  // MkCode (not 133)
    {20, kByte, true, 0, 1, 0},        // MkCodeOn
    {21, kDouble, false, 0, 0, -1.0},  // MkX
    {29, kDouble, false, 0, 0, 0},     // MkXOffset
    {37, kDouble, false, 0, 0, 0},     // MkX2
    {45, kDouble, false, 0, 0, 0},     // MkXRef
    {53, kInt16, true, -1, 301, -1},   // MkPoint
    {55, kInt32, false, 0, 0, 0},      // MkLevel1
    {59, kInt32, false, 0, 0, 0},      // MkLevel2
    {63, kInt32, false, 0, 0, 0},      // MkLevel3
    {67, kInt32, false, 0, 0, 0},      // MkLevel4
    {71, kByte, true, 0, 36, 10},      // MkXUnit
    {72, kByte, true, 0, 36, 22},      // MkYUnit
    {73, kInt32, false, 0, 0, 0},      // MkAux1
    {77, kInt32, false, 0, 0, 0},      // MkAux2
    {81, kInt32, false, 0, 0, 0},      // MkAux3
    {85, kByte, false, 0, 0, 255},     // MkAux4
    {86, kInt32, false, 0, 0, 0},      // MkLevel1B
    {90, kInt32, false, 0, 0, 0},      // MkLevel3B
    {94, kDouble, false, 0, 0, -20.0}, // MkRefLevel
    {102, kDouble, false, 0, 0, 0},    // MkLevelOffset
    {110, kByte, true, 0, 41, 0},      // MkScaleCode
    {111, kByte, true, 0, 3, 0},       // MkImpedance
    {112, kByte, true, 0, 36, 22},     // MkDataUnit
    {113, kInt16, true, -1, 9999, -1}, // MkNumber
    {115, kText16, false, 0, 0, 0},    // MkText, 16 blanks by default
    {131, kByte, false, 0, 0, 0},      // MkAux6
    {132, kByte, false, 0, 0, 0},      // MkAux7
    {133, kByte, false, 0, 0, 2},      // MkAux8
    {134, kInt16, true, -1, 280, 80},  // MkScreenX
    {136, kInt16, true, -1, 190, 54},  // MkScreenY
    {138, kByte, true, 0, 1, 0},       // MkPhaseWrap
    {139, kDouble, false, 0, 0, 0},    // MkValue6
};

constexpr uint8_t kDefaultVersion = 5;
constexpr int16_t kMkCodeOffset = 19;
constexpr uint8_t kMkCodeGap = 133;

int32_t FieldValue(const ByteBuf& b, size_t at, Form form) {
    switch (form) {
        case kByte: return b[at];
        // High byte first and signed, so FF FF reads as -1, the lower bound of MkPoint.
        case kInt16: return int16_t((b[at] << 8) | b[at + 1]);
        default: return 0;
    }
}

// The fields a record of its version has are those below its length.
bool RecordInRange(const ByteBuf& misc, size_t rec, int32_t len) {
    for (const Field& f : kFields) {
        // A version 2 record is 86 bytes long, so its last field is MkAux4 at 85, and MkLevel1B at
        // 86 is not looked at.
        if (f.offset >= len) break;
        if (!f.checked) continue;
        const int32_t v = FieldValue(misc, rec + size_t(f.offset), f.form);
        if (v < f.lo || v > f.hi) return false;
        if (f.offset == kMkCodeOffset && v == kMkCodeGap) return false;
    }
    return true;
}

ByteBuf DefaultRecord() {
    ByteBuf r = {kDefaultVersion};
    // The version byte, these fourteen characters and the zero byte make 16 bytes, the offset of
    // the first table field.
    for (char c : std::string("19950101000000")) r.push_back(uint8_t(c));
    r.push_back(0);
    const int32_t len = DsMarkerRecLen(kDefaultVersion);
    for (const Field& f : kFields) {
        // At version 5 the length is 138, so MkPhaseWrap and MkValue6 are left out.
        if (f.offset >= len) break;
        ByteBuf v;
        switch (f.form) {
            case kByte: v = GnlBufFromByte(uint8_t(f.dflt)); break;
            case kInt16: v = GnlBufFromInt(int16_t(f.dflt)); break;
            case kInt32: v = GnlBufFromLng(int32_t(f.dflt)); break;
            case kDouble: v = GnlBufFromDbl(f.dflt); break;
            case kText16: v = ByteBuf(16, ' '); break;
        }
        r.insert(r.end(), v.begin(), v.end());
    }
    return r;
}

}  // namespace

// Version 0 counts with the oldest form; 0 is returned for versions above 6, which
// DsMarkerBufCheck takes as a failure.
int32_t DsMarkerRecLen(uint8_t version) {
    if (version <= 2) return 86;
    if (version <= 4) return 112;
    if (version == 5) return 138;
    return version == 6 ? 147 : 0;
}

// Inserts a block of kDsMarkerCount default records at pos and moves pos behind it, so the caller
// can go on from there. A pos below 0 means the front, one past the end means the end.
void DsMarkerBufDefault(ByteBuf& misc, int32_t& pos) {
    const ByteBuf rec = DefaultRecord();
    ByteBuf data;
    for (int i = 0; i < kDsMarkerCount; ++i) data.insert(data.end(), rec.begin(), rec.end());
    // A zero holds the last place while the checksum is computed over the data, and is then
    // replaced by it.
    data.push_back(0);
    data.back() = InstrChecksum(data);
    if (!InstrChecksumOk(data)) MsgAssertBox("Assert: DsUpgradeV9toV10: Checksum on Marker Buffer failed");
    // The length counts the records without the checksum byte and is stored high byte first.
    const uint16_t len = uint16_t(data.size() - 1);
    ByteBuf block = {',', '#', '0', kDsMarkerBlockFlag, uint8_t(len >> 8), uint8_t(len)};
    block.insert(block.end(), data.begin(), data.end());
    pos = pos <= 0 ? 0 : std::min(pos, int32_t(misc.size()));
    misc.insert(misc.begin() + pos, block.begin(), block.end());
    pos += int32_t(block.size());
}

// Skips the first character and reads at most three more: "X08.53" gives "08." and so 8. Rounding
// makes "X9.5" 10 but "X8.5" 8. An empty text gives 1, one without leading digits 0.
int32_t DsFirmwareNumber(const std::string& firmware) {
    if (firmware.empty()) return 1;
    // The leading decimal number of the characters after the letter.
    const std::string part = firmware.substr(1, 3);
    std::string num;
    bool dot = false;
    for (char c : part) {
        if (c >= '0' && c <= '9') {
            num += c;
        } else if (c == '.' && !dot) {
            dot = true;
            num += c;
        } else {
            break;
        }
    }
    const double v = num.empty() || num == "." ? 0 : std::strtod(num.c_str(), nullptr);
    return int32_t(std::nearbyint(v));  // halves to the even neighbour
}

bool DsMarkerBufCheck(const DsHeaderRec& hdr, const ByteBuf& misc) {
    const int32_t fw = DsFirmwareNumber(hdr.Firmware);
    // Datasets outside these conditions are not examined and count as good.
    if (fw < 8 || fw > 10 || hdr.Type != 2 || misc.empty()) return true;
    const size_t size = misc.size();
    size_t at = 0;
    for (;;) {
        if (at + 3 > size) return false;
        const size_t len = (size_t(misc[at + 1]) << 8) | misc[at + 2];
        // A block is a flag byte, two length bytes, the data and a checksum byte, hence len + 4.
        // With at 0 and a length of 276, next is 280.
        const size_t next = at + len + 4;
        if (next > size) return false;
        if ((misc[at] & kInstrBlockKindMask) == kDsMarkerBlockKind) {
            size_t rec = at + 3;
            for (int i = 0; i < kDsMarkerCount; ++i) {
                if (rec >= size) return false;
                // Each record brings its own version, so the step to the next record may differ
                // within one block.
                const int32_t recLen = DsMarkerRecLen(misc[rec]);
                if (recLen == 0 || rec + size_t(recLen) > size) return false;
                if (!RecordInRange(misc, rec, recLen)) return false;
                rec += size_t(recLen);
            }
        }
        // Without a comma behind the block the walk ends here, and bytes that follow are not
        // looked at.
        if (next >= size || misc[next] != ',') return true;
        // Steps over the comma and the two characters after it to the next flag byte; the first
        // block in the buffer has no such lead.
        at = next + 3;
    }
}
