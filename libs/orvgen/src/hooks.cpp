// The program's services behind the hook table.
#include "orvgen.h"

OrvBstr GenFileSaveDlg(intptr_t, const char*, const char*, int16_t, int32_t, const char*, int16_t, const char*, const char*) { return nullptr; }
intptr_t GenWindowFromPoint(int32_t, int32_t) { return 0; }
int32_t DoEvents(void) { return 0; }
void GenSetHooks(const GenHooks*) {}
