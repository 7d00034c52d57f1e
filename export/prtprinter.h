// The program's printer: the system's default print queue, or, when the
// environment variable ORVISTA_PRINT_PDF names a file, a PDF printer that
// counts as the default (tests and scripts print through it). What the page
// geometry asks of a printer comes through PrtCaps, so that it can be given
// fixed values.
#pragma once

#include <cstdint>
#include <string>

class QPrinter;

// What the page geometry reads of a printer's device context.
struct PrtCapsRec {
    bool HasDc = false;        // false: no printer, or it cannot be opened
    int32_t LogPixelsX = 0;    // pixels per inch
    int32_t LogPixelsY = 0;
    int32_t PhysWidth = 0;     // paper in device pixels
    int32_t PhysHeight = 0;
    double HorzSizeMm = 0;     // printable area in millimetres
    double VertSizeMm = 0;
};

// The printer object (made at the first call), nullptr while there is none.
QPrinter* PrtPrinter();
// The device facts of the program's printer.
PrtCapsRec PrtCaps();
// Tests give fixed facts (nullptr: the printer's own).
extern const PrtCapsRec* gPrtCapsOverride;
// The name of the default printer, "" when there is none (the PDF printer's
// name when it stands in).
std::string PrtDefaultPrinterName();
// The PDF file the PDF printer writes, "" when it is not in use.
std::string PrtPdfTarget();
// Forgets the printer object (the next call makes it again).
void PrtPrinterReset();
