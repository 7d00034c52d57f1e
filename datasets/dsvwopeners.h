// What the viewer reads from the dialogs that open it: the PC dataset list of
// the dataset dialog (stepped through with the arrow keys), its folder items
// and the file of an item; the kind and name box of the table editor whose
// curve it shows.
#pragma once

#include <cstdint>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

// nullptr while no dataset dialog is open.
QTreeWidget* DsVwPcList();
bool DsVwItemIsFolder(const QTreeWidgetItem* item);
std::string DsVwItemPath(const QTreeWidgetItem* item);
// The file kind of the open editor (0 cable model, 1 limit line, 2
// transducer) and the text of its name box.
int16_t DsVwEditorKind();
std::string DsVwEditorName();
