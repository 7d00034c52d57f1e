// The row lists of the TV and 3GPP result tables (the tables themselves are
// declared with the other text panels in wvhdft.h).
#pragma once

#include <cstdint>

#include "windows/tables/wvgentxt.h"
#include "wvsettings.h"

class PictureBox;
struct WvWindowRec;

// The 3GPP table, kept between drawings and built again for each.
extern WvTextTableRec gWv3gTable;

// False, and no rows added, for a sound standard the tables do not know.
bool WvTvCarrierRows(WvTextTableRec& table, uint8_t soundStd);
bool WvTvAnalogRows(WvTextTableRec& table, uint8_t soundStd);
void Wv3GRows(WvTextTableRec& table, const WvSettingsRec& settings);
void Wv3GTableBuild(PictureBox* box, WvWindowRec& win);
