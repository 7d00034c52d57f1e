// Names of the instrument files on the PC and the instrument: the rule a
// name follows, the measurement suffix of a standard's name (" (CP)"), and
// the instrument's catalogue of one kind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "files/mdlfile.h"

// 1 to 15 characters of A-Z a-z 0-9 and " -+_=&~()[]"; for a standard the
// name without its suffix.
bool FCtlNameValid(const std::string& name, int16_t kind);
// Kind 4: the name without a trailing suffix (exact case) and the suffix's
// measurement code; no suffix or another kind: the name and code 0.
std::string FCtlStdSplitName(const std::string& name, int16_t kind, int16_t& code);
// Kind 4 and a code with a suffix: the name followed by it; else the name.
std::string FCtlStdJoinName(const std::string& name, int16_t kind, int16_t code);

// The text with its ASCII letters in lower case (names compare so).
std::string FCtlLower(std::string text);

// The list texts of a record's date ("dd/mm/yy") and time ("hh:mm:ss").
std::string FCtlDateText(const InstrFileRec& rec);
std::string FCtlTimeText(const InstrFileRec& rec);
std::string FCtlDateText(int year, int month, int day);
std::string FCtlTimeText(int hour, int minute, int second);

// How a catalogue read went.
enum FCtlCatalogResult { FCtlCatalogEmpty, FCtlCatalogOk, FCtlCatalogBad };
// Reads the catalogue text of a kind (count, then 8 fields a file, 9 for a
// standard) and hands each entry to add with its list text and a record of
// its name, date, time and measurement type, in the order sent. Empty: the
// text is empty or begins with "0", or the kind is not 0 to 4. Bad: a
// number that does not convert, fewer fields than announced or a name field
// of fewer than two characters; the entries before it were handed on.
FCtlCatalogResult FCtlCatalogRead(const std::string& text, int16_t kind,
                                  const std::function<void(const std::string&, const InstrFileRec&)>& add);
