// The viewer steps through the dataset dialog's PC list.
#include "datasets/dslists.h"
#include "datasets/dsvwopeners.h"
#include "datasets/fmdataset.h"

QTreeWidget* DsVwPcList() { return gFmDataset ? gFmDataset->LvPc : nullptr; }

bool DsVwItemIsFolder(const QTreeWidgetItem* item) { return DsLvItemIsFolder(item); }

std::string DsVwItemPath(const QTreeWidgetItem* item) { return DsLvPcPath(item); }
