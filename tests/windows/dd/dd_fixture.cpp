/*
 * Runs DdSetData and copies gDdPayload, leaving off the last 40 bytes on request.
 */
#include "dd_fixture.h"

#include "windows/ddformats.h"

ByteBuf DdTestPayload(int16_t wv, uint8_t ok) {
    DdSetData(wv);
    ByteBuf p = gDdPayload;
    if (!ok && p.size() > kDdHeaderBytes + 40) p.resize(p.size() - 40);
    return p;
}
