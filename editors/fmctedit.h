// The channel table editor.
#pragma once

#include "editors/ctrows.h"
#include "editors/edform.h"

struct InstrFileRec;

// The controls are Qt children of the form, so the pointers below own nothing; they are null until
// the constructor fills them. The load, write and check overrides only hand over to the Ct
// methods, which do the work.
class FmCTEdit : public EdForm {
public:
    // Boxes exist for this many rows whatever gEdRowLimit is; rows past the limit are hidden, not
    // left out.
    static constexpr int kRows = 15;

    FmCTEdit();

    QLabel* LbCol0[kRows] = {};
    QLineEdit* TbCol1[kRows] = {};
    QLineEdit* TbCol2[kRows] = {};
    QLineEdit* TbCol3[kRows] = {};
    QLineEdit* TbCol4[kRows] = {};
    QLineEdit* TbCol5[kRows] = {};
    QLabel* LbHdr0 = nullptr;
    QLabel* LbHdr1 = nullptr;
    QLabel* LbHdr2 = nullptr;
    QLabel* LbHdr3 = nullptr;
    QLabel* LbHdr4 = nullptr;
    QLabel* LbHdr5 = nullptr;

    void FormLoad() override;

    bool EdLoad(const std::string& path) override { return CtLoadFile(path); }
    bool EdWrite(const std::string& path, bool& written) override { return CtWriteFile(path, written); }
    bool EdCheckInput() override { return CtCheckRows(); }
    void EdSort() override;
    void EdClearValues() override;

    bool CtLoadFile(const std::string& path);
    void CtFormToRec(InstrFileRec& rec);
    bool CtWriteFile(const std::string& path, bool& written);
    bool CtCheckRows();
    // col counts from 1 and row from 0; null when either is outside the grid.
    QLineEdit* Cell(int col, int row);

protected:
    bool FieldCheck(QWidget* field) override;
    bool CellOf(QWidget* w, int& col, int& row) override;
    QWidget* CellAt(int col, int row) override;
    int GridCols() override { return kCtCols; }

private:
    void CtSetCaptions();
    void CtSetColumnTitles();
    void CtSetHelpIds();
    void CtLayoutRows();
    std::vector<CtGridRow> Rows();
    void SetRows(const std::vector<CtGridRow>& rows);
};
