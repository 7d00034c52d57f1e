// Code tables shared by every formatter and parser of enumerated settings:
// each code is bound to a language id, and its text is fetched from the loaded
// language library at every call, so a change of library shows at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct StgCodeId {
    int16_t code;
    int32_t id;
};

// Text of code in the table, "" when the table does not list it.
std::string StgTabText(const StgCodeId* tab, size_t count, int32_t code);
// Code of the first entry whose text equals text exactly (case-sensitive, no
// trimming; an id without text matches ""), notFound when none does.
int16_t StgTabFromText(const StgCodeId* tab, size_t count, const std::string& text, int16_t notFound = -1);

template <size_t N>
std::string StgTabText(const StgCodeId (&tab)[N], int32_t code) {
    return StgTabText(tab, N, code);
}
template <size_t N>
int16_t StgTabFromText(const StgCodeId (&tab)[N], const std::string& text, int16_t notFound = -1) {
    return StgTabFromText(tab, N, text, notFound);
}
