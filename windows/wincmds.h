// What the frame's menus, toolbar and context menus ask of the measurement
// windows and the commands they run on them: the registry queries and
// enabling predicates, the window, view and sweep commands, and the screen
// and transfer commands.
#pragma once

#include "windows/forms/screens.h"
#include "windows/registry.h"
#include "windows/render/wvsweep.h"
#include "windows/scale/scl.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winviewcmds.h"
