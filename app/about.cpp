#include "app/about.h"

#include <gnu/libc-version.h>

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>
#include <algorithm>
#include <filesystem>

#include "app/startup.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/help.h"
#include "platform/cp1252.h"
#include "platform/dynlib.h"

namespace {

// The date this release of the program was built, as the About box shows it.
constexpr const char* kAboutBuildDate = "November 30, 2011";
constexpr const char* kNoVersion = "?.?.?.?";
constexpr const char* kProgramRow = "orvista";
constexpr const char* kHelpRow = "help";

// The toolkit's libraries and the C library, by the names the loader knows.
const char* const kSystemRows[] = {"libQt6Core.so.6",   "libQt6Gui.so.6",     "libQt6Widgets.so.6",
                                   "libQt6PrintSupport.so.6", "libQt6Network.so.6", "libc.so.6"};

int LibOfRow(const std::string& name) {
    for (int i = 0; i < LibCount; ++i)
        if (name == LibFileName(static_cast<LibId>(i))) return i;
    return -1;
}

// Tab stops of the list at 70 and 140 dialog units (a dialog unit is a
// quarter of the average character width), moved right as far as the longest
// file name needs: the system's library names are longer than the design's.
int InfoTabStop(const QFont& font, int stop) {
    const QFontMetrics fm(font);
    const int unit = fm.averageCharWidth();
    int widest = 0;
    for (const char* name : kSystemRows) widest = std::max(widest, fm.horizontalAdvance(QString::fromLatin1(name)));
    const int first = std::max(70 * unit / 4, widest + 2 * unit);
    return stop == 0 ? first : first + 70 * unit / 4;
}

QPixmap InstrumentPicture() {
    QPixmap pm(96, 140);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.setBrush(QColor(0x50, 0x58, 0x68));
    p.drawRoundedRect(QRectF(4, 4, 88, 132), 10, 10);
    p.setBrush(QColor(0x10, 0x20, 0x30));
    p.drawRect(QRectF(14, 14, 68, 50));
    p.setPen(QPen(QColor(0xff, 0xff, 0x60), 1.5));
    QPainterPath trace;
    for (int x = 0; x <= 64; x += 2) {
        const double t = (x - 34) / 6.0;
        const double y = 58 - 34 / (1 + t * t) - (x % 6 == 0 ? 2 : 0);
        if (x == 0)
            trace.moveTo(16 + x, y);
        else
            trace.lineTo(16 + x, y);
    }
    p.drawPath(trace);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xc8, 0xd0));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) p.drawRoundedRect(QRectF(16 + col * 17, 76 + row * 14, 12, 9), 2, 2);
    return pm;
}

}  // namespace

// ---- FmAbout -------------------------------------------------------------------------

FmAbout::FmAbout() {
    setObjectName("FmAbout");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    LbProd = new QLabel(this);
    LbProd->setObjectName("LbProd");
    QFont bold = LbProd->font();
    bold.setBold(true);
    LbProd->setFont(bold);
    LbUse1 = new QLabel(this);
    LbUse1->setObjectName("LbUse1");
    LbCopy = new QLabel(this);
    LbCopy->setObjectName("LbCopy");
    LbCopy->setWordWrap(true);
    LbVers = new QLabel(this);
    LbVers->setObjectName("LbVers");
    ImInstr = new QLabel(this);
    ImInstr->setObjectName("ImInstr");
    ImInstr->setPixmap(InstrumentPicture());
    BtClose = new QPushButton(this);
    BtClose->setObjectName("BtClose");
    BtInfo = new QPushButton(this);
    BtInfo->setObjectName("BtInfo");
    BtHelp = new QPushButton(this);
    BtHelp->setObjectName("BtHelp");
    for (QPushButton* b : {BtClose, BtHelp}) b->setAutoDefault(false);
    BtInfo->setDefault(true);

    ImInstr->setGeometry(12, 12, 96, 140);
    LbProd->setGeometry(124, 14, 300, 18);
    LbUse1->setGeometry(124, 38, 300, 18);
    LbCopy->setGeometry(124, 62, 300, 48);
    LbVers->setGeometry(124, 116, 300, 18);
    BtClose->setGeometry(124, 160, 92, 26);
    BtInfo->setGeometry(228, 160, 92, 26);
    BtHelp->setGeometry(332, 160, 92, 26);
    setFixedSize(440, 200);

    FrmSetStatusHelp(BtClose, 11703);
    FrmSetStatusHelp(BtHelp, 11705);
    FrmSetStatusHelp(BtInfo, 10012);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(BtClose),
                       static_cast<QWidget*>(BtHelp), static_cast<QWidget*>(BtInfo)})
        w->installEventFilter(this);

    connect(BtClose, &QPushButton::clicked, this, [this] { DlgUnload(this, 0); });
    connect(BtInfo, &QPushButton::clicked, this, [] {
        StatCmdBegin();
        FmInfo info;
        DlgShowModal(&info);
        StatCmdEnd();
    });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 10007); });
}

void FmAbout::FormLoad() {
    FmInitLang();
    FmInitHelp();
    DlgBegin(this, false);
    FmInit();
}

void FmAbout::FmInit() { LbVers->setText(Cp1252ToQ(AboutVersionLine())); }

void FmAbout::FmInitHelp() {
    setProperty("helpId", 10000);
    BtClose->setProperty("helpId", 10003);
    BtInfo->setProperty("helpId", 10011);
    BtHelp->setProperty("helpId", 10005);
}

void FmAbout::FmInitLang() {
    LangFormSet(this, 10000, 10000);
    LangCtrlSet(LbProd, 10013);
    LangCtrlSet(LbUse1, 10014);
    LangCtrlSet(LbCopy, 10015);
    LangCtrlSet(BtClose, 10003);
    LangCtrlSet(BtInfo, 10011);
    LangCtrlSet(BtHelp, 10005);
}

void FmAbout::keyPressEvent(QKeyEvent* ev) {
    // Esc opens the version information, as Enter does; the box closes
    // only through Close or its close box.
    if (ev->key() == Qt::Key_Escape || ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
        BtInfo->click();
        ev->accept();
        return;
    }
    QDialog::keyPressEvent(ev);
}

bool FmAbout::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    return QDialog::eventFilter(watched, ev);
}

// ---- FmInfo ----------------------------------------------------------------------------

FmInfo::FmInfo() {
    setObjectName("FmInfo");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    LbFileName = new QLabel(this);
    LbFileName->setObjectName("LbFileName");
    LbFileVer = new QLabel(this);
    LbFileVer->setObjectName("LbFileVer");
    LbProdVer = new QLabel(this);
    LbProdVer->setObjectName("LbProdVer");
    TbInfo = new QPlainTextEdit(this);
    TbInfo->setObjectName("TbInfo");
    TbInfo->setReadOnly(true);
    TbInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette pal = TbInfo->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    TbInfo->setPalette(pal);
    BtClose = new QPushButton(this);
    BtClose->setObjectName("BtClose");
    BtHelp = new QPushButton(this);
    BtHelp->setObjectName("BtHelp");
    BtHelp->setAutoDefault(false);

    const int col1 = 8 + InfoTabStop(TbInfo->font(), 0), col2 = 8 + InfoTabStop(TbInfo->font(), 1);
    const int unit = QFontMetrics(TbInfo->font()).averageCharWidth();
    LbFileName->setGeometry(12, 10, col1 - 8, 18);
    LbFileVer->setGeometry(8 + col1, 10, col2 - col1, 18);
    LbProdVer->setGeometry(8 + col2, 10, col2 - col1 + 40, 18);
    const int width = col2 + 70 * unit / 4 + 40;
    TbInfo->setGeometry(8, 30, width, 220);
    BtClose->setGeometry(width - 196, 260, 92, 26);
    BtHelp->setGeometry(width - 92, 260, 92, 26);
    setFixedSize(width + 16, 296);

    FrmSetStatusHelp(TbInfo, 18113);
    FrmSetStatusHelp(BtClose, 11701);
    FrmSetStatusHelp(BtHelp, 11705);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(TbInfo),
                       static_cast<QWidget*>(BtClose), static_cast<QWidget*>(BtHelp)})
        w->installEventFilter(this);

    connect(BtClose, &QPushButton::clicked, this, [this] { DlgUnload(this, 0); });
    connect(BtHelp, &QPushButton::clicked, this, [this] { HlpShowContext(this, 18107); });
}

void FmInfo::FormLoad() {
    InfoLangInit();
    InfoHelpIds();
    DlgBegin(this, false);
    InfoFill();
}

void FmInfo::InfoLangInit() {
    LangFormSet(this, 18100, 18100);
    LangCtrlSet(LbFileName, 18110);
    LangCtrlSet(LbFileVer, 18111);
    LangCtrlSet(LbProdVer, 18112);
    LangCtrlSet(BtClose, 18103);
    LangCtrlSet(BtHelp, 18105);
}

void FmInfo::InfoHelpIds() {
    setProperty("helpId", 18100);
    TbInfo->setProperty("helpId", 18100);
    BtClose->setProperty("helpId", 18103);
    BtHelp->setProperty("helpId", 18105);
}

void FmInfo::InfoFill() {
    QTextOption option = TbInfo->document()->defaultTextOption();
    option.setTabArray({static_cast<qreal>(InfoTabStop(TbInfo->font(), 0)),
                        static_cast<qreal>(InfoTabStop(TbInfo->font(), 1))});
    TbInfo->document()->setDefaultTextOption(option);
    TbInfo->setPlainText(Cp1252ToQ(InfoText()));
}

bool FmInfo::eventFilter(QObject* watched, QEvent* ev) {
    FrmStatusHelpEvent(this, watched, ev);
    return QDialog::eventFilter(watched, ev);
}

// ---- module functions ------------------------------------------------------------------

void AboutShow() {
    FmAbout about;
    DlgShowModal(&about);
}

std::string AboutVersionLine() {
    return LangStr1Arg(10016, ProjVersionText()) + " (" + kAboutBuildDate + ")";
}

std::string InfoFourParts(const std::string& version) {
    if (version.empty()) return version;
    int dots = 0;
    for (char c : version)
        if (c == '.') ++dots;
    std::string v = version;
    for (; dots < 3; ++dots) v += ".0";
    return v;
}

bool InfoVersionRead(const std::string& path, std::string& fileVersion, std::string& productVersion) {
    fileVersion = productVersion = kNoVersion;
    const std::string name = std::filesystem::path(path).filename().string();
    std::string file, product;
    const int lib = LibOfRow(name);
    if (lib >= 0) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::path(LibProgramFolder()) / name, ec)) return false;
        auto version = reinterpret_cast<const char* (*)()>(LibResolve(static_cast<LibId>(lib), "OrvLibVersion"));
        const char* v = version ? version() : nullptr;
        if (!v || !*v) return false;
        file = product = v;
    } else if (name == kProgramRow) {
        file = product = ProjVersionText();
    } else if (name.rfind("libQt6", 0) == 0) {
        // The toolkit that runs, and the one the program was built against.
        file = qVersion();
        product = QT_VERSION_STR;
    } else if (name == "libc.so.6") {
        file = product = gnu_get_libc_version();
    } else {
        return false;
    }
    fileVersion = InfoFourParts(file);
    productVersion = InfoFourParts(product);
    return true;
}

std::string InfoText() {
    std::string text;
    auto row = [&](const std::string& name, const std::string& fileVer, const std::string& prodVer) {
        return name + "\t" + fileVer + "\t" + prodVer;
    };
    std::string fv, pv;
    // The program's own row shows its product version; its file version
    // part is not kept.
    if (InfoVersionRead(kProgramRow, fv, pv)) {
        fv = "0.0.0.0";
        if (pv.size() >= 3) pv = pv.substr(0, pv.size() - 3) + "0.0";
    }
    text += row(kProgramRow, fv, pv) + "\n";
    // The help has no version of its own: it carries the trace library's,
    // with the help's major number.
    fv = pv = kNoVersion;
    if (!HlpFolder().empty()) {
        std::string wfv, wpv;
        if (InfoVersionRead(LibFileName(LibWav), wfv, wpv)) {
            fv = "12" + wfv.substr(wfv.find('.'));
            pv = wpv;
        }
    }
    text += row(kHelpRow, fv, pv) + "\n";
    for (LibId lib : {LibGen, LibImg, LibLng, LibWav}) {
        InfoVersionRead(LibFileName(lib), fv, pv);
        text += row(LibFileName(lib), fv, pv) + "\n";
    }
    for (const char* name : kSystemRows) {
        InfoVersionRead(name, fv, pv);
        text += "\n" + row(name, fv, pv);
    }
    return text;
}
