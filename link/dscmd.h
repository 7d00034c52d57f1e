// The instrument's dataset store: the catalogue ("LD"), download ("QD"),
// upload and header rewrite ("PD"), delete ("DD") and the accepted version
// ("DV"), and the dataset header text that starts every dataset on the wire
// and in dataset files. Strings in the header travel between single quotes
// without escaping: a name or text holding a quote, a comma or a control
// character is refused before it goes out, and quoted fields that come back
// are taken apart with bounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/bytebuf.h"
#include "link/comport.h"

struct DsHeaderRec {
    std::string Name;        // NAME.NNN; empty = the active settings
    int16_t Version = 0;     // dataset format version 1..13
    int16_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    bool Locked = false;
    bool Preset = false;
    bool Restricted = false;
    int16_t Type = 0;        // measurement mode as a byte value 0..255
    int16_t Subtype = 0;
    uint8_t TraceRecVer = 0; // record-version byte of the last trace block a file gave
    uint8_t MiscRecVer = 0;  // the same of the last further block
    std::string ModelCode;
    std::string SerialNo;
    std::string Firmware;
};

// The most datasets a catalogue may announce.
constexpr int32_t kInstrDsListMax = 4096;

// ---- header text ---------------------------------------------------------------------
std::string InstrDsFlagLetter(const DsHeaderRec& hdr);
void InstrDsFlagsFromLetter(const std::string& letter, DsHeaderRec& hdr);
std::string InstrDsHeaderText(const DsHeaderRec& hdr);
// The header's name and texts can travel between quotes.
bool InstrDsHeaderOk(const DsHeaderRec& hdr);
// A number field of the header: a signed decimal integer of 16 bits, nothing
// else (no blanks, no plus sign).
bool InstrDsNumber(const std::string& field, int16_t& value);

// ---- commands --------------------------------------------------------------------------
CmdErrorCode InstrDsList(ByteBuf& answer);
// False when the catalogue holds no dataset (no message) or cannot be parsed
// (message 13710).
bool InstrDsListParse(const ByteBuf& answer, std::vector<DsHeaderRec>& headers);
CmdErrorCode InstrDsGet(const std::string& name, DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace,
                        ByteBuf& refTrace, ByteBuf& misc);
// Everything the instrument sends after "QD" and its argument; error in
// gComError.
void InstrDsBodyRead(DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& refTrace, ByteBuf& misc);
bool InstrDsHeaderRead(DsHeaderRec& hdr);
CmdErrorCode InstrDsPut(const DsHeaderRec& hdr, const ByteBuf& nodes, const ByteBuf& actTrace,
                        const ByteBuf& refTrace, const ByteBuf& misc);
CmdErrorCode InstrDsPutHeader(const DsHeaderRec& hdr);
CmdErrorCode InstrDsDelete(const std::string& name);
CmdErrorCode InstrDsVersionGet(int16_t& version);
