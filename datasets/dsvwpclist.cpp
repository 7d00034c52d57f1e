// The list the viewer steps through: the open dataset dialog's PC list (in a
// file of its own, so that the viewer's tests can give theirs).
#include "datasets/dsvwopeners.h"
#include "datasets/fmdataset.h"

QTreeWidget* DsVwPcList() { return gFmDataset ? gFmDataset->LvPc : nullptr; }
