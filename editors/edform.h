// The parts every table editor form has (name, description, extension
// choice, the command buttons) and the event plumbing of the workflow: change
// tracking, the checks on leaving a field, the check of the focused field
// before a button acts, key navigation and the save question on closing.
#pragma once

#include <QDialog>
#include <functional>

#include "editors/edflow.h"
#include "frame/dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class EdForm : public QDialog, public DlgLoadHandler, public EdFormOps {
public:
    explicit EdForm(const char* objectName);

    QLineEdit* TbName = nullptr;
    QLineEdit* TbDescr = nullptr;
    QComboBox* CbExt = nullptr;
    QLabel* LbName = nullptr;
    QLabel* LbDescr = nullptr;
    QPushButton* BtNew = nullptr;
    QPushButton* BtOpen = nullptr;
    QPushButton* BtSave = nullptr;
    QPushButton* BtClose = nullptr;
    QPushButton* BtSort = nullptr;
    QPushButton* BtHelp = nullptr;

    // The check a field runs when the focus leaves it (the same as the event
    // filter runs); false when it refused and took the focus back.
    bool Leave(QWidget* field);
    bool Started() const { return started_; }

    // EdFormOps parts that are the same for every form.
    QWidget* EdWindow() override { return this; }
    std::string EdName() override;
    std::string EdExtText() override;
    void EdFocusName() override;
    void EdSetCaption(const std::string& caption) override;

    void done(int result) override;

protected:
    // The form's own check of a field it leaves; true for fields without one.
    virtual bool FieldCheck(QWidget* field) = 0;
    // The grid cell a widget is (1-based column, 0-based row); false if none.
    virtual bool CellOf(QWidget* w, int& col, int& row) = 0;
    virtual QWidget* CellAt(int col, int row) = 0;
    virtual int GridCols() = 0;
    // The form's lists, filled at start before a file is loaded.
    virtual void FillLists() {}

    // Start: the started flag, DlgBegin, the extension list, the load of
    // gEdPath; false when the load failed and the form closes at once.
    bool StartBegin();
    void StartEnd();
    // Connects a button to a command that runs only when the focused field
    // accepts being left.
    void Command(QPushButton* button, std::function<void()> action);
    // Watches a field for leaving and, for cells, the navigation keys.
    void Watch(QWidget* field);
    void TrackChange(QLineEdit* box);
    void Refocus(QWidget* field);
    static QRect Twips(int left, int top, int width, int height);

    bool eventFilter(QObject* watched, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

    bool started_ = false;
    bool startFailed_ = false;
    bool refused_ = false;
    bool ending_ = false;
};
