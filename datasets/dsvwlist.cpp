// The viewer steps through the dataset dialog's PC list.
#include "datasets/dslists.h"
#include "datasets/dsvwopeners.h"

bool DsVwItemIsFolder(const QTreeWidgetItem* item) { return DsLvItemIsFolder(item); }

std::string DsVwItemPath(const QTreeWidgetItem* item) { return DsLvPcPath(item); }
