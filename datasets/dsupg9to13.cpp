#include "datasets/dsupg9to13.h"

#include <cstring>

#include "datasets/dsupgshared.h"
#include "link/identity.h"

int8_t DsUpgMode(const ByteBuf& nodes) {
    return static_cast<int8_t>(DsUpgByte(DsUpgNodeGet(nodes, 25), 0));
}

int16_t DsUpgModelClass(const DsHeaderRec& hdr) {
    return InstrModelSupport(hdr.ModelCode);
}

DsUpgRec& DsUpgRec::Byte(uint8_t v) {
    b.push_back(v);
    return *this;
}

DsUpgRec& DsUpgRec::Bytes(std::initializer_list<uint8_t> v) {
    b.insert(b.end(), v.begin(), v.end());
    return *this;
}

namespace {

// The n low bytes of v, most significant first, behind b.
void PutBig(ByteBuf& b, uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

DsUpgRec& DsUpgRec::Int(int16_t v) {
    PutBig(b, uint16_t(v), 2);
    return *this;
}

DsUpgRec& DsUpgRec::Lng(int32_t v) {
    PutBig(b, uint32_t(v), 4);
    return *this;
}

DsUpgRec& DsUpgRec::Dbl(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutBig(b, bits, 8);
    return *this;
}

DsUpgRec& DsUpgRec::DblFrom(const ByteBuf& src, int32_t at) {
    // The bytes themselves, so that any bit pattern passes unchanged.
    if (at < 0 || int64_t(at) + 8 > int64_t(src.size())) return Zeros(8);
    b.insert(b.end(), src.begin() + at, src.begin() + at + 8);
    return *this;
}

DsUpgRec& DsUpgRec::Text(const std::string& text, int32_t width, uint8_t pad) {
    for (int32_t i = 0; i < width; ++i)
        b.push_back(i < int32_t(text.size()) ? static_cast<uint8_t>(text[size_t(i)]) : pad);
    return *this;
}

DsUpgRec& DsUpgRec::Zeros(int32_t n) {
    b.insert(b.end(), size_t(n > 0 ? n : 0), 0);
    return *this;
}

DsUpgRec& DsUpgRec::Cat(const ByteBuf& bytes) {
    b.insert(b.end(), bytes.begin(), bytes.end());
    return *this;
}
