// Which device a COM port number stands for. Internal to orvgen.
#pragma once

#include <string>

// The device path of COM port portNo (1..255): the environment variable
// ORVISTA_COM<portNo> when it is set and not empty; else COM1-4 are
// /dev/ttyS0-3, and COM5 onwards are the USB serial adapters present, first
// /dev/ttyUSB* then /dev/ttyACM*, each in number order. False when the
// number names no device.
bool GenComDevicePath(int portNo, std::string* path);
