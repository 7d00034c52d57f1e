#include "export/fileopen.h"

// Until the dataset store opens its files as windows, a dataset file opens
// nothing (the caller sees a failed open, as for a file it could not read).
__attribute__((weak)) bool DsOpenAsWindow(const std::string&) { return false; }
