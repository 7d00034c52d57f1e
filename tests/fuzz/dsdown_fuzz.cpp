// The instrument's dataset store is outside input: the catalogue ("LD")
// must parse into at most the announced datasets, each header with texts
// that came from the catalogue; a download ("QD") from a scripted instrument
// must end with the bracket closed and, when it succeeds, hand on a node
// list of whole records and blocks that the dataset file form keeps as they
// are.
// Input: a selector byte (bit 0: download, else the catalogue; bit 1: the
// active settings, else the dataset "A.001"), then the script of answers
// (fuzz_instr.h). Seeds: tests/fuzz/corpus/dsdown.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "datasets/dsparse.h"
#include "datasets/dsserial.h"
#include "fuzz_instr.h"
#include "link/dataobj.h"
#include "link/dscmd.h"
#include "link/packets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInstrSetup("fuzz_dsdown");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t sel = data[0];
    const uint8_t* at = data + 1;
    size_t left = size - 1;
    FuzzInstrBegin(FuzzInstrScript(at, left), true);
    if (!(sel & 1)) {
        ByteBuf answer;
        const CmdErrorCode err = InstrDsList(answer);
        if (err != 0 && !answer.empty()) std::abort();
        std::vector<DsHeaderRec> headers;
        if (InstrDsListParse(answer, headers)) {
            if (headers.empty() || headers.size() > size_t(kInstrDsListMax)) std::abort();
            for (const DsHeaderRec& h : headers)
                if (h.Name.size() + h.ModelCode.size() + h.SerialNo.size() + h.Firmware.size() > answer.size())
                    std::abort();
        } else if (!headers.empty()) {
            std::abort();
        }
    } else {
        DsHeaderRec hdr;
        ByteBuf nodes, act, ref, misc;
        const std::string name = (sel & 2) ? "" : "A.001";
        if (InstrDsGet(name, hdr, nodes, act, ref, misc) == 0) {
            std::vector<InstrNode> list;
            if (!InstrNodeSplit(nodes, list)) std::abort();
            if (nodes.size() + act.size() + ref.size() + misc.size() > size) std::abort();
            if (act.size() > size_t(kInstrObjMax) || misc.size() > size_t(kInstrObjMax)) std::abort();
            // Stored as a file and read back, the download is what it was (a
            // file of type 254 keeps a trace block only with subtype 201).
            DsHeaderRec again;
            ByteBuf n2, a2, r2, m2;
            if (hdr.Type != 254 && DsRecordsWhole(nodes, act, ref, misc) &&
                DsParse(DsSerialise(hdr, nodes, act, ref, misc), again, n2, a2, r2, m2) &&
                (n2 != nodes || a2 != act || r2 != ref || m2 != misc || again.Version != hdr.Version))
                std::abort();
        }
    }
    if (gComBusy) std::abort();
    FuzzInstrEnd();
    return 0;
}
