/*
 * Switches to remote, then reads the answer under a busy message; a failed switch returns before
 * the message is shown.
 */
#include "decode/metrequest.h"

#include "frame/bracket.h"
#include "link/connect.h"
#include "link/transfer.h"

namespace {

constexpr int32_t kIdTransferring = 10114;  // "Transferring sweep from @2."

}  // namespace

int16_t MetRequestSweep(ByteBuf& block) {
    block.clear();
    const CmdErrorCode err = InstrRemote(InstrTransferSecs("QM", 0));
    if (err != 0) return err;
    StatBusyLng(kIdTransferring);
    const CmdErrorCode result = InstrMeasGet(block);
    // Drops a partly received answer, so that an error always means an empty block.
    if (result != 0) block.clear();
    StatBusyEnd();
    return result;
}
