#include "datasets/dsbytes.h"

#include <algorithm>

bool DsReadField(DsCursor& cur, std::string& field) {
    const auto begin = cur.bytes.begin() + cur.pos;
    const auto comma = std::find(begin, cur.bytes.end(), uint8_t(','));
    if (comma == cur.bytes.end()) {
        cur.shortRead = true;
        return false;
    }
    field.assign(begin, comma);
    cur.pos = int32_t(comma - cur.bytes.begin()) + 1;
    return true;
}

uint8_t DsReadByte(DsCursor& cur) { return cur.Left() > 0 ? cur.bytes[size_t(cur.pos++)] : 0; }

bool DsReadByteIs(DsCursor& cur, uint8_t value) { return DsReadByte(cur) == value; }

bool DsSkip(DsCursor& cur, int32_t n) {
    if (n < 0 || cur.Left() < n) {
        cur.shortRead = true;
        return false;
    }
    cur.pos += n;
    return true;
}
