// The columns of Qt's own file dialog: size, type and date as wide as their
// longest text, the name taking the room that leaves, so that nothing but a
// long name is ever cut short.
#pragma once

class QFileDialog;

void FileDlgFitColumns(QFileDialog& dialog);
