// The setting lines of a standard's text file, shared by its reader and
// writer: which types carry each line, its key and the field it holds.
#pragma once

#include <cstdint>
#include <vector>

#include "files/mdlfile.h"

enum class MdlStdVal : uint8_t { MeasType, Switch, Rbw, Vbw, Number, Detector, Unit, FreqMode, RefMode };

struct MdlStdLine {
    int32_t keyId;
    MdlStdVal val;
    uint8_t types;                        // mask of MdlStdTypeBit
    uint8_t InstrFileRec::*byteField;     // all but numbers
    double InstrFileRec::*numField;       // numbers
};

// The mask bit of a measurement type; 0 for a type without setting lines.
uint8_t MdlStdTypeBit(uint8_t measType);
// All setting lines in file order.
const std::vector<MdlStdLine>& MdlStdLines();
// The values a read gives the fields that the type's file does not carry.
void MdlStdDefaults(InstrFileRec& rec);
