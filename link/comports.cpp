/*
 * Turns a port number into text for the user: GenComDevice supplies a device path and a state,
 * from which the label and the permission message are made, while the text for no port is fixed.
 */
#include "link/comports.h"

#include <QFile>

#include "orvgen.h"
#include "platform/cp1252.h"

namespace {

constexpr char kDialoutHint[] = "Using a serial port needs membership of the group dialout.";

// The device of a port (empty when none) and what the driver knows of it.
int16_t PortDevice(int16_t portNo, QString& device) {
    char path[512];
    const int16_t state = GenComDevice(portNo, path, sizeof path);
    device = QFile::decodeName(path);
    return state;
}

}  // namespace

QString ComPortLabel(int16_t portNo) {
    QString device;
    PortDevice(portNo, device);
    const QString port = QString("Com%1").arg(portNo);
    return device.isEmpty() ? port : port + QString::fromUtf8(" \u2014 ") + device;
}

std::string ComNoPortText() {
    return std::string("No communication port was found. Looked for:\n"
                       "    serial ports /dev/ttyS0 to /dev/ttyS3,\n"
                       "    USB serial adapters /dev/ttyUSB* and /dev/ttyACM*,\n"
                       "    the devices named by ORVISTA_COM1 to ORVISTA_COM255.\n") +
           kDialoutHint;
}

std::string ComNoAccessText(int16_t portNo) {
    QString device;
    // State 2 is taken as the refused permission. Any other state gives an empty string, on which
    // InstrConnect shows its general message 12890 without this text.
    if (PortDevice(portNo, device) != 2) return "";
    return "Com" + std::to_string(portNo) + " (" + Cp1252FromQ(device) +
           ") cannot be opened: permission denied.\n" + kDialoutHint +
           "\nAfter joining it, log in again.";
}
