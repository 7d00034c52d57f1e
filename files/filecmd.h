// The instrument's five auxiliary file kinds on the wire: cable models,
// limit lines, transducers, channel tables and standards. Each travels as
// one line of comma-separated fields (strings in single quotes, without
// escaping, so names and texts holding a quote, a comma or a line end are
// refused before they go out); the commands list, delete, download and
// upload them.
#pragma once

#include <cstdint>
#include <string>

#include "files/fctlnames.h"
#include "files/mdlfile.h"
#include "frame/bytebuf.h"
#include "link/comport.h"
#include "link/framing.h"

constexpr int kInstrTransducerPoints = 60;  // what the instrument holds

// ---- commands -----------------------------------------------------------------------
// Command suffix of a kind ("K", "L", "T", "BD", "U"); "" for another kind.
std::string InstrFileSuffix(int16_t kind);
// "L" + suffix: the listing answer line with its CR (empty on error).
CmdErrorCode InstrFileList(ByteBuf& answer, int16_t kind);
// "D" + suffix and 'name' (a standard's listed name is split into its bare
// name and measurement code). Error in gComError.
void InstrFileDelete(const std::string& name, int16_t kind);
// "Q" + suffix and 'name' ('name',code for a standard), then the parse.
// True when it failed; gComError holds why (a time-out stays 9).
bool InstrFileGet(const std::string& name, InstrFileRec& rec, int16_t kind, int16_t measCode);
// "P" + suffix, then the file text as one command line.
CmdErrorCode InstrFilePut(const InstrFileRec& rec, int16_t kind);

// ---- file text --------------------------------------------------------------------
// A number in the instrument's plain form: " 22", "-.25", " 1.5".
std::string InstrPlainNum(double value);
// The file text of a record (without CR); empty when a name, the
// description or a band name cannot travel.
std::string InstrFileText(const InstrFileRec& rec, int16_t kind);
// Fills the record from a file text (its CR may still be attached). On a
// wrong count the record is left as it was; errors go to gComError (14).
void InstrFileParse(const ByteBuf& answer, InstrFileRec& rec, int16_t kind);
// Reduces a transducer to the instrument's 60 points.
void InstrFileResample(InstrFileRec& rec);

