// The standards editor's choice lists hold the entries of their tables; a
// standard may carry a code the table lacks (an instrument sends bandwidths
// and detectors the editor does not offer). Such a code is shown as one
// extra entry after the listed ones, with its own text, so that a save
// writes back what was read.
#pragma once

#include <cstdint>
#include <string>

#include "files/edcols.h"

class QComboBox;

// Selects the code in the list: its entry when the table has it, else an
// extra entry of that text. An extra entry of an earlier standard goes.
void StdChoiceShow(QComboBox* list, const EdColumnTable& table, uint8_t code, const std::string& text);
// The code of the selected entry, the extra one included.
uint8_t StdChoiceCode(const QComboBox* list, const EdColumnTable& table);
