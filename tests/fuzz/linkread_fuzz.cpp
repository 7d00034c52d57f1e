// The instrument's side of the serial line is outside input: acknowledges,
// answer lines, data objects, blocks and packet series from a scripted
// instrument must end every command with the bracket closed, hand on only
// whole records with good checksums, stay within the caps, and keep the
// packet handshake: after "QP" only "0" (next), "1" (repeat, at most four
// in a row) and a final "2" (abort) go out.
// Input: a selector byte (the command, modulo 6: an "ID" answer line, the
// "QS" settings object, the "QW" trace block, the "QM" result blocks, the
// "QP" screen with its packet series, an upload line), then the script of
// answers (fuzz_instr.h). Seeds: tests/fuzz/corpus/linkread.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_instr.h"
#include "link/dataobj.h"
#include "link/framing.h"
#include "link/identity.h"
#include "link/packets.h"
#include "link/transfer.h"

namespace {

// Every record of a node list whole, with its checksum, the last one marked.
bool WholeList(const ByteBuf& list) {
    std::vector<InstrNode> nodes;
    return InstrNodeSplit(list, nodes) && !nodes.empty() && nodes.back().last;
}

// The handshake lines after the command: "0" first, "1" only after a
// failure and never five in a row, "2" only as the last line.
void CheckHandshake(const std::vector<std::string>& lines, bool ok) {
    size_t repeats = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l == "0") {
            repeats = 0;
        } else if (l == "1") {
            if (i == 1 || ++repeats > size_t(kInstrPacketTries - 1)) std::abort();
        } else if (l == "2") {
            if (i + 1 != lines.size() || ok) std::abort();
        } else {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInstrSetup("fuzz_linkread");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t sel = data[0];
    const uint8_t* at = data + 1;
    size_t left = size - 1;
    std::vector<std::string> script = FuzzInstrScript(at, left);
    const size_t answers = script.size();
    FuzzInstrBegin(std::move(script), true);
    switch (sel % 6) {
    case 0: {
        ByteBuf answer;
        if (ComBeginCmd()) {
            answer = InstrQuery("ID", true, gComShortTimeout);
            ComEndCmd();
        }
        if (gComError == 0 && (answer.empty() || answer.back() != kInstrCR || answer.size() > size_t(kInstrLineMax)))
            std::abort();
        if (gComError != 0 && !answer.empty()) std::abort();
        break;
    }
    case 1: {
        ByteBuf nodes;
        if (InstrSetupGet(nodes) == 0 && (!WholeList(nodes) || nodes.size() > size_t(kInstrObjMax))) std::abort();
        break;
    }
    case 2: {
        GenElems handle = 0;
        InstrTraceHdrRec hdr;
        const GenElems got = InstrTraceGet((sel & 8) != 0, handle, hdr);
        if (got != 0 && (got != handle || GenElemsSize(&handle) < 2)) std::abort();
        if (handle) GenElemsFree(&handle);
        break;
    }
    case 3: {
        ByteBuf result;
        if (InstrMeasGet(result) == 0 && result.size() > size_t(kInstrObjMax) + 1) std::abort();
        break;
    }
    case 4: {
        ByteBuf settings, image;
        const int32_t n = InstrScreenGet(settings, image);
        if (n < 0 || n > kInstrScreenMax || int32_t(image.size()) != n) std::abort();
        if (n == 0 && !image.empty()) std::abort();
        CheckHandshake(FuzzInstrLines(), n > 0);
        break;
    }
    default: {
        const ByteBuf upload = {'\'', 'A', '.', '0', '0', '1', '\'', ',', '#', '0', 0x8A, 0, 1, 7, 7};
        if (ComBeginCmd()) {
            gComError = InstrSendData(upload, gComMediumTimeout);
            ComEndCmd();
        }
        break;
    }
    }
    if (gComBusy) std::abort();
    // Every line but the packet handshake's repeats answers a line of the
    // script; once the script is spent each failure costs one more line.
    if (FuzzInstrLines().size() > answers + size_t(kInstrPacketTries) + 3) std::abort();
    FuzzInstrEnd();
    return 0;
}
