// Lists of names with further columns (date, time): the name column takes
// the room the other columns leave, so that they stay in view, and a name
// cut short shows whole in the tooltip of its row.
#pragma once

class QTreeView;

void FrmListNamesFit(QTreeView* list);
