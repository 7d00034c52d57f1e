/*
 * Provides an empty command that a strong definition replaces at link time.
 */
#include "datasets/dscmds.h"

__attribute__((weak)) void DsDlgOpen() {}
