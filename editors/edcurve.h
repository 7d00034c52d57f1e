// The dataset viewer's curve of an edited file, shown modally.
#pragma once

struct InstrFileRec;

void DsVwShowCurve(const InstrFileRec& rec);
