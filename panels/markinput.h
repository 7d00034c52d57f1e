// The marker editor's rows: which markers of the active trace window are
// listed, their names, the numbers shown for them (a delta or distance
// marker relative to its reference) and typed numbers taken back as marker
// positions. The form (panels/fmmarkinput.*) shows gMi and forwards here.
#pragma once

#include <cstdint>
#include <string>

struct MarkInputState {
    int16_t Win = 0;
    double Saved[7] = {};     // the positions at opening, 1..6
    bool Shown[7] = {};
    int32_t LabelId[7] = {};  // text id of each shown row's name
    std::string Texts[7];     // the fields
    std::string Unit;         // the active sweep's x unit text
};
extern MarkInputState gMi;

// Opening on the active window: positions saved, rows chosen, fields filled.
void MiOpen();
// Which rows are shown and their names.
void MiRows();
void MiFill();
// A field left with that text: false when it is no number (message 14210
// shown, nothing applied).
bool MiLeave(int16_t row, const std::string& text);
// Restore: the positions the sweep brought; the fields filled again.
void MiRestore();
// Cancel: the positions of the opening put back.
void MiCancel();
