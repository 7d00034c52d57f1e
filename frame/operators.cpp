/*
 * Works directly on the settings' own name array through a reference, so a changed list needs no
 * copying back before MeasPersonSave.
 */
#include "frame/operators.h"

#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/dialogs.h"

std::string (&gMeasPersons)[kIniMeasPersons] = gIniMeasPerson;

namespace {
constexpr int32_t kIdNoOperator = 15983;  // "- - -"
}  // namespace

std::string MeasPersonGet() { return gMeasPersons[0].empty() ? LangStr(kIdNoOperator) : gMeasPersons[0]; }

void MeasPersonAdd(const std::string& name) {
    if (name.empty()) return;
    // The loop below overwrites slots it still has to read, hence the copy: from A, B, C, adding C
    // gives C, A, B.
    std::string old[kIniMeasPersons];
    for (int i = 0; i < kIniMeasPersons; ++i) old[i] = gMeasPersons[i];
    gMeasPersons[0] = name;
    int next = 1;
    for (int i = 0; i < kIniMeasPersons && next < kIniMeasPersons; ++i)
        if (old[i] != name) gMeasPersons[next++] = old[i];
    for (; next < kIniMeasPersons; ++next) gMeasPersons[next].clear();
}

void MeasPersonLoad(const std::string& file) { IniGetMeasPersons(file); }

void MeasPersonSave(const std::string& file) { IniPutMeasPersons(file); }
