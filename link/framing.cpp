#include "link/framing.h"

#include <algorithm>

#include "frame/bracket.h"
#include "link/connect.h"

namespace {

// Progress counting off while an acknowledge is read; the bar stays drawn.
struct ProgressPause {
    int16_t saved;
    ProgressPause() : saved(ProgrGetActive()) {
        if (saved == 1) ProgrSetActive(2);
    }
    ~ProgressPause() {
        if (saved == 1) ProgrSetActive(saved);
    }
};

// Hands line to the driver in pieces of at most kInstrSendPiece bytes, each
// once the previous one has left; the time-out measures how long the driver
// takes nothing.
void SendPieces(const ByteBuf& line, int32_t timeoutMs) {
    const int32_t n = int32_t(line.size());
    int32_t last = 0;
    int32_t start = 0;
    ComTimerStart(timeoutMs);
    while (ComGetError() == 0) {
        const int32_t pending = ComOutCount();
        if (last - pending > 0) {
            ComTimerStart(timeoutMs);
            if (n > 30) ProgrStep(last - pending);
            last = pending;
        } else if (pending > 0) {
            ComWaitIo(true);
        } else {
            ComYield();
        }
        if (pending > 0) continue;
        const int32_t rest = n - start;
        if (rest == 0) break;
        const int32_t piece = std::min(rest, kInstrSendPiece);
        last = piece;
        // Only the first piece may clear the way: the system still sends
        // the end of the previous one when the driver has handed it on.
        const ByteBuf part(line.begin() + start, line.begin() + start + piece);
        if (start == 0)
            ComWrite(part);
        else
            ComWriteMore(part);
        start += piece;
    }
}

CmdErrorCode SendAndAck(const ByteBuf& line, bool readAnswer, ByteBuf* answer, int32_t timeoutMs) {
    if (answer) answer->clear();
    if (!gInstrConnected) return kCmdNotConnected;
    const CmdErrorCode saved = ComGetError();
    gComError = 0;
    ComFlushIn();
    SendPieces(line, timeoutMs);
    if (ComGetError() == 0) InstrReadAck();
    if (readAnswer && answer) {
        if (ComGetError() == 0) *answer = InstrReadTo(kInstrCR);
    }
    ComTimerStop();
    const CmdErrorCode result = ComGetError();
    gComError = saved;
    return result;
}

}  // namespace

CmdErrorCode InstrSendLine(const std::string& text, bool readAnswer, ByteBuf& answer, int32_t timeoutMs) {
    ByteBuf line(text.begin(), text.end());
    line.push_back(kInstrCR);
    return SendAndAck(line, readAnswer, &answer, timeoutMs);
}

void InstrCmd(const std::string& text, int32_t timeoutMs) {
    ByteBuf none;
    gComError = InstrSendLine(text, false, none, timeoutMs);
}

ByteBuf InstrQuery(const std::string& text, bool readAnswer, int32_t timeoutMs) {
    ByteBuf answer;
    gComError = InstrSendLine(text, readAnswer, answer, timeoutMs);
    if (!readAnswer || gComError != 0) return {};
    return answer;
}

CmdErrorCode InstrSendData(const ByteBuf& data, int32_t timeoutMs) {
    ByteBuf line = data;
    line.push_back(kInstrCR);
    return SendAndAck(line, false, nullptr, timeoutMs);
}

CmdErrorCode InstrAckJudge(const ByteBuf& line) {
    if (line.size() != 2 || line[1] != kInstrCR) return kCmdBadAck;
    if (line[0] >= '0' && line[0] <= '6') return CmdErrorCode(line[0] - '0');
    return kCmdBadAck;
}

void InstrReadAck() {
    ByteBuf line;
    {
        ProgressPause pause;
        line = InstrReadTo(kInstrCR);
    }
    const CmdErrorCode err = ComGetError();
    if (err != 0) {
        if (err != kCmdTimeout && err != kCmdLineEvent && err != kCmdStopped) gComError = kCmdBadAck;
        return;
    }
    gComError = InstrAckJudge(line);
}

ByteBuf InstrReadTo(uint8_t terminator) {
    ByteBuf line;
    for (;;) {
        if (ComGetError() != 0) return {};
        // Bytes already held are taken at once; only when none is there does
        // the read wait (restarting the inactivity time-out).
        ByteBuf b = ComInCount() > 0 ? ComRead(1) : ComReadN(1, false);
        if (b.empty()) {
            if (ComGetError() != 0) return {};
            continue;
        }
        ProgrStep(1);
        line.push_back(b[0]);
        if (b[0] == terminator) return line;
        if (int32_t(line.size()) >= kInstrLineMax) {
            ComSetError(kCmdBadData);
            return {};
        }
    }
}

bool InstrFileTextOk(const std::string& text) {
    for (unsigned char c : text)
        if (c == '\'' || c == ',' || c == '"' || c < 32 || c == 127) return false;
    return true;
}
