// The program's services that orvgen reaches through the hook table.
// Internal to orvgen.
#pragma once

#include "orvgen.h"

// The registered table; every member may be null.
const GenHooks& GenHooksGet();
