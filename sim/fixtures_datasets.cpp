// The datasets the simulated instrument holds at start. Each is its header
// (name, version, date, flag letter, type, subtype, model, serial, firmware),
// the settings state whose nodes it stores (as its own format version and
// model have them, whatever the firmware runs), the first byte of its node 84
// (2 or 3: a reference trace is stored), and its blocks in wire order:
//   a  the measured trace      r  the reference trace
//   m  a results record (kind 16, version 1, time stamp, 8 data bytes)
//   k  the marker buffer (six marker records of version 5)
//   l  a result block of 16,000 bytes
#include <vector>

#include "simcmds.h"

const std::vector<SimDatasetFixture> kSimDatasetFixtures = {
    {"SWEEP1.001", 13, 2026, 12, 1, 10, 0, 0, 'N', 1, 0, "13", "123456", "v3.03", "analyzer", 2, "arm"},
    {"CHPOW.002", 8, 2026, 11, 20, 14, 30, 15, 'Y', 5, 0, "13", "123456", "v3.03", "chpower", 0, "amm"},
    {"PRESET.003", 7, 2026, 10, 2, 8, 15, 0, 'P', 3, 0, "13", "123456", "v3.00", "receiver", 0, "m"},
    {"OLD.004", 6, 2025, 4, 9, 17, 45, 30, 'R', 1, 0, "", "", "", "analyzer", 0, "amm"},
    {"DTV.005", 13, 2026, 12, 18, 9, 5, 0, 'Q', 254, 200, "63", "654321", "v3.03", "dtv", 0, "am"},
    // Settings alone (3GPP, whose datasets carry no trace): the download
    // ends with CR behind the node list.
    {"SETUP.006", 13, 2026, 12, 19, 16, 0, 0, 'N', 12, 0, "13", "123456", "v3.03", "3gpp", 0, ""},
    // Firmware 8.10: its marker buffer is examined before it is stored.
    {"MARKERS.007", 9, 2004, 5, 17, 14, 3, 9, 'N', 2, 0, "13", "100200", "V08.10", "tracking", 0, "akm"},
    // Far more than 32,767 bytes.
    {"LARGE.008", 13, 2026, 12, 20, 8, 0, 0, 'Y', 1, 0, "13", "123456", "v3.03", "analyzer", 2, "arlllm"},
};
