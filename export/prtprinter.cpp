/*
 * Makes the program's printer on first demand and reduces it to the few facts the page geometry
 * needs. PrtPrinter keeps the object until PrtPrinterReset drops it, while PrtCaps reads its
 * current state at each call unless the override supplies fixed facts.
 */
#include "export/prtprinter.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>
#include <memory>

#include "frame/settings.h"
#include "platform/cp1252.h"

const PrtCapsRec* gPrtCapsOverride = nullptr;

namespace {

std::unique_ptr<QPrinter> gPrinter;
bool gMade = false;

}  // namespace

std::string PrtPdfTarget() {
    const char* pdf = std::getenv("ORVISTA_PRINT_PDF");
    return pdf && *pdf ? std::string(pdf) : std::string();
}

std::string PrtDefaultPrinterName() {
    if (!PrtPdfTarget().empty()) return "PDF";
    return IniDefaultPrinter();
}

QPrinter* PrtPrinter() {
    if (!gMade) {
        // Set before the attempt, so finding no printer is remembered too and the search is not
        // repeated until a reset.
        gMade = true;
        if (!PrtPdfTarget().empty()) {
            gPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
            gPrinter->setOutputFormat(QPrinter::PdfFormat);
            gPrinter->setPrinterName(QString());
        } else if (!QPrinterInfo::defaultPrinterName().isEmpty()) {
            gPrinter = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        }
    }
    return gPrinter.get();
}

void PrtPrinterReset() {
    gPrinter.reset();
    gMade = false;
}

PrtCapsRec PrtCaps() {
    if (gPrtCapsOverride) return *gPrtCapsOverride;
    PrtCapsRec c;
    QPrinter* p = PrtPrinter();
    // The untouched record has HasDc false, which sends the geometry functions to their fallbacks.
    if (!p || !p->isValid()) return c;
    c.HasDc = true;
    c.LogPixelsX = p->logicalDpiX();
    c.LogPixelsY = p->logicalDpiY();
    const QRectF paper = p->paperRect(QPrinter::DevicePixel);
    c.PhysWidth = int32_t(paper.width());
    c.PhysHeight = int32_t(paper.height());
    // The printable area is the paper less the printer's least margins.
    QPageLayout layout = p->pageLayout();
    // This changes only the local copy of the layout; the printer keeps its own margins.
    layout.setMargins(layout.minimumMargins());
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    c.HorzSizeMm = printable.width();
    c.VertSizeMm = printable.height();
    return c;
}
