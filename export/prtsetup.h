// Page setup and printer selection: the platform's page-setup and printer
// dialogs edit a copy of the program's printer; what the user confirms goes
// back to the printer and the page margins. Also the check the print and
// preview commands make before they start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QPrinter;

// The device-mode copy a dialog edits: the classic 148-byte record, fields
// at their offsets; only those dmFields names are filled.
struct PrtDevModeRec {
    char dmDeviceName[32];
    uint16_t dmSpecVersion, dmDriverVersion, dmSize, dmDriverExtra;
    uint32_t dmFields;
    int16_t dmOrientation, dmPaperSize, dmPaperLength, dmPaperWidth, dmScale, dmCopies, dmDefaultSource,
        dmPrintQuality, dmColor, dmDuplex, dmYResolution, dmTTOption, dmCollate;
    char dmFormName[32];
    uint16_t dmLogPixels;
    uint32_t dmBitsPerPel, dmPelsWidth, dmPelsHeight, dmDisplayFlags, dmDisplayFrequency, dmICMMethod,
        dmICMIntent, dmMediaType, dmDitherType, dmReserved1, dmReserved2;
};
static_assert(sizeof(PrtDevModeRec) == 148);
static_assert(offsetof(PrtDevModeRec, dmFields) == 40);
static_assert(offsetof(PrtDevModeRec, dmOrientation) == 44);
static_assert(offsetof(PrtDevModeRec, dmCopies) == 54);
static_assert(offsetof(PrtDevModeRec, dmDuplex) == 62);
static_assert(offsetof(PrtDevModeRec, dmLogPixels) == 102);

constexpr uint32_t kDmOrientation = 0x1, kDmPaperSize = 0x2, kDmCopies = 0x100, kDmDefaultSource = 0x200,
                   kDmPrintQuality = 0x400, kDmColor = 0x800, kDmDuplex = 0x1000;
constexpr size_t kPrtDevNamesSize = 108;

// What a printer is called: its queue, make and model, and where it is.
struct PrtNamesRec {
    std::string Driver, Device, Port;
};

PrtDevModeRec PrtDevModeBuild(const QPrinter& printer);
// 8 bytes of offsets (driver 8, device, output, default 0), then 100
// characters: driver, NUL, device, NUL, port, NUL, blanks.
std::vector<uint8_t> PrtDevNamesBuild(const PrtNamesRec& names);
PrtNamesRec PrtNamesOf(const QPrinter& printer);

// Lengths of the page-setup dialog: 1/100 mm on a metric locale, else
// 1/1000 inch.
int32_t PgInchToDlg(float inches);
float PgDlgToInch(int32_t value);

// fromPreview: the preview dialog owns it, else the main window.
void PgSetupDlg(bool fromPreview);
void PrtPrinterDlg();
void PrtSetupCmd();
// True when printing can start; else message 13100 (no default printer) or
// 13110 (it cannot be opened).
bool PrtCheckPrinter();
// The device named in the record becomes the program's printer.
void PrtSelectPrinter(const PrtDevModeRec& dm);
// Each property the record names is set on the program's printer.
void PrtApplyDevMode(const PrtDevModeRec& dm);
void PrtApplyDevModeTo(QPrinter& printer, const PrtDevModeRec& dm);
