#include "link/packets.h"

#include <algorithm>

#include "frame/bracket.h"
#include "link/comport.h"
#include "link/framing.h"

namespace {

// A read came back short: the error that caused it (a time-out, a line
// event) stands; without one the data itself was short.
void NoteShort() {
    if (ComGetError() == 0) ComSetError(kCmdBadData);
}

}  // namespace

ByteBuf InstrObjRead(int32_t maxBytes) {
    maxBytes = std::min(maxBytes, kInstrObjMax);
    ByteBuf list;
    ByteBuf head = ComReadN(2, false);
    if (head.size() != 2 || head[0] != '#' || head[1] != '0') {
        NoteShort();
        ComSetError(kCmdBadData);
        return {};
    }
    while (ComGetError() == 0) {
        ComTimerStart(gComLongTimeout);
        ByteBuf hdr = ComReadN(kInstrNodeHdrLen, true);
        if (int32_t(hdr.size()) != kInstrNodeHdrLen) {
            NoteShort();
            break;
        }
        const int32_t len = (int32_t(hdr[1]) << 8) | hdr[2];
        // A node list that never ends is bad data, not a reason to read on
        // while an instrument keeps talking.
        if (int32_t(list.size()) + len + kInstrNodeOverhead > maxBytes) {
            ComSetError(kCmdBadData);
            break;
        }
        list.insert(list.end(), hdr.begin(), hdr.end());
        ByteBuf body = ComReadN(len + 1, true);
        if (int32_t(body.size()) != len + 1) {
            NoteShort();
            break;
        }
        if (!InstrChecksumOk(body)) {
            ComSetError(kCmdChecksum);
            break;
        }
        list.insert(list.end(), body.begin(), body.end());
        if (hdr[0] & kInstrNodeLastBit) break;
    }
    return list;
}

ByteBuf InstrPacketRead(bool kind10Only, bool dropChecksum) {
    ByteBuf hdr = ComReadN(kInstrBlockHdrLen, false);
    if (hdr.size() != size_t(kInstrBlockHdrLen)) {
        NoteShort();
        return {};
    }
    if (hdr[0] != '#' || hdr[1] != '0' || (kind10Only && (hdr[2] & 0xBF) != 0x8A)) {
        ComSetError(kCmdBadData);
        return {};
    }
    const int32_t len = (int32_t(hdr[3]) << 8) | hdr[4];
    ByteBuf body = ComReadN(len + 1, true);
    if (int32_t(body.size()) != len + 1) {
        NoteShort();
        return {};
    }
    if (!InstrChecksumOk(body)) {
        ComSetError(kCmdChecksum);
        return {};
    }
    ByteBuf block(hdr.begin() + 2, hdr.end());
    block.insert(block.end(), body.begin(), body.end() - (dropChecksum ? 1 : 0));
    return block;
}

ByteBuf InstrPacketsRead(int32_t maxBytes) {
    maxBytes = std::min(maxBytes, kInstrObjMax);
    ByteBuf result;
    int failures = 0;
    for (;;) {
        InstrCmd(failures == 0 ? "0" : "1", gComLongTimeout);
        ByteBuf block;
        if (ComGetError() == 0) {
            block = InstrPacketRead(false, true);
            if (ComGetError() == 0) {
                ByteBuf cr = ComReadN(1, false);
                if (cr.size() != 1)
                    NoteShort();
                else if (cr[0] != kInstrCR)
                    ComSetError(kCmdBadData);
            }
        }
        const CmdErrorCode err = ComGetError();
        if (err != 0) {
            // A line that is gone does not come back by asking again, and
            // a series the operator stopped is not asked for again.
            if (err == kCmdLineEvent || err == kCmdNotConnected || err == kCmdStopped) return {};
            ComDrainWait();
            ++failures;
            if (failures < kInstrPacketTries) {
                gComError = 0;
                continue;
            }
            InstrCmd("2", gComLongTimeout);
            gComError = kCmdBadData;
            return {};
        }
        // A series that never marks its last packet is bad data, not a
        // reason to grow without limit while an instrument keeps sending.
        if (result.size() + (block.size() - 3) > size_t(maxBytes)) {
            InstrCmd("2", gComLongTimeout);
            gComError = kCmdBadData;
            return {};
        }
        result.insert(result.end(), block.begin() + 3, block.end());
        if (block[0] >= 128) return result;
        failures = 0;
    }
}
