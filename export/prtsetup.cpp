/*
 * Lets the platform's dialogs edit a copy of the program's printer and carries back what the user
 * accepts. PrtDevModeBuild turns the printer into a record, CopyInto builds the copy from it, and
 * after the dialog a second record is read from the copy. PrtSelectPrinter then switches the
 * device and PrtApplyDevMode sets the properties, in that order. A cancelled dialog returns before
 * anything is written back, and page setup also takes over the margins and fits them.
 */
#include "export/prtsetup.h"

#include <QDialog>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "export/prtpage.h"
#include "export/prtprinter.h"
#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "frame/frmmain.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"

namespace {

std::string Upper(std::string s) {
    // The cast matters for accented characters: toupper is undefined for negative char values
    // other than EOF.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string DeviceOf(const QPrinter& printer) {
    // The PDF printer gets a fixed name, the same one PrtDefaultPrinterName reports, so
    // PrtSelectPrinter recognises it as the current device.
    if (printer.outputFormat() == QPrinter::PdfFormat) return "PDF";
    return Cp1252FromQ(printer.printerName());
}

// A printer to edit in a dialog, made from the program's printer through
// the two copies.
void CopyInto(QPrinter& copy, const PrtDevModeRec& dm, const PrtNamesRec& names, const QPrinter& from) {
    if (from.outputFormat() == QPrinter::PdfFormat)
        copy.setOutputFormat(QPrinter::PdfFormat);
    else
        copy.setPrinterName(Cp1252ToQ(names.Device));
    // Applied after the output format or queue is chosen, so the properties land on the device the
    // dialog will show.
    PrtApplyDevModeTo(copy, dm);
}

QWidget* Owner(bool fromPreview) {
    if (fromPreview)
        if (QDialog* top = DlgTop()) return top;
    return gFrmMain;
}

}  // namespace

PrtDevModeRec PrtDevModeBuild(const QPrinter& printer) {
    PrtDevModeRec dm;
    // Fields not assigned below stay zero, and dmFields does not name them.
    std::memset(&dm, 0, sizeof dm);
    const std::string name = DeviceOf(printer);
    std::memset(dm.dmDeviceName, ' ', sizeof dm.dmDeviceName);
    // A name of 32 or more characters fills the field with no NUL at its end, so readers must
    // bound their search by the field size.
    std::memcpy(dm.dmDeviceName, name.data(), std::min(name.size(), sizeof dm.dmDeviceName));
    dm.dmSize = sizeof dm;
    // The sum of the seven kDm constants: 0x1 + 0x2 + 0x100 + 0x200 + 0x400 + 0x800 + 0x1000.
    dm.dmFields = 0x1F03;
    const QPageLayout layout = printer.pageLayout();
    dm.dmOrientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    dm.dmPaperSize = int16_t(layout.pageSize().windowsId());
    dm.dmDefaultSource = 0;  // the platform names no paper bins
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: dm.dmDuplex = 1; break;
    case QPrinter::DuplexLongSide: dm.dmDuplex = 2; break;
    case QPrinter::DuplexShortSide: dm.dmDuplex = 3; break;
    // Any other duplex mode is stored as 0, which PrtApplyDevModeTo skips, so the target keeps its
    // own setting.
    default: dm.dmDuplex = 0; break;
    }
    dm.dmColor = printer.colorMode() == QPrinter::Color ? 2 : 1;
    // The field has 16 signed bits; without the clamp a count of 40000 would turn negative and be
    // ignored when applied.
    dm.dmCopies = int16_t(std::clamp(printer.copyCount(), 0, 32767));
    dm.dmPrintQuality = int16_t(std::clamp(printer.resolution(), 0, 32767));
    return dm;
}

PrtNamesRec PrtNamesOf(const QPrinter& printer) {
    PrtNamesRec n;
    n.Device = DeviceOf(printer);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        n.Driver = "PDF";
        n.Port = PrtPdfTarget();
        return n;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    n.Driver = Cp1252FromQ(info.makeAndModel());
    n.Port = Cp1252FromQ(info.location());
    return n;
}

std::vector<uint8_t> PrtDevNamesBuild(const PrtNamesRec& names) {
    std::vector<uint8_t> out(kPrtDevNamesSize, 0);
    // Each text is followed by one NUL. With driver and device both "PDF", the device starts at 8
    // + 3 + 1 = 12 and the output at 16.
    const size_t driverOff = 8, deviceOff = driverOff + names.Driver.size() + 1,
                 outputOff = deviceOff + names.Device.size() + 1;
    auto put16 = [&](size_t at, size_t v) {
        // Offsets are stored low byte first.
        out[at] = uint8_t(v & 0xFF);
        out[at + 1] = uint8_t((v >> 8) & 0xFF);
    };
    put16(0, driverOff);
    put16(2, deviceOff);
    put16(4, outputOff);
    put16(6, 0);
    std::string text = names.Driver + '\0' + names.Device + '\0' + names.Port + '\0';
    text.resize(100, ' ');  // longer names are cut where the record ends
    // The 8 bytes of offsets and 100 of text fill the 108-byte record exactly; the resize above
    // guarantees that 100 bytes can be read.
    std::memcpy(out.data() + 8, text.data(), 100);
    return out;
}

int32_t PgInchToDlg(float inches) {
    // Half an inch is 1270 on a metric locale and 500 otherwise; PgDlgToInch turns either back
    // into 0.5.
    const double v = GnlIsMetric() ? double(inches) * 25.4 * 100 : double(inches) * 1000;
    return int32_t(std::lround(v));
}

float PgDlgToInch(int32_t value) { return GnlIsMetric() ? float(value / 25.4 / 100) : float(value / 1000.0); }

void PrtSelectPrinter(const PrtDevModeRec& dm) {
    QPrinter* p = PrtPrinter();
    if (!p) return;
    const std::string name = Upper(std::string(dm.dmDeviceName, strnlen(dm.dmDeviceName, sizeof dm.dmDeviceName)));
    // The name is blank-filled to its 32 characters.
    const std::string wanted = name.substr(0, name.find_last_not_of(' ') + 1);
    if (wanted == Upper(DeviceOf(*p))) return;
    // Names are compared without regard to case. If no available printer matches, the current one
    // stays.
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        if (Upper(Cp1252FromQ(info.printerName())) == wanted) p->setPrinterName(info.printerName());
}

void PrtApplyDevModeTo(QPrinter& p, const PrtDevModeRec& dm) {
    // A property is set only when its bit is present and its value is in range, so a zero left by
    // PrtDevModeBuild means "keep". The mask tests need no parentheses, as & binds tighter than
    // &&.
    const uint32_t f = dm.dmFields;
    if (f & kDmCopies && dm.dmCopies > 0) p.setCopyCount(dm.dmCopies);
    if (f & kDmOrientation && (dm.dmOrientation == 1 || dm.dmOrientation == 2))
        p.setPageOrientation(dm.dmOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (f & kDmPaperSize && dm.dmPaperSize > 0) {
        const QPageSize size(QPageSize::id(dm.dmPaperSize));
        // A paper number that yields no valid page size leaves the paper as it is.
        if (size.isValid()) p.setPageSize(size);
    }
    // kDmDefaultSource: the platform has no paper bins to set.
    if (f & kDmColor && (dm.dmColor == 1 || dm.dmColor == 2))
        p.setColorMode(dm.dmColor == 2 ? QPrinter::Color : QPrinter::GrayScale);
    if (f & kDmDuplex && dm.dmDuplex >= 1 && dm.dmDuplex <= 3)
        p.setDuplex(dm.dmDuplex == 1   ? QPrinter::DuplexNone
                    : dm.dmDuplex == 2 ? QPrinter::DuplexLongSide
                                       : QPrinter::DuplexShortSide);
    if (f & kDmPrintQuality && dm.dmPrintQuality > 0) p.setResolution(dm.dmPrintQuality);
}

void PrtApplyDevMode(const PrtDevModeRec& dm) {
    if (QPrinter* p = PrtPrinter()) PrtApplyDevModeTo(*p, dm);
}

void PgSetupDlg(bool fromPreview) {
    QPrinter* p = PrtPrinter();
    if (!p) {
        PrtCheckPrinter();  // the dialog needs a printer: say why there is none
        return;
    }
    const PrtDevModeRec dm = PrtDevModeBuild(*p);
    const PrtNamesRec names = PrtNamesOf(*p);
    QPrinter copy(QPrinter::HighResolution);
    CopyInto(copy, dm, names, *p);
    // The margins in the unit of the user's locale.
    const bool metric = GnlIsMetric();
    const QPageLayout::Unit unit = metric ? QPageLayout::Millimeter : QPageLayout::Inch;
    const double scale = metric ? 100.0 : 1000.0;
    // Goes through the dialog's whole units, which rounds the value: 0.5 inch becomes 1270 / 100 =
    // 12.7 mm, or 500 / 1000 = 0.5 inch.
    auto toDlg = [&](float inches) { return PgInchToDlg(inches) / scale; };
    QPageLayout layout = copy.pageLayout();
    // The unit is set first because the margins that follow are read in it, and the minimum
    // precedes the margins because they are checked against it.
    layout.setUnits(unit);
    layout.setMinimumMargins(QMarginsF(toDlg(PrtMinMargin(true)), toDlg(PrtMinMargin(false)),
                                       toDlg(PrtMinMargin(true)), toDlg(PrtMinMargin(false))));
    layout.setMargins(QMarginsF(toDlg(gPageLeft), toDlg(gPageTop), toDlg(gPageRight), toDlg(gPageBottom)));
    copy.setPageLayout(layout);
    QPageSetupDialog dlg(&copy, Owner(fromPreview));
    dlg.setObjectName("PageSetupDlg");
    if (SeamExec(&dlg) != QDialog::Accepted) return;
    const PrtDevModeRec back = PrtDevModeBuild(copy);
    // The device is switched before the properties are applied; the other way round they would be
    // set on the previous device.
    PrtSelectPrinter(back);
    PrtApplyDevMode(back);
    const QMarginsF m = copy.pageLayout().margins(unit);
    // Reverses toDlg: 12.7 mm * 100 rounds to 1270, which is 0.5 inch.
    auto fromDlg = [&](double v) { return PgDlgToInch(int32_t(std::lround(v * scale))); };
    gPageLeft = fromDlg(m.left());
    gPageRight = fromDlg(m.right());
    gPageTop = fromDlg(m.top());
    gPageBottom = fromDlg(m.bottom());
    // Runs last, since the paper and the minimum margins may have changed along with the printer.
    PrtFitMargins();
}

void PrtPrinterDlg() {
    QPrinter* p = PrtPrinter();
    if (!p) {
        PrtCheckPrinter();
        return;
    }
    const PrtDevModeRec dm = PrtDevModeBuild(*p);
    QPrinter copy(QPrinter::HighResolution);
    CopyInto(copy, dm, PrtNamesOf(*p), *p);
    QPrintDialog dlg(&copy, gFrmMain);
    dlg.setObjectName("PrintSetupDlg");
    // Page range, selection and print-to-file have no field in the record carried back, so the
    // dialog does not offer them.
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (SeamExec(&dlg) != QDialog::Accepted) return;
    const PrtDevModeRec back = PrtDevModeBuild(copy);
    PrtSelectPrinter(back);
    PrtApplyDevMode(back);
}

void PrtSetupCmd() {
    PrtPrinterDlg();
    // PrtPrinterDlg does not report whether it was accepted, so the fit runs after a cancel as
    // well; margins that already fit are left unchanged.
    PrtFitMargins();
    StatBusyEnd();
}

bool PrtCheckPrinter() {
    // The name is tested first: with no default printer the capability test would normally fail as
    // well, and the user would be told that a printer cannot be opened instead of that there is
    // none.
    if (PrtDefaultPrinterName().empty()) {
        MsgShow(13100);
        return false;
    }
    if (!PrtCaps().HasDc) {
        MsgShow(13110);
        return false;
    }
    return true;
}
