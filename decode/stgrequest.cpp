#include "decode/stgrequest.h"

#include "frame/bracket.h"
#include "link/connect.h"
#include "link/transfer.h"

namespace {

constexpr int32_t kIdTransferring = 10112;  // "Transferring setup from @2."

}  // namespace

int16_t StgRequestSettings(ByteBuf& nodes) {
    nodes.clear();
    // The announcement only keeps the instrument remote long enough; the
    // request itself reports whether the line works.
    InstrRemote(InstrTransferSecs("QS", 0));
    StatBusyLng(kIdTransferring);
    const CmdErrorCode result = InstrSetupGet(nodes);
    if (result != 0) nodes.clear();
    StatBusyEnd();
    return result;
}
