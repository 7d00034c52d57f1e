// Operator names: the five most recent operators, the first being the
// current one, which every new sweep record takes. Names are Windows-1252
// and compared exactly; the list never holds a name twice.
#pragma once

#include <string>

#include "frame/settings.h"

// The remembered names, most recent first; "" marks a free slot. The same
// list the settings file reads and writes in [MeasPerson].
extern std::string (&gMeasPersons)[kIniMeasPersons];

// The longest name the operator dialog takes.
constexpr int kMeasPersonMaxLen = 32;

// The current operator, or "- - -" (text 15983) when there is none.
std::string MeasPersonGet();
// Makes name the current operator; the others keep their order, a name
// already listed moves to the front, and a sixth name drops the oldest.
// An empty name changes nothing.
void MeasPersonAdd(const std::string& name);
void MeasPersonLoad(const std::string& file);
void MeasPersonSave(const std::string& file);
