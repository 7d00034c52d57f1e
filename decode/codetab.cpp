/*
 * Searches a code table linearly in either direction; the first match wins, so duplicate codes or
 * texts resolve by table order.
 */
#include "decode/codetab.h"

#include "frame/captions.h"

std::string StgTabText(const StgCodeId* tab, size_t count, int32_t code) {
    for (size_t i = 0; i < count; ++i)
        if (tab[i].code == code) return LangStr(tab[i].id);
    return "";
}

int16_t StgTabFromText(const StgCodeId* tab, size_t count, const std::string& text, int16_t notFound) {
    for (size_t i = 0; i < count; ++i)
        if (LangStr(tab[i].id) == text) return tab[i].code;
    return notFound;
}
