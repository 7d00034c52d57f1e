// The workflow the table editors share: start folder, save question, New,
// Open, Save and the captions, over the few things each editor form does its
// own way (load, write, input check, sort, emptying its values).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

// What a form hands to the shared steps.
class EdFormOps {
public:
    virtual QWidget* EdWindow() = 0;
    // File to form; false when the reader refused it (the form unchanged).
    virtual bool EdLoad(const std::string& path) = 0;
    // Record from the form, then MdlWrite without overwrite; written tells
    // whether a file was written (false after a declined replacement).
    virtual bool EdWrite(const std::string& path, bool& written) = 0;
    virtual bool EdCheckInput() = 0;
    virtual void EdSort() = 0;
    // New: name, description, the free value box and every cell emptied.
    virtual void EdClearValues() = 0;
    virtual std::string EdName() = 0;     // TbName
    virtual std::string EdExtText() = 0;  // CbExt text (".ZQC", ".CSV")
    virtual void EdFocusName() = 0;
    virtual void EdSetCaption(const std::string& caption) = 0;

protected:
    ~EdFormOps() = default;
};

std::string EdTitle();  // "Cable Model Editor" ... by gEdKind
std::string EdNoun();   // "cable model" ...
// The help topic of the open editor by gEdKind: the id of its Tools menu
// item, whose topic is that editor's own section.
int32_t EdFormHelpId();
// The caption at start: the title, with " - " and gEdPath when one is given.
std::string EdStartCaption();
// Folder of gEdPath when it exists, else the kind's PC folder when it
// exists, else the current folder.
std::string EdStartFolder();
// Index in CbExt a loaded file selects: 1 for a CSV name in any case, else 0.
int EdExtIndexFor(const std::string& path);
// The number text the editors write into their boxes (the locale's notation).
std::string EdNumText(double value);
// Removes blanks (and tabs) around a text.
std::string EdTrim(const std::string& text);

// Asks 14240 when the data changed; Yes saves. True: go on (nothing changed,
// No, or a save that succeeded).
bool EdAskSave(EdFormOps& form);
void EdCmdNew(EdFormOps& form);
void EdCmdOpen(EdFormOps& form);
// True when a file was written.
bool EdCmdSave(EdFormOps& form);
// A description with "'", "," or a double quote: 14200, false.
bool EdDescrCheck(const std::string& text);

// Key navigation of a grid with cols columns (1-based col, 0-based row) over
// rowLimit rows; key: Qt key code. True with the cell to move to.
bool EdKeyTarget(int cols, int rowLimit, int col, int row, int key, int& toCol, int& toRow);

// The stable sort of the editors' rows by the texts of column key: rows with
// an empty key last, the others by their number (whole numbers when
// integer), equal keys in their order. Swaps whole rows; true when any moved.
bool EdSortRows(std::vector<std::vector<std::string>>& rows, size_t key, bool integer);
