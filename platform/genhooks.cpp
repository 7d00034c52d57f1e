// The save dialog is Qt's own file dialog (its widget form, so that the name
// field and the file type list can be reached), shown through the dialog
// seam. liborvgen keeps the rules of the extensions: the dialog asks its two
// callbacks when the file type changes and when Save is pressed, and asks
// before it replaces a file only once the name is final.
#include "platform/genhooks.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <cstring>
#include <string>

#include "orvgen.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"
#include "platform/filedialog.h"
#include "platform/files.h"
#include "platform/hwnd.h"

namespace {

// Dialog flags the Qt dialog honours; the others have no meaning here.
constexpr int32_t kOfnOverwritePrompt = 0x2;
constexpr int32_t kOfnShowHelp = 0x10;
constexpr int32_t kOfnPathMustExist = 0x800;

// Longest name field a callback may give back (bytes with the NUL).
constexpr int32_t kNameMax = 4096;

GenHelpFn gHelp = nullptr;
bool gSaveDlgOpen = false;

using NameRule = int32_t (*)(const GenSaveDlgRequest*, const char*, int16_t, char*, int32_t);

// Asks one of liborvgen's name rules about the text of the name field; true
// with the new text when the field is to change. The rules work on
// Windows-1252, which a Linux file name need not fit: such a name is asked in
// a stand-in form ("?" for what the code page lacks) and, for a rule that
// only appends (appendOnly), gets just the ending the rule adds; a rule that
// rewrites the name leaves such a name alone.
bool NameRuleAnswer(NameRule rule, const GenSaveDlgRequest* req, const QString& field, int16_t index,
                    bool appendOnly, QString& out) {
    if (!rule || field.isEmpty()) return false;
    const std::string bytes = Cp1252FromQ(field);
    const bool exact = Cp1252ToQ(bytes) == field;
    if (!exact && !appendOnly) return false;
    char fixed[kNameMax] = {0};
    if (rule(req, bytes.c_str(), index, fixed, kNameMax) != 1) return false;
    fixed[kNameMax - 1] = 0;
    const std::string answer = fixed;
    if (exact) {
        out = Cp1252ToQ(answer);
    } else {
        if (answer.size() <= bytes.size()) return false;
        out = field + Cp1252ToQ(answer.substr(bytes.size()));
    }
    return out != field;
}

// "description|pattern|..." as Qt name filters, one per pair; several masks
// of a pattern are separated by ";" there and by blanks here.
QStringList SaveDlgFilters(const char* filter) {
    const QStringList parts = Cp1252ToQ(filter ? filter : "").split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(';', ' ');
        filters << parts[i] + " (" + masks.simplified() + ")";
    }
    return filters;
}

class DlgFileSave : public QFileDialog {
public:
    DlgFileSave(const GenSaveDlgRequest* req, QWidget* owner) : QFileDialog(owner), req_(req) {
        setObjectName("DlgFileSave");
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontConfirmOverwrite);  // asked in accept, through the seam
        setOption(QFileDialog::HideNameFilterDetails);  // the descriptions name their masks
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        FileDlgFitColumns(*this);
        if (req->Title && *req->Title) setWindowTitle(Cp1252ToQ(req->Title));
        filters_ = SaveDlgFilters(req->Filter);
        if (!filters_.isEmpty()) {
            setNameFilters(filters_);
            const int index = req->FilterIndex >= 1 && req->FilterIndex <= filters_.size() ? req->FilterIndex : 1;
            selectNameFilter(filters_[index - 1]);
        }
        const QString dir = FsPathToQ(req->InitDir ? req->InitDir : "");
        if (!dir.isEmpty() && QFileInfo(dir).isDir()) setDirectory(dir);
        const QString name = FsPathToQ(req->InitName ? req->InitName : "");
        if (!name.isEmpty()) {
            selectFile(name);
            if (QLineEdit* edit = NameEdit()) edit->setText(name);
        }
        setProperty("helpId", req->HelpId);
        if ((req->Flags & kOfnShowHelp) && gHelp) {
            if (auto* buttons = findChild<QDialogButtonBox*>("buttonBox")) {
                buttons->addButton(QDialogButtonBox::Help);
                connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { gHelp(this, req_->HelpId); });
            }
        }
        if (QComboBox* types = TypeList()) {
            // Runs after the dialog's own handler, which has already swapped
            // the extension for the new type's first mask as it is spelt.
            connect(types, qOverload<int>(&QComboBox::activated), this, [this](int row) {
                QLineEdit* edit = NameEdit();
                QString fixed;
                if (edit && NameRuleAnswer(req_->TypeChanged, req_, edit->text(), int16_t(row + 1), false, fixed))
                    edit->setText(fixed);
            });
        }
    }

    // The 1-based filter pair chosen, 0 when the caller gave none.
    int16_t SelectedIndex() const {
        if (filters_.isEmpty()) return 0;
        if (QComboBox* types = TypeList()) return int16_t(types->currentIndex() + 1);
        return int16_t(filters_.indexOf(selectedNameFilter()) + 1);
    }

    void accept() override {
        // A name without extension gets the type's and is checked once more.
        if (QLineEdit* edit = NameEdit()) {
            for (int round = 0; round < 3; ++round) {
                QString fixed;
                if (!NameRuleAnswer(req_->FileOk, req_, edit->text(), SelectedIndex(), true, fixed)) break;
                edit->setText(fixed);
            }
        }
        const QStringList files = selectedFiles();
        if (files.isEmpty()) return QFileDialog::accept();
        const QFileInfo info(files.first());
        if (info.isDir()) return QFileDialog::accept();  // goes into the folder
        if ((req_->Flags & kOfnPathMustExist) && !info.absoluteDir().exists()) {
            Tell(QMessageBox::Warning,
                 QFileDialog::tr("%1\nDirectory not found.\nPlease verify the correct directory name was given.")
                     .arg(info.absolutePath()),
                 QMessageBox::Ok);
            return;
        }
        if ((req_->Flags & kOfnOverwritePrompt) && info.exists() &&
            Tell(QMessageBox::Warning,
                 QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        QFileDialog::accept();
    }

private:
    QLineEdit* NameEdit() const { return findChild<QLineEdit*>("fileNameEdit"); }
    QComboBox* TypeList() const { return findChild<QComboBox*>("fileTypeCombo"); }

    int Tell(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, windowTitle(), text, buttons, this);
        box.setObjectName("MsgBox");
        if (buttons & QMessageBox::No) box.setDefaultButton(QMessageBox::No);
        return SeamExec(&box);
    }

    const GenSaveDlgRequest* req_;
    QStringList filters_;
};

int32_t HookSaveDlg(const GenSaveDlgRequest* req, char* path, int32_t pathSize, int16_t* filterIndex) {
    if (!req || !path || pathSize <= 0 || gSaveDlgOpen || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    try {
        gSaveDlgOpen = true;
        DlgFileSave dialog(req, HwndWidget(req->Owner));
        const bool ok = SeamExec(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        gSaveDlgOpen = false;
        if (!ok) return 0;
        const std::string chosen = FsPathFromQ(dialog.selectedFiles().first());
        if (chosen.empty() || chosen.size() >= size_t(pathSize)) return 0;
        std::memcpy(path, chosen.c_str(), chosen.size() + 1);
        if (filterIndex) *filterIndex = dialog.SelectedIndex();
        return 1;
    } catch (...) {
        gSaveDlgOpen = false;
        return 0;
    }
}

// Qt hands out no single event nor a handler's result: one pass over what is
// waiting, answered as a message whose handler returned 0.
int32_t HookProcessEvent() {
    try {
        DoEvents();
    } catch (...) {
    }
    return 0;
}

intptr_t HookWindowAt(int32_t x, int32_t y) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    return HwndOf(QApplication::widgetAt(x, y));
}

}  // namespace

void GenHooksRegister(GenHelpFn help) {
    gHelp = help;
    GenHooks hooks{};
    hooks.SaveDlg = HookSaveDlg;
    hooks.ProcessEvent = HookProcessEvent;
    hooks.WindowAt = HookWindowAt;
    GenSetHooks(&hooks);
}

void GenHooksUnregister() {
    GenSetHooks(nullptr);
    gHelp = nullptr;
}
