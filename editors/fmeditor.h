// The cable model and limit line editor.
#pragma once

#include "editors/edform.h"

struct InstrFileRec;

class FmEditor : public EdForm {
public:
    static constexpr int kCells = 60;

    FmEditor();

    QLabel* LbCol0[kCells] = {};
    QLineEdit* TbCol1[kCells] = {};
    QLineEdit* TbCol2[kCells] = {};
    QLabel* LbHdr0[3] = {};
    QLabel* LbHdr1[3] = {};
    QLabel* LbHdr2[3] = {};
    QComboBox* CbProp = nullptr;
    QComboBox* CbXScale = nullptr;
    QComboBox* CbXUnit = nullptr;
    QComboBox* CbYUnit = nullptr;
    QLabel* LbProp = nullptr;
    QLabel* LbXUnit = nullptr;
    QLabel* LbXscale = nullptr;
    QLabel* LBYunit = nullptr;
    QPushButton* BtView = nullptr;

    void FormLoad() override;

    bool EdLoad(const std::string& path) override;
    bool EdWrite(const std::string& path, bool& written) override;
    bool EdCheckInput() override;
    void EdSort() override;
    void EdClearValues() override;

    void EditorToRecord(InstrFileRec& rec);
    // View: the curve of the rows in the viewer; a half row or a text that is
    // no number is reported as Save reports it and nothing is shown.
    void EditorShowCurve();

protected:
    bool FieldCheck(QWidget* field) override;
    bool CellOf(QWidget* w, int& col, int& row) override;
    QWidget* CellAt(int col, int row) override;
    int GridCols() override { return 2; }
    void FillLists() override;

private:
    void EditorSetCaptions();
    void EditorSetHelpIds();
    void EditorArrangeGrid();
    void EditorSetColumnTitles();
    void FillProp(bool absolute, const std::string& text);
    bool Absolute() const;
    bool CellsAreNumbers();
    bool dupGuard_ = false;
};
