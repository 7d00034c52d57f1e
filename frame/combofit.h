// Drop-down lists whose entries are wider than the box: the list that drops
// down is made wide enough for its longest entry (up to the screen's width),
// so that no entry shows cut in the middle.
#pragma once

class QComboBox;
class QWidget;

// Fits the drop-down of every combo box of the form now and again whenever
// a list's entries change or the form is shown (combo boxes made later are
// taken in then).
void FrmFitComboLists(QWidget* form);
// The width the drop-down of the combo box needs for its longest entry, in
// pixels (frame and scroll bar included).
int FrmComboListWidth(const QComboBox* combo);
