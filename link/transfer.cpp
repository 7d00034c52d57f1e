/*
 * Runs the transfers "QS", "QP", "QW" and "QM" and hands back their raw bytes, next to the size
 * and time estimates for them. Each transfer opens a bracket, sends its command through InstrCmd,
 * reads the reply with the packet readers and checks that nothing follows the terminator. Steps
 * run only while ComGetError is 0, so after an error control falls through to ComEndCmd, which
 * must be reached once the bracket is open. The error is copied before the bracket closes, and
 * that copy decides the result.
 */
#include "link/transfer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frame/bracket.h"
#include "link/framing.h"
#include "link/identity.h"
#include "link/packets.h"

namespace {

// The command's end: nothing may follow the terminator just read.
void NothingMore() {
    if (ComDrain()) ComSetError(kCmdBadData);
}

// One byte that must be CR (a short read keeps the error that caused it).
void ExpectCR(bool countProgress) {
    ByteBuf b = ComReadN(1, countProgress);
    if (b.size() != 1) {
        ComSetError(kCmdBadData);
        return;
    }
    if (b[0] != kInstrCR) ComSetError(kCmdBadData);
}

// Yields 0 to 65535, never negative: bytes 4 and 180 give 1204. The caller makes sure that at + 1
// lies inside the buffer.
int32_t Be16(const ByteBuf& b, size_t at) {
    return int32_t((uint32_t(b[at]) << 8) | b[at + 1]);
}

}  // namespace

InstrTraceBlk gInstrTraceBlks[2];

void InstrTraceBlksFree() {
    for (InstrTraceBlk& b : gInstrTraceBlks) {
        if (b.Mem != 0) GenElemsFree(&b.Mem);
        // Clears Loaded too, so an emptied slot does not pass for a received trace.
        b = InstrTraceBlk{};
    }
}

int32_t InstrSetupSize() { return kInstrSetupSize; }

int32_t InstrScreenSizeEst() { return kInstrScreenSizeEst; }

int32_t InstrTraceSize(int16_t part, int16_t detector) {
    const int32_t samples = detector == kInstrDetAutoPeak ? 2408 : 1204;
    switch (part) {
        case 0: return 72;
        case 1: return samples;
        case 2: return samples + 72;
        default: return 0;
    }
}

int32_t InstrMeasSize(int16_t part) {
    switch (part) {
        case 0: return 118;
        case 1: return 8192;
        case 2: return 8310;
        default: return 0;
    }
}

int32_t InstrTransferSecs(const std::string& command, int16_t detector) {
    const bool trace = command == "QW";
    int32_t bytes;
    if (command == "QS")
        bytes = kInstrSetupSize;
    else if (trace)
        bytes = 0;
    else
        bytes = InstrTraceSize(2, detector);
    // Entry 0 is the line rate; 0 there stands for the highest rate.
    const int32_t rate = gBaudTable[0] > 0 ? gBaudTable[0] : gBaudTable[5];
    // With a rate of 9600, "QS" takes 1140 * 10 / 9600 + 3 = 4.19, returned as 4; "QW" comes to 0
    // and is raised to 1.
    double secs = double(bytes) * 10.0 / double(rate) + (trace ? 0.0 : 3.0);
    if (secs < 1) secs = 1;
    return int32_t(std::nearbyint(secs));
}

CmdErrorCode InstrSetupGet(ByteBuf& nodes) {
    if (!ComBeginCmd()) return gComError;
    InstrCmd("QS", gComLongTimeout);
    ByteBuf list;
    if (ComGetError() == 0) {
        // Covers the wait for the leading "#0"; InstrObjRead restarts the timer itself for each
        // node.
        ComTimerStart(gComLongTimeout);
        list = InstrObjRead(kInstrSettingsObjMax);
    }
    if (ComGetError() == 0) ExpectCR(true);
    if (ComGetError() == 0) NothingMore();
    const CmdErrorCode err = ComGetError();
    // Assigned only on success, so after an error the caller's nodes keep their former content,
    // unlike the buffers of InstrScreenGet.
    if (err == 0) nodes = std::move(list);
    ComEndCmd();
    return err;
}

int32_t InstrScreenGet(ByteBuf& settings, ByteBuf& image) {
    settings.clear();
    image.clear();
    if (!ComBeginCmd()) return 0;
    InstrCmd("QP", gComLongTimeout);
    int32_t announced = 0;
    if (ComGetError() == 0) {
        ComTimerStart(gComLongTimeout);
        settings = InstrObjRead(kInstrSettingsObjMax);
    }
    if (ComGetError() == 0) {
        // The byte behind the node list is kept at the end of settings without being checked,
        // which makes settings one byte longer than the list.
        ByteBuf b = ComReadN(1, false);
        if (b.size() == 1)
            settings.push_back(b[0]);
        else
            ComSetError(kCmdBadData);
    }
    if (ComGetError() == 0) {
        // The length in decimal up to ","; its leading digits count. A length
        // field that never ends, or a picture beyond any screen, is bad data.
        std::string digits;
        bool seenComma = false;
        // The comma must come within twelve bytes, so at most eleven characters can stand before
        // it.
        while (ComGetError() == 0 && digits.size() < 12) {
            ByteBuf b = ComReadN(1, false);
            if (b.size() != 1) {
                ComSetError(kCmdBadData);
                break;
            }
            if (b[0] == ',') {
                seenComma = true;
                break;
            }
            digits.push_back(char(b[0]));
        }
        if (ComGetError() == 0 && !seenComma) ComSetError(kCmdBadData);
        size_t n = 0;
        while (n < digits.size() && digits[n] >= '0' && digits[n] <= '9') ++n;
        // Nine digits at most keep atoi within 32 bits. "15234 ," gives 15234, as characters after
        // the leading digits are ignored.
        if (n > 0 && n <= 9) announced = std::atoi(digits.substr(0, n).c_str());
        if (ComGetError() == 0 && (n == 0 || n > 9 || announced > kInstrScreenMax)) ComSetError(kCmdBadData);
    }
    if (ComGetError() == 0) {
        // Replaces the estimate by the real size: 1200 bytes of settings and a picture of 15000
        // add 4200 to the 12000 assumed.
        ProgrAdjEstim(int32_t(settings.size()) + announced - kInstrScreenSizeEst);
        // The picture is as long as announced: a series going on beyond it
        // is bad data at once.
        image = InstrPacketsRead(announced);
        // Catches a series that ended too early; one that runs too long was already aborted in
        // InstrPacketsRead.
        if (ComGetError() == 0 && int32_t(image.size()) != announced) ComSetError(kCmdBadData);
    }
    if (ComGetError() == 0) NothingMore();
    const CmdErrorCode err = ComGetError();
    ComEndCmd();
    if (err != 0) {
        settings.clear();
        image.clear();
        return 0;
    }
    // An announced length of 0 is accepted, so a caller tells an empty picture from a failure by
    // gComError.
    return announced;
}

bool InstrTraceHdrFill(const ByteBuf& lenAndData, InstrTraceHdrRec& hdr) {
    hdr = InstrTraceHdrRec{};
    if (lenAndData.size() < 2) return false;
    const int32_t len = Be16(lenAndData, 0);
    // The buffer may be longer than the length field says, but not shorter; the offsets below are
    // checked against len.
    if (int32_t(lenAndData.size()) - 2 < len || len < 1) return false;
    // d(i): the i-th data byte.
    auto d = [&](int32_t i) { return lenAndData[size_t(i) + 2]; };
    auto d16 = [&](int32_t i) { return int16_t(Be16(lenAndData, size_t(i) + 2)); };
    // Without the capability flag the first data byte is ordinary data and must not be read as a
    // kind.
    const uint8_t kind = gInstrHasTraceKind ? d(0) : 0;
    if (kind == 1 || kind > 8) return false;
    const bool plain = kind == 0;
    const int32_t offCount1 = plain ? 38 : 44, offCount2 = plain ? 45 : 51, offDet = plain ? 28 : 29;
    // Count2 is the field furthest in, so this one check covers the fixed fields: 47 bytes for
    // kind 0, 53 for the others.
    if (len < offCount2 + 2) return false;
    hdr.Kind = kind;
    hdr.Count1 = d16(offCount1);
    hdr.Count2 = d16(offCount2);
    hdr.Detector = d(offDet);
    if (kind >= 5) {
        static const int32_t kTail[4] = {-4, -13, -14, -23};
        // The tail is found from the end of the data: kind 6 with len 1300 gives 1287, so Tail2 is
        // at 1287 and Tail1 at 1289.
        const int32_t at = len + kTail[kind - 5];
        if (at < 0) return false;
        hdr.Tail1 = d16(at + 2);
        hdr.Tail2 = d16(at);
    }
    return true;
}

GenElems InstrTraceGet(bool reference, GenElems& handle, InstrTraceHdrRec& hdr) {
    hdr = InstrTraceHdrRec{};
    if (!ComBeginCmd()) return 0;
    // Two command lines, each with its own acknowledge; the trace name goes out only once "QW" was
    // accepted.
    InstrCmd("QW", gComShortTimeout);
    // The trace is named like every name argument: in single quotes.
    if (ComGetError() == 0) InstrCmd(reference ? "'r'" : "'a'", gComLongTimeout);
    ByteBuf block;
    if (ComGetError() == 0) block = InstrPacketRead(true, true);
    if (ComGetError() == 0) ExpectCR(false);
    if (ComGetError() == 0) NothingMore();
    if (ComGetError() == 0) {
        // Drops the flag byte so that the length field leads. Index 2 below is therefore the first
        // data byte, the kind.
        const ByteBuf lenAndData(block.begin() + 1, block.end());
        // A newer record is told apart from a broken one, so that the user
        // learns the program is too old rather than the line bad.
        if (gInstrHasTraceKind && lenAndData.size() > 2 && lenAndData[2] > 8)
            ComSetError(kCmdTooNew);
        else if (!InstrTraceHdrFill(lenAndData, hdr))
            ComSetError(kCmdBadData);
        else if (!InstrBufToGlobal(handle, lenAndData))
            ComSetError(kCmdBadData);
    }
    const CmdErrorCode err = ComGetError();
    ComEndCmd();
    if (err != 0) {
        hdr = InstrTraceHdrRec{};
        // A result of 0 does not mean handle is 0: the caller's block may still exist and remains
        // the caller's to free.
        return 0;
    }
    return handle;
}

CmdErrorCode InstrMeasGet(ByteBuf& result) {
    result.clear();
    if (!ComBeginCmd()) return gComError;
    InstrCmd("QM", gComShortTimeout);
    ByteBuf joined;
    uint8_t ended = 0;
    while (ComGetError() == 0) {
        ComTimerStart(gComLongTimeout);
        ByteBuf block = InstrPacketRead(false, true);
        if (ComGetError() != 0) break;
        // Checked before appending, so joined grows past the limit by no more than a separator.
        if (int32_t(joined.size() + block.size()) > kInstrResultsMax) {
            ComSetError(kCmdBadData);
            break;
        }
        joined.insert(joined.end(), block.begin(), block.end());
        ByteBuf b = ComReadN(1, true);
        if (b.size() != 1) {
            ComSetError(kCmdBadData);
            break;
        }
        ended = b[0];
        if (ended != ',') break;
        // Block data may itself contain this byte value, so a reader has to step by the length
        // fields rather than search for commas.
        joined.push_back(',');
    }
    if (ComGetError() == 0 && ended != kInstrCR) ComSetError(kCmdBadData);
    if (ComGetError() == 0) NothingMore();
    const CmdErrorCode err = ComGetError();
    if (err == 0) result = std::move(joined);
    ComEndCmd();
    return err;
}

bool InstrBufToGlobal(GenElems& handle, const ByteBuf& bytes) {
    const int32_t n = int32_t(bytes.size());
    // Only a block that is too small is given up; the test below relies on the freed handle being
    // 0. A reused block can be larger than the bytes, so its size does not tell the data's length.
    if (handle != 0 && GenElemsSize(&handle) < n) GenElemsFree(&handle);
    if (handle == 0) {
        if (n == 0) return false;
        if (GenElemsAlloc(&handle, n, 1, 0) != 0) {
            handle = 0;
            return false;
        }
    }
    // Nothing to copy: an existing block is left as it is.
    if (n == 0) return true;
    return GenVbStrToGlobal(handle, 0, bytes.data(), n) == 0;
}

std::string InstrFmtExp(double value) {
    if (!std::isfinite(value)) return "";
    // Handled apart because log10 of 0 is not finite.
    if (value == 0) return "00000E0";
    const double mag = std::fabs(value);
    // Picks the exponent that leaves five digits before the point: 1234.5 gives e = -1 and m =
    // 12345, written "12345E-1".
    int e = int(std::floor(std::log10(mag))) - 4;
    double m = std::nearbyint(mag / std::pow(10.0, e));
    // Rounding can add a sixth digit: 99999.7 becomes 100000, then 10000 with the exponent raised,
    // "10000E1".
    if (m >= 100000) {
        m = std::nearbyint(m / 10);
        ++e;
    } else if (m < 10000) {
        // Just below a power of ten log10 may round up and leave four digits; the mantissa is then
        // taken again from the value.
        --e;
        m = std::nearbyint(mag / std::pow(10.0, e));
    }
    char text[40];
    std::snprintf(text, sizeof text, "%s%05.0fE%d", value < 0 ? "-" : "", m, e);
    return text;
}
