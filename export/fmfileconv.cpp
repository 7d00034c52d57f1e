/*
 * Asks for the destination folder and file type of a conversion. FormLoad proposes both from
 * gConvSelection. The Save button runs FileConvSave, which checks or makes the folder and writes
 * gConvTargetDir and gConvTargetExt, and the dialog is unloaded with result 0 only when that
 * succeeds. Status texts hang on the controls as a property that the event filter reads.
 */
#include "export/fmfileconv.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "export/filecmds.h"
#include "export/fileopen.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/filesvc.h"
#include "frame/gnl.h"
#include "frame/help.h"
#include "frame/parse.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace {

// 15 twips make a pixel: the form's 6405 by 1740 becomes 427 by 116.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

bool IsPicture(const std::string& name) {
    const std::string ext = FileUpperExt(name);
    return ext == ".BMP" || ext == ".PCX" || ext == ".PNG" || ext == ".WMF";
}

}  // namespace

// One picture among the files is enough to set pictures. A folder and the names "a.csv" and
// "b.bmp", joined by NULs, give true; the folder part itself is not tested.
void FileConvFromSelection(const std::string& selection, std::string& folder, bool& pictures) {
    pictures = false;
    const size_t nul = selection.find('\0');
    if (nul != std::string::npos) {
        folder = selection.substr(0, nul);
        size_t b = nul + 1;
        // b may equal the size once, when a NUL ends the text; substr accepts that position and
        // returns an empty name, which is no picture.
        while (b <= selection.size()) {
            size_t e = selection.find('\0', b);
            if (e == std::string::npos) e = selection.size();
            if (IsPicture(selection.substr(b, e - b))) pictures = true;
            b = e + 1;
        }
    } else {
        folder = std::filesystem::path(selection).parent_path().string();
        pictures = IsPicture(selection);
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
}

// A picture source rules out the sweep formats for the whole batch, because the one type chosen
// applies to each file.
std::vector<FileConvType> FileConvTypes(bool pictures) {
    std::vector<FileConvType> out;
    if (!pictures) out = {{11922, ".zqs"}, {11921, ".csv"}, {11928, ".txt"}};
    out.insert(out.end(), {{11920, ".bmp"}, {11926, ".pcx"}, {11925, ".png"}, {11923, ".wmf"}});
    return out;
}

FmFileConv::FmFileConv() {
    setObjectName("FmFileConv");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips(0, 0, 6405, 1740).size());
    // Moves over the bare form must arrive without a button held, since mouseMoveEvent clears the
    // status text there.
    setMouseTracking(true);
    LbDir = new QLabel(this);
    LbDir->setObjectName("LbDir");
    LbDir->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The right-aligned labels may reach into the margin on their left: the
    // sans font that stands in for the dialog font runs a little wider.
    LbDir->setGeometry(Twips(0, 240, 1215, 255));
    TbDir = new QLineEdit(this);
    TbDir->setObjectName("TbDir");
    TbDir->setGeometry(Twips(1320, 240, 2535, 285));
    BtBrowse = new QPushButton(this);
    BtBrowse->setObjectName("BtBrowse");
    BtBrowse->setGeometry(Twips(3960, 240, 855, 375));
    LbType = new QLabel(this);
    LbType->setObjectName("LbType");
    LbType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LbType->setGeometry(Twips(0, 720, 1215, 255));
    CbType = new QComboBox(this);
    CbType->setObjectName("CbType");
    CbType->setEditable(false);
    CbType->setGeometry(Twips(1320, 720, 3495, 315));
    BtClose = new QPushButton(this);
    BtClose->setObjectName("BtClose");
    BtClose->setGeometry(Twips(5040, 240, 1200, 375));
    BtCancel = new QPushButton(this);
    BtCancel->setObjectName("BtCancel");
    BtCancel->setGeometry(Twips(5040, 720, 1200, 375));
    BtHelp = new QPushButton(this);
    BtHelp->setObjectName("BtHelp");
    BtHelp->setGeometry(Twips(5040, 1200, 1200, 375));
    // The labels' access keys lead to their boxes.
    LbDir->setBuddy(TbDir);
    LbType->setBuddy(CbType);
    for (QPushButton* b : {BtBrowse, BtClose, BtCancel, BtHelp}) {
        // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter could
        // then press one of them.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    const std::pair<QWidget*, int32_t> help[] = {{LbDir, 11863}, {TbDir, 11863}, {BtBrowse, 11861},
                                                 {LbType, 11865}, {BtClose, 11866}, {BtCancel, 11867},
                                                 {BtHelp, 11705}};
    for (const auto& [w, id] : help) {
        w->setProperty("statusId", id);
        w->installEventFilter(this);
    }
    connect(BtBrowse, &QPushButton::clicked, this, [this] { FileConvBrowse(this); });
    connect(BtClose, &QPushButton::clicked, this, [this] {
        if (FileConvSave(this)) DlgUnload(this, 0);
    });
    connect(BtCancel, &QPushButton::clicked, this, [this] { DlgUnload(this, 1); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 11857); });
}

// Shows a control's status text on entry and on each move, then hands the event to the base class,
// so nothing is consumed here.
bool FmFileConv::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        const QVariant id = watched->property("statusId");
        if (id.isValid()) StatHelpLng(id.toInt());
    }
    return QDialog::eventFilter(watched, event);
}

void FmFileConv::mouseMoveEvent(QMouseEvent* event) {
    StatClearHelp();
    QDialog::mouseMoveEvent(event);
}

void FmFileConv::FormLoad() {
    LangFormSet(this, 11850, 11850);
    LangCtrlSet(LbDir, 11862);
    LangCtrlSet(BtBrowse, 11860);
    LangCtrlSet(LbType, 11864);
    LangCtrlSet(BtClose, 11853);
    LangCtrlSet(BtCancel, 11852);
    LangCtrlSet(BtHelp, 11855);
    setProperty("helpId", 11850);
    BtClose->setProperty("helpId", 11853);
    BtCancel->setProperty("helpId", 11852);
    BtHelp->setProperty("helpId", 11855);
    BtBrowse->setProperty("helpId", 11860);
    CbType->setProperty("helpId", 11864);
    TbDir->setProperty("helpId", 11862);
    DlgBegin(this, false);

    // Cleared so that nothing of an earlier conversion remains; the extension stays empty until
    // Save.
    gConvTargetDir.clear();
    gConvTargetExt.clear();
    std::string folder;
    bool pictures = false;
    FileConvFromSelection(gConvSelection, folder, pictures);
    TbDir->setText(FsPathToQ(folder));
    gConvTargetDir = folder;
    CbType->clear();
    for (const FileConvType& t : FileConvTypes(pictures)) CbType->addItem(Cp1252ToQ(LangStr(t.id)));
    // Preselects .bmp for pictures, index 0 of the short list, and otherwise .csv, index 1 of the
    // full list behind .zqs.
    CbType->setCurrentIndex(pictures ? 0 : 1);
}

void FileConvBrowse(FmFileConv* form) {
    const std::string chosen =
        GnlBrowseFolder(form, LangStr(13930), FsPathFromQ(form->TbDir->text()));
    if (!chosen.empty()) form->TbDir->setText(FsPathToQ(chosen));
}

bool FileConvSave(FmFileConv* form) {
    const std::string folder = StrTrimBlanks(FsPathFromQ(form->TbDir->text()));
    // A missing folder is made at once, but only its last level, so /data/new works where /data
    // exists.
    if (!FileFolderExists(folder) && !FileMakeFolder(folder, true)) {
        form->TbDir->setFocus();
        return false;
    }
    gConvTargetDir = folder;
    gConvTargetExt.clear();
    const std::string text = Cp1252FromQ(form->CbType->currentText());
    // The list item holds only its caption, so the extension is found by comparing captions. The
    // full list is searched because it also contains the picture types of the short one.
    for (const FileConvType& t : FileConvTypes(false))
        if (LangStr(t.id) == text) gConvTargetExt = t.ext;
    return true;
}

// The form lives only for this call, so its choices reach the caller through the two target
// globals.
int16_t FmFileConvShow() {
    FmFileConv form;
    return DlgShow(&form);
}
