// Services of the instrument link's connection layer that start-up, shutdown
// and the housekeeping tick call. The link module defines them; until it
// does, the defaults in startup_services.cpp do nothing (they are weak
// definitions, so the link module's own take their place).
#pragma once

// The connection dialog FmCom, shown through the dialog protocol.
void FmComShow();
// Not connected, no capability flags.
void InstrStateReset();
// Disconnects; with restore the instrument first returns to the baud rate
// found at the first connection.
void InstrDisconnect(bool restore);
// Detects an instrument that was switched off.
void InstrOffCheck();
