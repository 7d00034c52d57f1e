// The marker table of the dataset viewer's window in the right-hand column,
// stacked from the running rectangle like the other tables.
#pragma once

#include "app/gnl.h"

class PictureBox;
struct WvWindowRec;

void WvVwMrkrLayout(PictureBox* box, WvWindowRec& win, GnlRect& running);
