// The rules of the cable model and limit line editor that need no form:
// the grid's groups, the velocity presets and conversions, the cell rule.
#pragma once

#include <string>
#include <vector>

#include "files/edcols.h"

// Groups and rows per group of a grid of rowLimit rows (2 up to 40 rows,
// else 3; rows per group the nearest whole number to (rowLimit + 1) / groups,
// a half to the even one).
void EditorGridShape(int rowLimit, int& groups, int& rowsPerGroup);

// A velocity preset text: the mantissa in the general number format, the
// exponent part, blanks up to a column, one blank and the label.
std::string EdFormatExp(const std::string& number, const std::string& label);
// The four presets for the velocity kind (absolute m/s, or percent).
std::vector<std::string> EditorVelocityPresets(bool absolute);

// Velocity box left: "" stays; a text cut before its first "("; 14210 (and
// false) when it is no number; else clamped to the kind and rewritten.
bool EditorVelocityLeave(std::string& text, bool absolute);
// The kind switched (absolute now when absolute): a fitting value stays and
// refill is false; a value of the other kind is converted (refill true).
// False after 14210 (text then emptied, refill true).
bool EditorVelocitySwitch(std::string& text, bool absolute, bool& refill);

// A cell left: "" stays; 14210 and false when no number; else the value
// clamped into the column entry at position and rewritten.
bool EditorCellLeave(std::string& text, const EdColumnTable& table, int position);
