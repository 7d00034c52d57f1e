// The window dialogs the View menu opens on a trace window: markers, marker
// editor, measurement mode. Each shows modally and answers its result.
#pragma once

#include <cstdint>

int16_t FmSelMarkShow(int16_t win);
int16_t FmMarkInputShow(int16_t win);
int16_t FmSelMMShow(int16_t win);
