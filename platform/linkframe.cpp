/*
 * Turns a verb and payload into length-prefixed bytes and back, leaving an incomplete frame in the
 * buffer for a later call.
 */
#include "platform/linkframe.h"

void LinkFrameAppend(std::string& out, char verb, const std::string& payload) {
    // The length counts the verb too: payload "ab" gives 3, written as 03 00 00 00.
    const uint32_t len = static_cast<uint32_t>(payload.size() + 1);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((len >> (8 * i)) & 0xFF));
    out.push_back(verb);
    out += payload;
}

LinkTakeResult LinkFrameTake(std::string& buf, size_t max, LinkFrame& frame) {
    if (buf.size() < 4) return LinkTakeNeedMore;
    uint32_t len = 0;
    for (int i = 0; i < 4; ++i) len |= static_cast<uint32_t>(static_cast<uint8_t>(buf[i])) << (8 * i);
    // Tested before the body has arrived, so an oversized length fails at once.
    if (len == 0 || len > max) return LinkTakeBad;
    if (buf.size() - 4 < len) return LinkTakeNeedMore;
    frame.verb = buf[4];
    frame.payload.assign(buf, 5, len - 1);
    buf.erase(0, 4 + static_cast<size_t>(len));
    return LinkTakeFrame;
}

bool LinkVerbIsRequest(char verb) {
    switch (verb) {
    case kLinkExecute:
    case kLinkRequest:
    case kLinkPutText:
    case kLinkGetText:
    case kLinkGetPng: return true;
    default: return false;
    }
}
