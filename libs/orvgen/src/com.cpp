// Serial port driver.
#include "orvgen.h"

int16_t GenComExists(int16_t) { return 0; }
void GenComOpen(ComPortRec*) {}
void GenComClose(ComPortRec*) {}
void GenComSettingsSet(ComPortRec*) {}
void GenComInput(ComPortRec*, uint8_t*, int32_t) {}
int16_t GenComInBufferCount(ComPortRec*) { return 0; }
void GenComInFlush(ComPortRec*) {}
void GenComOutput(ComPortRec*, const uint8_t*, int16_t) {}
int16_t GenComOutBufferCount(const ComPortRec* port) { return port ? port->TxPending : 0; }
void GenComOutFlush(ComPortRec*) {}
void GenComTrigger(ComPortRec*) {}
