// FmStdsEditor: one standard, its measurement type and up to three blocks of
// settings. The controls are built from the designed layout (stdlayout) and
// named as there; the layout, the clamps (stdclamp) and the file steps run
// as the handlers of the controls, for changes made by code as well.
#pragma once

#include <QDialog>
#include <cstdint>
#include <map>
#include <string>

#include "files/mdlfile.h"
#include "frame/dialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FmStdsEditor : public QDialog, public DlgLoadHandler {
public:
    explicit FmStdsEditor(QWidget* parent = nullptr);
    void FormLoad() override;
    void done(int result) override;

    QLineEdit* Tb(const std::string& name) const;
    QComboBox* Cb(const std::string& name) const;
    QCheckBox* Ck(const std::string& name) const;
    QPushButton* Bt(const std::string& name) const;
    QWidget* Ctl(const std::string& name) const;

    // The measurement type in effect.
    uint8_t Type() const;
    void StdLayoutBlocks();
    void StdFillLists();
    void StdSetDefaults();
    void StdSetTexts();
    void StdSetHelpIds();
    bool StdLoadFile(const std::string& path);
    // False (after 14210, the focus in the box) when a box holds no number.
    bool StdFormToRec(InstrFileRec& rec);
    bool StdCheckBeforeSave();
    bool StdSaveFile(const std::string& path, bool& written);
    void TypeChange();
    // The entry check of a number box: true when it is empty or a number
    // (then clamped).
    bool EntryCheck(QLineEdit* box);
    bool DescrCheck();
    void New();
    void Open();
    bool Save();

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    std::string Title() const;
    bool SaveQuestion();
    uint8_t RefCode() const;
    uint8_t UnitCode() const;
    void ClampChBw(const char* bw, const char* span, bool first);
    void ClampSpan(const char* bw, const char* span, bool first);
    std::map<std::string, QWidget*> ctl_;
    bool unloadAtOnce_ = false;
    bool checking_ = false;
    bool laying_ = false;
};

void EdShowStandardsEditor();
