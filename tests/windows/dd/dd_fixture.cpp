#include "dd_fixture.h"

#include "export/zqsstream.h"
#include "windows/ddformats.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

bool ZqsGetTrace(int16_t file, int16_t, int16_t wv, bool& active, int16_t version) {
    if (file > 0 || version != kDdVersion || gDdPayloadPos + 3 > int32_t(gDdPayload.size())) return false;
    if (gDdPayload[gDdPayloadPos] != 1) return false;
    const int16_t src = int16_t((gDdPayload[gDdPayloadPos + 1] << 8) | gDdPayload[gDdPayloadPos + 2]);
    gDdPayloadPos += 3;
    const int16_t si = WvGetCvIdx(src), di = WvRecIdx(wv);
    if (si < 0 || di < 0) return false;
    WvAssignKeepLinks(gWvSweepRecs[src], gWvSweepRecs[wv]);
    gWvSweepRecs[wv].RecFirst = gWvSweepRecs[wv].RecCur = di;
    gWvSweepRecs[wv].RecCount = 1;
    active = true;
    return WvRegCvCopy(gWvCurveRecs[si], gWvSettingsRecs[si], gWvCurveRecs[di], gWvSettingsRecs[di]) == 0;
}

bool ZqsGetSamples(int16_t, int16_t, int16_t) { return true; }

ByteBuf DdTestPayload(int16_t wv, uint8_t ok) {
    DdSetData(wv);
    ByteBuf p = gDdPayload;
    p.insert(p.end(), {ok, uint8_t(wv >> 8), uint8_t(wv & 0xFF)});
    return p;
}
