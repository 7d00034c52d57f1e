#include "decode/metrequest.h"

#include "app/bracket.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/framing.h"
#include "link/packets.h"

namespace {

constexpr int32_t kIdTransferring = 10114;  // "Transferring sweep from @2."
constexpr int32_t kQmSeconds = 1;           // transfer-time estimate of "QM"

// The answer of "QM": blocks joined by "," and ended by a CR after which
// nothing may follow.
ByteBuf MeasRead() {
    ByteBuf block;
    InstrCmd("QM", gComShortTimeout);
    while (ComGetError() == 0) {
        const ByteBuf rec = InstrPacketRead(false, true);
        if (ComGetError() != 0) break;
        block.insert(block.end(), rec.begin(), rec.end());
        const ByteBuf next = ComReadN(1, false);
        if (ComGetError() != 0) break;
        if (next.size() != 1) {
            ComSetError(kCmdBadData);
            break;
        }
        if (next[0] == ',') {
            block.push_back(',');
            // An instrument that never ends its block is bad data, not a
            // reason to run out of memory.
            if (static_cast<int32_t>(block.size()) > kInstrObjMax) ComSetError(kCmdBadData);
            continue;
        }
        if (next[0] != kInstrCR || ComInCount() > 0) ComSetError(kCmdBadData);
        break;
    }
    if (ComGetError() != 0) block.clear();
    return block;
}

}  // namespace

int16_t MetRequestSweep(ByteBuf& block) {
    block.clear();
    CmdErrorCode err = InstrRemote(kQmSeconds);
    if (err != 0) return err;
    StatBusyLng(kIdTransferring);
    if (ComBeginCmd()) {
        block = MeasRead();
        ComEndCmd();
        err = ComGetError();
    } else {
        err = gComError;
    }
    if (err != 0) block.clear();
    StatBusyEnd();
    return err;
}
