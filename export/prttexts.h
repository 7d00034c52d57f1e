// The texts a page picture carries besides the window's graph, read from the
// window's form: the description lines as the box shows them, and for a
// screen window the status heading and rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Windows-1252 throughout; empty for a window without form.
std::vector<std::string> PrtDescrLines(int16_t win);
// The three heading captions of a screen window's status table.
std::vector<std::string> PrtStatusHeads(int16_t win);
// Its status text split at the line ends; fields stay TAB-separated.
std::vector<std::string> PrtStatusRows(int16_t win);
