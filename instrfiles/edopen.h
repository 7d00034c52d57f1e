// The entry into the table editors and the state the editor forms share.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

class QWidget;

extern std::string gEdPath;   // file the next editor loads; "" a new file
extern bool gEdDirty;         // the open editor's data changed
extern int16_t gEdKind;       // kind of the open editor
extern std::string gEdExt;    // its native extension, lower case with the dot
extern int16_t gEdRowLimit;   // its data rows: 20, 25, 300, 15, 0

// Shows the editor form of the kind modally (the editors bring theirs).
void EdShowEditor(int16_t kind);

// The filters of the editors' open dialog: both types, CSV, native, each
// matching the extension in either case.
QStringList EdOpenFilters();
// The open dialog of the editors in folder; the chosen path, "" when the
// operator cancels.
std::string EdOpenFileDlg(QWidget* owner, const std::string& folder);
