// Moving the selected files of the current kind between the PC folder and
// the instrument, and deleting them on the instrument. Each run keeps the
// instrument remote, asks before it overwrites (with answers for all that
// hold to its end) and updates the target list itself.
#pragma once

#include <QTreeWidget>

void FCtlUpload(QTreeWidget* source, QTreeWidget* target);
void FCtlDownload(QTreeWidget* source, QTreeWidget* target);
void FCtlInstrDelete(QTreeWidget* list);
