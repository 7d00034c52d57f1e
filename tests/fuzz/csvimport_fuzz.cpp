// Sweep texts come from spreadsheets, editors and scripts: any bytes must go
// through the separator, the trace split, the header scan and the rows
// without a crash, with every sample column of 301 values and the
// constellation block of 8192 bytes, and without allocating beyond what the
// text itself holds.
// Input: the file's bytes. Seeds: tests/fuzz/corpus/csvimport.
#include <stdlib.h>

#include <QDialog>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export/csvimport.h"
#include "export/csvimprows.h"
#include "export/csvimpval.h"
#include "export/csvparse.h"
#include "orvgen.h"
#include "platform/dialogseam.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"
#include "fuzz_app.h"

namespace {

// The run's folder; messages are shown and closed at once.
std::string gDir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gDir = FuzzAppWithFolder("fuzz_csvimport");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = gDir + "/in.txt";
    if (!FuzzWriteFile(path, data, size)) std::abort();
    char sep = 0;
    if (!CsvImportSep(path, sep)) std::abort();
    std::vector<CsvTraceCols> traces;
    if (!CsvSplitTraces(CsvReadLines(std::string(reinterpret_cast<const char*>(data), size)), sep, traces))
        return 0;
    if (traces.empty() || traces.size() > 4) std::abort();
    for (size_t i = 0; i < traces.size(); ++i) {
        const int16_t wv = int16_t(i + 1);
        const int16_t idx = WvRegRecsInit(wv);
        WvSettingsRec& S = gWvSettingsRecs[idx];
        WvCurveRec& C = gWvCurveRecs[idx];
        WvResultRec& R = gWvResultRecs[idx];
        try {
            if (!CsvImportHeader(traces[i], S, C, R, gWvSweepRecs[wv], 0)) break;
            if (uint8_t(S.MeasMode) == 255) {
                if (CsvReadConstellation(traces[i], R) && R.DtvBlock == 0) std::abort();
            } else if (CsvReadSamples(traces[i], S, C, R)) {
                if (C.Slots[0][0].Count != 301 || C.Points != 301) std::abort();
            }
        } catch (const CsvImportError&) {
            break;
        }
    }
    for (int16_t wv = 1; wv <= 4; ++wv) WvRegRecsInit(wv);
    return 0;
}
