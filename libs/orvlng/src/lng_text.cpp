#include "lng_text.h"

#include "lng_table.h"

bool LngLoadText(int32_t id, std::string& text) {
    size_t length = 0;
    const char* s = LngTableFind(id, &length);
    if (s == nullptr) {
        text.clear();
        return false;
    }
    text.assign(s, length < kLngTextMax ? length : kLngTextMax);
    return true;
}

void LngJoinContinuations(int32_t id, std::string& text) {
    if (text.size() < 2) return;
    std::string next;
    while (!text.empty() && text.back() == '_') {
        // Ids only grow, so the join ends at the table's last id at the latest;
        // the id + 1 guard keeps that true at the top of the id range.
        if (id == INT32_MAX || !LngLoadText(id + 1, next)) return;
        ++id;
        text.pop_back();
        if (next.size() > 1) {
            text.append(next, 0, kLngTextMax - text.size());
            if (text.size() >= kLngTextMax) return;
        }
    }
}

bool LngFetchText(int32_t id, std::string& text) {
    if (!LngLoadText(id, text)) return false;
    LngJoinContinuations(id, text);
    return true;
}
