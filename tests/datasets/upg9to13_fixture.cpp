#include "datasets/upg9to13_fixture.h"

#include <cstring>

ByteBuf UpgHex(const std::string& text) {
    ByteBuf b;
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != '|' && c != '\n') digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) b.push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return b;
}

ByteBuf UpgDbl(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    ByteBuf b(8);
    for (int i = 0; i < 8; ++i) b[size_t(i)] = uint8_t(bits >> (56 - 8 * i));
    return b;
}

ByteBuf UpgText(const std::string& text) { return ByteBuf(text.begin(), text.end()); }

ByteBuf UpgCat(std::initializer_list<ByteBuf> parts) {
    ByteBuf b;
    for (const ByteBuf& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}

namespace {

uint8_t Sum(const ByteBuf& data) {
    unsigned s = 0;
    for (uint8_t c : data) s += c;
    return uint8_t(s);
}

ByteBuf Record(uint8_t head, const ByteBuf& data) {
    ByteBuf r = {head, uint8_t(data.size() >> 8), uint8_t(data.size())};
    r.insert(r.end(), data.begin(), data.end());
    r.push_back(Sum(data));
    return r;
}

}  // namespace

ByteBuf UpgNodes(const std::vector<std::pair<int, ByteBuf>>& nodes) {
    ByteBuf list;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const uint8_t head = uint8_t(nodes[i].first | (i + 1 == nodes.size() ? 0x80 : 0));
        const ByteBuf r = Record(head, nodes[i].second);
        list.insert(list.end(), r.begin(), r.end());
    }
    return list;
}

ByteBuf UpgBlock(uint8_t flag, const ByteBuf& data) { return Record(flag, data); }

ByteBuf UpgMisc(std::initializer_list<ByteBuf> blocks) {
    ByteBuf m;
    for (const ByteBuf& b : blocks) {
        if (!m.empty()) m.insert(m.end(), {',', '#', '0'});
        m.insert(m.end(), b.begin(), b.end());
    }
    return m;
}

ByteBuf UpgBlockData(const ByteBuf& misc, int n) {
    size_t at = 0;
    for (int i = 0;; ++i) {
        if (at + 3 > misc.size()) return {};
        const size_t len = (size_t(misc[at + 1]) << 8) | misc[at + 2];
        if (at + 4 + len > misc.size()) return {};
        if (i == n) return ByteBuf(misc.begin() + long(at) + 3, misc.begin() + long(at + 3 + len));
        at += 4 + len + 3;
    }
}

DsHeaderRec UpgHeader(const std::string& model, int16_t version, int16_t type) {
    DsHeaderRec h;
    h.Name = "UPG.001";
    h.Version = version;
    h.Type = type;
    h.ModelCode = model;
    h.Firmware = "V08.10";
    return h;
}
