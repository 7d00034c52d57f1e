/*
 * Moves the program's settings between its INI file and the global records. IniLoadAll drops the
 * held copy of the file, reads group by group and calls each group's load hook once its values are
 * in place; IniSaveAll calls a group's save hook first, so that the record is current when it is
 * written, and flushes once at the end. The readers parse text without regard to the user's locale
 * and bring values outside their range to a limit or a default. The writers produce text that the
 * same readers understand.
 */
#include "frame/settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "frame/filesvc.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "platform/placement.h"

IniMainWinRec gIniMainWin;
// Holds the window state as the file gave it at the last load. IniPutMainWin writes it back in
// server mode, whatever state the window has by then.
int16_t gMainWinState = 2;
IniLastFileRec gIniLastFile;
std::string gIniKindPath[kIniKindCount];
IniPrintRec gIniPrint;
IniTransferRec gIniTransfer;
IniInstrRec gIniInstr;
IniScreenRec gIniScreen;
bool gShowToolbar = true;
bool gShowStatusbar = true;
bool gAutoTile = false;
std::string gIniMeasPerson[kIniMeasPersons];
IniAutoSaveRec gIniAutoSave;

// Both tables are null before any code runs, so a static initialiser in any source file can enter
// its hook without depending on the order in which files are initialised. A null entry means that
// the group has no hook.
void (*gIniLoadHook[IniGrpCount])() = {};
void (*gIniSaveHook[IniGrpCount])() = {};

namespace {

// This table and kKindFolder are both indexed by the kind number and must keep the same order:
// kind 2 is stored under "TfPath" and defaults to the "Transducer Factors" folder.
const char* const kKindKey[kIniKindCount] = {"CmPath", "LlPath", "TfPath", "CtPath", "StPath"};
const char* const kKindFolder[kIniKindCount] = {"Cable Models", "Limit Lines", "Transducer Factors",
                                                "Channel Tables", "Standards"};

// Blanks are spaces and tabs only. A text of nothing but blanks becomes empty, and blanks inside
// the text stay.
std::string TrimBlanks(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The data folder with its trailing "/": what a missing folder reads as.
std::string DataFolderSlash() {
    std::string f = FsDataFolder();
    if (f.empty() || f.back() != '/') f += '/';
    return f;
}

std::string DataSub(const char* name) { return DataFolderSlash() + name; }

bool FolderExists(const std::string& path) {
    // With an error code the test does not throw: a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// A folder key: trimmed, the data folder when the folder does not exist.
std::string GetFolder(const std::string& file, const char* section, const char* key, const std::string& def) {
    // The default is tested like a stored value, so a default folder that was never created also
    // gives the data folder. A folder that exists comes back as spelled, with no "/" added, while
    // the fallback ends in "/"; callers that append a file name must allow for both.
    std::string v;
    IniGetStr(file, section, key, def, v);
    v = TrimBlanks(v);
    return FolderExists(v) ? v : DataFolderSlash();
}

// In the usual rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// limits are compared as doubles before the cast, because casting a NaN or a value beyond the
// integer's range is undefined.
int64_t RoundHalfEven(double v, int64_t lo, int64_t hi) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);
    if (r < static_cast<double>(lo)) return lo;
    if (r > static_cast<double>(hi)) return hi;
    return static_cast<int64_t>(r);
}

// The default travels as text through the same parser as a stored value, so it must be spelled in
// a form that IniParseNumber reads.
double GetNumber(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& defText) {
    std::string v;
    PrfGetString(file, section, key, defText, v, 254);
    return IniParseNumber(v);
}

// Twips per pixel of the screen a widget is on (15 at 96 dpi).
double TwipsPerPixel(const QWidget* w) {
    // A twip is 1/1440 inch, so 96 dpi gives 15 twips per pixel and 144 dpi gives 10. The
    // horizontal resolution serves both directions. Without a widget the primary screen is used,
    // and without any screen 96 dpi.
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

QSize ScreenPixels(const QWidget* w) {
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(0, 0);
}

// The main window's rectangle in pixels into gIniMainWin, in twips.
void MainWinTwips(const QRect& g, double tpp) {
    gIniMainWin.winLeft = static_cast<float>(g.left() * tpp);
    gIniMainWin.winTop = static_cast<float>(g.top() * tpp);
    gIniMainWin.winWidth = static_cast<float>(g.width() * tpp);
    gIniMainWin.winHeight = static_cast<float>(g.height() * tpp);
}

// A floating key held within lo..hi, whatever the file says.
float GetSingleIn(const std::string& file, const char* section, const std::string& key, float def, float lo,
                  float hi) {
    // The default is clamped too, so a caller may pass one that lies outside the range, such as
    // the width of a very small screen.
    return std::clamp(IniGetSingle(file, section, key, def), lo, hi);
}

// A 16-bit key outside lo..hi reads as its default.
int16_t GetIntIn(const std::string& file, const char* section, const std::string& key, int16_t def, int16_t lo,
                 int16_t hi) {
    // IniGetInt has already limited the number to 16 bits: 70000 arrives as 32767 and, with a
    // smaller hi, becomes the default and not hi.
    const int16_t v = IniGetInt(file, section, key, def);
    return v < lo || v > hi ? def : v;
}

// Window placements in twips: far beyond any screen, yet every value an int
// of pixels can hold.
constexpr float kIniTwipsMax = 32767.0f * 15.0f;
// The least size of the main window in pixels.
const QSize kIniMainMinPixels(320, 240);
// Page margins and picture positions in inches: more than any paper.
constexpr float kIniInchesMax = 100.0f;
// The rates the link can be set to; 0 is the highest.
constexpr int32_t kIniBaudRates[] = {0, 9600, 19200, 38400, 57600, 115200};
// The spellings are compared exactly when the type is read, so upper case matters.
const char* const kIniAutoSaveTypes[] = {"ZQS", "CSV", "TXT", "BMP", "PCX", "PNG", "WMF"};

}  // namespace

// ---- accessors ----------------------------------------------------------------

std::string IniFileName() { return FsSettingsFolder() + "/Orvista.ini"; }

// Reads the number at the start of the text and ignores what follows it: "12 dB" gives 12, "&H1F"
// gives 31, and a text that starts with no number gives 0. The point is the decimal separator in
// every region, so "1,5" gives 1.
double IniParseNumber(const std::string& text) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    if (text.size() >= i + 2 && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
        // Hexadecimal digits form an unsigned value: "&HFFFFFFFF" gives 4294967295, not -1. "&H"
        // without a digit after it gives 0.
        uint64_t v = 0;
        int digits = 0;
        for (size_t j = i + 2; j < text.size(); ++j) {
            char c = text[j];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) break;
            // Stopping at the ninth digit also keeps v from overflowing on a long text.
            if (++digits > 8) return static_cast<double>(UINT32_MAX);  // beyond 32 bits
            v = v * 16 + static_cast<uint64_t>(d);
        }
        return static_cast<double>(v);
    }
    // sign, digits, one ".", digits, exponent: the longest prefix that fits.
    size_t j = i;
    bool neg = false;
    // The sign is kept apart because from_chars accepts no leading "+"; it is applied to the
    // result at the end.
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) neg = text[j++] == '-';
    size_t start = j;
    bool digits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, digits = true;
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, digits = true;
    }
    // A lone sign or point is no number. Past this line the text holds at least one digit, so num
    // cannot be empty when its first character is looked at.
    if (!digits) return 0;
    size_t end = j;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        // The exponent counts only when a digit follows it. For "5e+" end stays behind the 5 and
        // the result is 5, while "5e+2" gives 500.
        size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
            end = k;
        }
    }
    std::string num = text.substr(start, end - start);
    if (num[0] == '.') num.insert(num.begin(), '0');
    double v = 0;
    // from_chars does not depend on the C locale, which Qt sets from the user's.
    auto res = std::from_chars(num.data(), num.data() + num.size(), v);
    if (res.ec == std::errc::result_out_of_range) v = HUGE_VAL;
    return neg ? -v : v;
}

// Writes up to seven significant digits with a point in every region, so 0.1 appears as "0.1" and
// not with the extra digits of its binary value. Large numbers take an exponent, written with a
// capital E: 1e10 becomes "1E+10". Negative zero and NaN are both written as "0".
std::string IniSingleText(float value) {
    if (value == 0 || std::isnan(value)) return "0";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

int32_t IniGetStr(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& def, std::string& out) {
    return static_cast<int32_t>(PrfGetString(file, section, key, def, out, 254));
}

// The value passes through a double, which holds every 32-bit integer exactly. A fraction is
// rounded and an excess is limited: "2.5" gives 2 and "3000000000" gives 2147483647.
int32_t IniGetLong(const std::string& file, const std::string& section, const std::string& key, int32_t def) {
    return static_cast<int32_t>(
        RoundHalfEven(GetNumber(file, section, key, std::to_string(def)), INT32_MIN, INT32_MAX));
}

int16_t IniGetInt(const std::string& file, const std::string& section, const std::string& key, int16_t def) {
    return static_cast<int16_t>(
        RoundHalfEven(GetNumber(file, section, key, std::to_string(def)), INT16_MIN, INT16_MAX));
}

float IniGetSingle(const std::string& file, const std::string& section, const std::string& key, float def) {
    double v = GetNumber(file, section, key, IniSingleText(def));
    // The limits are the largest finite float of either sign. They are tested before the cast,
    // since a double beyond them, infinity included, must not reach a float as it is.
    if (v > 3.4028234663852886e38) return 3.4028234663852886e38f;
    if (v < -3.4028234663852886e38) return -3.4028234663852886e38f;
    return static_cast<float>(v);
}

// Only the integer 1 is true: "1", "+1" and "1 yes" are, while "0", "-1", "10", "true" and an
// empty text are not. A value that cannot be read therefore gives false, whatever the default is.
bool IniGetBool(const std::string& file, const std::string& section, const std::string& key, bool def) {
    std::string v;
    PrfGetString(file, section, key, def ? "1" : "0", v, 254);
    // The leading decimal integer, as the profile routine reads integers.
    size_t i = v.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    bool neg = false;
    if (v[i] == '-' || v[i] == '+') neg = v[i++] == '-';
    // The loop ends as soon as n reaches 10, so a long row of digits cannot overflow, and such a
    // number is already known not to be 1.
    int64_t n = 0;
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i])) && n < 10) n = n * 10 + (v[i++] - '0');
    return !neg && n == 1 && (i >= v.size() || !std::isdigit(static_cast<unsigned char>(v[i])));
}

int32_t IniGetColor(const std::string& file, const std::string& section, const std::string& key, int32_t def) {
    const double n = GetNumber(file, section, key, std::to_string(def));
    // Beyond 32 bits (which the integer read would clamp to a limit) is no
    // colour either.
    if (!(n >= double(INT32_MIN) && n <= double(0xFFFFFF))) return def;
    const int32_t v = static_cast<int32_t>(RoundHalfEven(n, INT32_MIN, INT32_MAX));
    if (v >= 0) return v;
    // A negative value is a system colour code (high bit and a colour index);
    // any other negative number is no colour.
    const uint32_t u = static_cast<uint32_t>(v);
    // For example, -2147483643 is 0x80000005: the masked middle bits are zero, and index 5 is then
    // held against the highest system colour. -1 is 0xFFFFFFFF, fails the mask and gives the
    // default.
    return (u & 0x7FFFFF00u) == 0 && (u & 0xFFu) <= kIniSysColorMax ? v : def;
}

int32_t IniGetTimeout(const std::string& file, const std::string& section, const std::string& key, int32_t def) {
    // Outside 1 to 65535 ms the value is no time-out anyone chose (a negative
    // or a huge number would make every silent instrument cost a minute):
    // it reads as the key's default.
    const double v = GetNumber(file, section, key, std::to_string(def));
    // The range is tested before rounding: 0.9 gives the default, not 1, while 1.5 passes and
    // becomes 2.
    return v >= 1 && v <= 65535 ? static_cast<int32_t>(RoundHalfEven(v, 1, 65535)) : def;
}

// Each missing edge reads as -1. The prefix is joined directly to the edge's name, so "Pict0"
// reads "Pict0Left", "Pict0Top", "Pict0Width" and "Pict0Height".
void IniGetRect(const std::string& file, const std::string& section, const std::string& prefix, IniRectRec& r) {
    r.left = IniGetSingle(file, section, prefix + "Left", -1);
    if (r.left < -1) r.left = -1;
    r.top = IniGetSingle(file, section, prefix + "Top", -1);
    r.width = IniGetSingle(file, section, prefix + "Width", -1);
    r.height = IniGetSingle(file, section, prefix + "Height", -1);
}

// The lower limit is -1 and not 0, so that the mark of a missing key survives the clamp. A stored
// 250 becomes 100 and -7 becomes -1.
void IniGetPageRect(const std::string& file, const std::string& section, const std::string& prefix, IniRectRec& r) {
    IniGetRect(file, section, prefix, r);
    for (float* v : {&r.left, &r.top, &r.width, &r.height}) *v = std::clamp(*v, -1.0f, kIniInchesMax);
}

// This overload also trims the caller's string, so memory and file hold the same text afterwards.
// A modifiable string selects it; literals, temporaries and members reached through a const
// reference go to the overload below and stay unchanged.
void IniPutStr(const std::string& file, const std::string& section, const std::string& key, std::string& text) {
    text = TrimBlanks(text);
    PrfPutString(file, section, key, text);
}

void IniPutStr(const std::string& file, const std::string& section, const std::string& key, const std::string& text) {
    PrfPutString(file, section, key, TrimBlanks(text));
}

void IniPutBool(const std::string& file, const std::string& section, const std::string& key, bool flag) {
    PrfPutString(file, section, key, flag ? "1" : "0");
}

void IniPutInt(const std::string& file, const std::string& section, const std::string& key, int16_t value) {
    PrfPutString(file, section, key, std::to_string(value));
}

void IniPutLong(const std::string& file, const std::string& section, const std::string& key, int32_t value) {
    PrfPutString(file, section, key, std::to_string(value));
}

// The value is written as a signed decimal, so a system colour keeps the negative form by which
// IniGetColor recognises it.
void IniPutColor(const std::string& file, const std::string& section, const std::string& key, int32_t value) {
    PrfPutString(file, section, key, std::to_string(value));
}

void IniPutSingle(const std::string& file, const std::string& section, const std::string& key, float value) {
    PrfPutString(file, section, key, IniSingleText(value));
}

// The key endings must match those in IniGetRect; a rectangle written under a prefix is read back
// under the same one.
void IniPutRect(const std::string& file, const std::string& section, const std::string& prefix, const IniRectRec& r) {
    IniPutSingle(file, section, prefix + "Left", r.left);
    IniPutSingle(file, section, prefix + "Top", r.top);
    IniPutSingle(file, section, prefix + "Width", r.width);
    IniPutSingle(file, section, prefix + "Height", r.height);
}

// ---- groups ---------------------------------------------------------------

void IniGetMainWin(const std::string& file, QWidget* win) {
    IniMainWinRec& r = gIniMainWin;
    // 0 normal, 1 minimised, 2 maximised; anything else opens maximised.
    r.winState = GetIntIn(file, "Orvista", "WinState", 2, 0, 2);
    gMainWinState = r.winState;
    double tpp = TwipsPerPixel(win);
    QSize screen = ScreenPixels(win);
    float sw = static_cast<float>(screen.width() * tpp), sh = static_cast<float>(screen.height() * tpp);
    const float t = kIniTwipsMax;
    // A size no one could work in (a value that is no number reads as 0)
    // opens the window at the least size its menus and toolbar need.
    const float minW = static_cast<float>(kIniMainMinPixels.width() * tpp);
    const float minH = static_cast<float>(kIniMainMinPixels.height() * tpp);
    // Width and height come before left and top, whose defaults depend on them. On a screen 1920
    // pixels wide at 15 twips per pixel sw is 28800; a stored width of 19200 without a stored left
    // gives 9600 twips, or 640 pixels, which puts the window against the right edge.
    r.winWidth = GetSingleIn(file, "Orvista", "WinWidth", sw, minW, t);
    r.winHeight = GetSingleIn(file, "Orvista", "WinHeight", sh, minH, t);
    r.winLeft = GetSingleIn(file, "Orvista", "WinLeft", sw - r.winWidth, -t, t);
    r.winTop = GetSingleIn(file, "Orvista", "WinTop", sh - r.winHeight, -t, t);
    // Without a window the record is still filled, measured against the primary screen.
    if (!win) return;
    Qt::WindowStates state = r.winState == 1 ? Qt::WindowMinimized
                             : r.winState == 2 ? Qt::WindowMaximized : Qt::WindowNoState;
    // The placement is the client area, as the writer takes it: a frame
    // position would move the window by its frame at every start. Whatever
    // the file says, the window opens inside the screen, and that placement
    // is what the exit writes back.
    const QRect g = PlaceOnScreen(QRectF(r.winLeft / tpp, r.winTop / tpp, r.winWidth / tpp, r.winHeight / tpp));
    // The geometry is set before the state, so that a maximised or minimised window has this
    // rectangle to return to.
    win->setGeometry(g);
    win->setWindowState(state);
    MainWinTwips(g, tpp);
}

// Without a window the position and size already in the record are written again. In server mode
// the state from the last load is kept; otherwise minimised is tested before maximised, as a
// window can carry both flags.
void IniPutMainWin(const std::string& file, QWidget* win, bool serverMode) {
    IniMainWinRec& r = gIniMainWin;
    if (win) {
        if (serverMode)
            r.winState = gMainWinState;
        else
            r.winState = win->isMinimized() ? 1 : win->isMaximized() ? 2 : 0;
        // The normal geometry is the rectangle outside the maximised or minimised state. Taking
        // the current one would store the full screen as the size to return to; it serves only
        // when no normal geometry is known.
        QRect g = win->normalGeometry();
        if (!g.isValid()) g = win->geometry();
        MainWinTwips(g, TwipsPerPixel(win));
    } else if (serverMode) {
        r.winState = gMainWinState;
    }
    IniPutInt(file, "Orvista", "WinState", r.winState);
    IniPutSingle(file, "Orvista", "WinLeft", r.winLeft);
    IniPutSingle(file, "Orvista", "WinTop", r.winTop);
    IniPutSingle(file, "Orvista", "WinWidth", r.winWidth);
    IniPutSingle(file, "Orvista", "WinHeight", r.winHeight);
}

// The load hook joins path and name without a separator, so the path has to end in "/", as the
// default does.
void IniGetLastFile(const std::string& file) {
    IniGetStr(file, "File", "Path", DataFolderSlash(), gIniLastFile.path);
    IniGetStr(file, "File", "Name", "", gIniLastFile.name);
    if (gIniLastFile.path.empty() && gIniLastFile.name.empty()) gIniLastFile.path = DataFolderSlash();
}

void IniPutLastFile(const std::string& file) {
    IniPutStr(file, "File", "Path", gIniLastFile.path);
    IniPutStr(file, "File", "Name", gIniLastFile.name);
}

namespace {

// The last used file belongs to the file layer: it takes folder and name from
// Path & Name (an empty Path with a Name leaves its folder empty) and gives
// back what the file dialogs used last.
void IniLoadLastFile() { FileSetLastPath(gIniLastFile.path + gIniLastFile.name); }

void IniSaveLastFile() {
    gIniLastFile.path = gLastDir;
    gIniLastFile.name = gLastFile;
}

// The initialiser runs with the program's other statics, so both hooks are in place before a load
// that starts from main. The constant exists only to make the assignments run.
const bool kLastFileHooks = [] {
    gIniLoadHook[IniGrpLastFile] = &IniLoadLastFile;
    gIniSaveHook[IniGrpLastFile] = &IniSaveLastFile;
    return true;
}();

}  // namespace

std::string IniGetKindPath(const std::string& file, int16_t kind) {
    // The kind indexes two tables, so it is checked first. An unknown kind reads as the data
    // folder, and IniPutKindPath ignores it.
    if (kind < 0 || kind >= kIniKindCount) return DataFolderSlash();
    return GetFolder(file, "File", kKindKey[kind], DataSub(kKindFolder[kind]));
}

void IniPutKindPath(const std::string& file, const std::string& folder, int16_t kind) {
    if (kind < 0 || kind >= kIniKindCount) return;
    IniPutStr(file, "File", kKindKey[kind], folder);
}

std::string IniGetDsPath(const std::string& file) { return GetFolder(file, "File", "DsPath", DataSub("Datasets")); }

// Flushes at once and returns the outcome, while the other writers leave the flush to IniSaveAll.
bool IniPutDsPath(const std::string& file, const std::string& folder, std::string* err) {
    IniPutStr(file, "File", "DsPath", folder);
    return PrfFlush(file, err);
}

void IniGetPrint(const std::string& file) {
    IniPrintRec& p = gIniPrint;
    const char* s = "Print";
    // A missing or negative size reads as 0, and so do the page margins below, which are in inches
    // and not in twips.
    p.previewWidth = GetSingleIn(file, s, "Preview Width", 0, 0, kIniTwipsMax);
    p.previewHeight = GetSingleIn(file, s, "Preview Height", 0, 0, kIniTwipsMax);
    p.previewMaximized = IniGetBool(file, s, "Preview Maximized", false);
    p.pageBottom = GetSingleIn(file, s, "Page Bottom", 0, 0, kIniInchesMax);
    p.pageTop = GetSingleIn(file, s, "Page Top", 0, 0, kIniInchesMax);
    p.pageRight = GetSingleIn(file, s, "Page Right", 0, 0, kIniInchesMax);
    p.pageLeft = GetSingleIn(file, s, "Page Left", 0, 0, kIniInchesMax);
    p.border = IniGetBool(file, s, "Border", true);
    p.title = IniGetBool(file, s, "Title", false);
    p.bw = IniGetBool(file, s, "BW", false);
    for (int n = 0; n < kIniPictSlots; ++n) {
        // The slot keys count from 0 and share one prefix, such as "Pict0Title" and "Pict0Type".
        // Type and order are accepted as any 16-bit number.
        std::string k = "Pict" + std::to_string(n);
        IniPictSlotRec& slot = p.pict[n];
        slot.title = IniGetBool(file, s, k + "Title", true);
        slot.border = IniGetBool(file, s, k + "Border", true);
        IniGetPageRect(file, s, k, slot.rect);
        slot.type = IniGetInt(file, s, k + "Type", 0);
        slot.order = IniGetInt(file, s, k + "Order", 0);
    }
}

// The keys are spelled out here and again in IniGetPrint, and nothing else ties them together: a
// key renamed in one place only would read as its default at the next start.
void IniPutPrint(const std::string& file) {
    const IniPrintRec& p = gIniPrint;
    const char* s = "Print";
    IniPutSingle(file, s, "Preview Width", p.previewWidth);
    IniPutSingle(file, s, "Preview Height", p.previewHeight);
    IniPutBool(file, s, "Preview Maximized", p.previewMaximized);
    IniPutSingle(file, s, "Page Bottom", p.pageBottom);
    IniPutSingle(file, s, "Page Top", p.pageTop);
    IniPutSingle(file, s, "Page Right", p.pageRight);
    IniPutSingle(file, s, "Page Left", p.pageLeft);
    IniPutBool(file, s, "Title", p.title);
    IniPutBool(file, s, "Border", p.border);
    IniPutBool(file, s, "BW", p.bw);
    for (int n = 0; n < kIniPictSlots; ++n) {
        std::string k = "Pict" + std::to_string(n);
        const IniPictSlotRec& slot = p.pict[n];
        IniPutBool(file, s, k + "Title", slot.title);
        IniPutBool(file, s, k + "Border", slot.border);
        IniPutRect(file, s, k, slot.rect);
        IniPutInt(file, s, k + "Type", slot.type);
        IniPutInt(file, s, k + "Order", slot.order);
    }
}

void IniGetTransfer(const std::string& file, int16_t defMode, int32_t defTimes, int16_t defInterval) {
    IniTransferRec& t = gIniTransfer;
    std::string mode;
    IniGetStr(file, "Transfer", "AcqMode", "", mode);
    // The mode is recognised by how the text begins, in exact case: "Single sweep" still counts as
    // Single, while "single" or a missing key takes the caller's default.
    if (mode.rfind("Single", 0) == 0)
        t.acqMode = 0;
    else if (mode.rfind("Continuous", 0) == 0)
        t.acqMode = 1;
    else
        t.acqMode = defMode;
    // Out of range goes to the nearest limit, not to the default: 0 times becomes 1 and 20000
    // becomes 9999. An interval of 0 is allowed.
    t.acqTimes = std::clamp(IniGetLong(file, "Transfer", "AcqTimes", defTimes), 1, 9999);
    // The type is named because the literals are int and std::clamp needs all three arguments to
    // be of one type.
    t.acqInterval = std::clamp<int16_t>(IniGetInt(file, "Transfer", "AcqInterval", defInterval), 0, 9999);
}

void IniPutTransfer(const std::string& file) {
    const IniTransferRec& t = gIniTransfer;
    // Every mode other than 1 is written as Single.
    IniPutStr(file, "Transfer", "AcqMode", t.acqMode == 1 ? "Continuous" : "Single");
    IniPutLong(file, "Transfer", "AcqTimes", t.acqTimes);
    IniPutInt(file, "Transfer", "AcqInterval", t.acqInterval);
}

void IniGetInstrument(const std::string& file) {
    IniInstrRec& r = gIniInstr;
    const char* s = "Instrument";
    r.connected = IniGetBool(file, s, "Connected", false);
    IniGetStr(file, s, "ComPort", "COM1", r.comPort);
    r.baudRate = IniGetLong(file, s, "BaudRate", 19200);
    // Only an exact match with the list is kept: 14400 is not moved to the nearest rate but
    // becomes 19200.
    if (std::find(std::begin(kIniBaudRates), std::end(kIniBaudRates), r.baudRate) == std::end(kIniBaudRates))
        r.baudRate = 19200;
    r.shortTimeout = IniGetTimeout(file, s, "ShortTimeout", 4000);
    r.mediumTimeout = IniGetTimeout(file, s, "MediumTimeout", 8000);
    r.longTimeout = IniGetTimeout(file, s, "LongTimeout", 20000);
}

void IniPutInstrument(const std::string& file) {
    const IniInstrRec& r = gIniInstr;
    const char* s = "Instrument";
    IniPutBool(file, s, "Connected", r.connected);
    IniPutStr(file, s, "ComPort", r.comPort);
    IniPutLong(file, s, "BaudRate", r.baudRate);
    IniPutLong(file, s, "ShortTimeout", r.shortTimeout);
    IniPutLong(file, s, "MediumTimeout", r.mediumTimeout);
    IniPutLong(file, s, "LongTimeout", r.longTimeout);
}

void IniGetScreen(const std::string& file) {
    IniScreenRec& r = gIniScreen;
    // A fresh record supplies the defaults, so they are defined in one place, with the type
    // itself.
    const IniScreenRec d;
    const char* s = "Screen";
    r.viewDescr = IniGetBool(file, s, "ViewDescr", d.viewDescr);
    r.viewStatus = IniGetBool(file, s, "ViewStatus", d.viewStatus);
    r.colBg = IniGetColor(file, s, "ColBg", d.colBg);
    r.colFg = IniGetColor(file, s, "ColFg", d.colFg);
    r.colMg = IniGetColor(file, s, "ColMg", d.colMg);
    r.colTx = IniGetColor(file, s, "ColTx", d.colTx);
    // The pen keys count from 1 and the array from 0: "ColPn1" belongs to colPn[0] and "ColPn5" to
    // colPn[4].
    for (int i = 0; i < 5; ++i) r.colPn[i] = IniGetColor(file, s, "ColPn" + std::to_string(i + 1), d.colPn[i]);
    r.palNr = GetIntIn(file, s, "PalNr", d.palNr, 0, 1);
}

void IniPutScreen(const std::string& file) {
    const IniScreenRec& r = gIniScreen;
    const char* s = "Screen";
    IniPutBool(file, s, "ViewDescr", r.viewDescr);
    IniPutBool(file, s, "ViewStatus", r.viewStatus);
    IniPutColor(file, s, "ColBg", r.colBg);
    IniPutColor(file, s, "ColFg", r.colFg);
    IniPutColor(file, s, "ColMg", r.colMg);
    IniPutColor(file, s, "ColTx", r.colTx);
    for (int i = 0; i < 5; ++i) IniPutColor(file, s, "ColPn" + std::to_string(i + 1), r.colPn[i]);
    IniPutInt(file, s, "PalNr", r.palNr);
}

void IniGetWindowOpts(const std::string& file) {
    gShowToolbar = IniGetBool(file, "Window", "Toolbar", true);
    gShowStatusbar = IniGetBool(file, "Window", "Statusbar", true);
    gAutoTile = IniGetBool(file, "Window", "AutoTile", false);
}

void IniPutWindowOpts(const std::string& file) {
    IniPutBool(file, "Window", "Toolbar", gShowToolbar);
    IniPutBool(file, "Window", "Statusbar", gShowStatusbar);
    IniPutBool(file, "Window", "AutoTile", gAutoTile);
}

void IniGetMeasPersons(const std::string& file) {
    for (int n = 0; n < kIniMeasPersons; ++n)
        IniGetStr(file, "MeasPerson", "MeasPerson" + std::to_string(n), "", gIniMeasPerson[n]);
}

// The names are passed as modifiable strings, so saving also trims the ones in memory.
void IniPutMeasPersons(const std::string& file) {
    for (int n = 0; n < kIniMeasPersons; ++n)
        IniPutStr(file, "MeasPerson", "MeasPerson" + std::to_string(n), gIniMeasPerson[n]);
}

// The results go into the caller's variables; only IniLoadAll ties them to gIniAutoSave.
void IniGetAutoSave(const std::string& file, std::string& folder, std::string& name, std::string& type, bool& flag) {
    folder = GetFolder(file, "File", "AutoSavePath", DataSub("Autosave"));
    IniGetStr(file, "File", "AutoSaveName", "Sweep", name);
    name = TrimBlanks(name);
    // The session name becomes part of a file name in the auto-save folder:
    // one that could name another folder is not kept.
    if (!FileNameValid(name)) name = "Sweep";
    IniGetStr(file, "File", "AutoSaveType", "ZQS", type);
    type = TrimBlanks(type);
    // The comparison is exact, so "csv" in lower case also becomes "ZQS". Trimming first keeps
    // stray blanks from causing that.
    if (std::none_of(std::begin(kIniAutoSaveTypes), std::end(kIniAutoSaveTypes),
                     [&type](const char* t) { return type == t; }))
        type = "ZQS";
    // The switch is kept in the "Transfer" section, while folder, name and type are in "File".
    // IniPutAutoSave has to follow the same split.
    flag = IniGetBool(file, "Transfer", "AutoSave", false);
}

// Nothing is validated on writing; unsuitable names and types are replaced when they are next
// read.
void IniPutAutoSave(const std::string& file, const std::string& folder, const std::string& name,
                    const std::string& type, bool flag) {
    IniPutStr(file, "File", "AutoSavePath", folder);
    IniPutStr(file, "File", "AutoSaveName", name);
    IniPutStr(file, "File", "AutoSaveType", type);
    IniPutBool(file, "Transfer", "AutoSave", flag);
}

// ---- whole file -----------------------------------------------------------------

void IniLoadAll(QWidget* mainWin) {
    const std::string file = IniFileName();
    PrfDiscard(file);  // read the file as it is now
    // A load hook runs after its group has been read, so it finds the record complete. Groups
    // further down the list still hold their former values at that moment.
    auto done = [](IniGroup g) {
        if (gIniLoadHook[g]) gIniLoadHook[g]();
    };
    IniGetMainWin(file, mainWin);
    done(IniGrpMainWin);
    IniGetLastFile(file);
    done(IniGrpLastFile);
    for (int16_t k = 0; k < kIniKindCount; ++k) gIniKindPath[k] = IniGetKindPath(file, k);
    done(IniGrpKindPaths);
    IniGetPrint(file);
    done(IniGrpPrint);
    // The defaults are mode 0 (Single), one acquisition and interval 0.
    IniGetTransfer(file, 0, 1, 0);
    done(IniGrpTransfer);
    IniGetInstrument(file);
    done(IniGrpInstrument);
    IniGetScreen(file);
    done(IniGrpScreen);
    // This group has no record here; its hook is the whole step, both on loading and on saving.
    done(IniGrpWaveform);
    IniGetWindowOpts(file);
    done(IniGrpWindow);
    IniGetMeasPersons(file);
    done(IniGrpMeasPerson);
    IniGetAutoSave(file, gIniAutoSave.path, gIniAutoSave.name, gIniAutoSave.type, gIniAutoSave.on);
    done(IniGrpAutoSave);
}

bool IniSaveAll(QWidget* mainWin, bool serverMode, std::string* err) {
    const std::string file = IniFileName();
    // A save hook runs before its group is written, so the module that owns the live values can
    // copy them into the record. Called after the write, its changes would miss the file until the
    // next save.
    auto take = [](IniGroup g) {
        if (gIniSaveHook[g]) gIniSaveHook[g]();
    };
    take(IniGrpMainWin);
    IniPutMainWin(file, mainWin, serverMode);
    take(IniGrpLastFile);
    IniPutLastFile(file);
    take(IniGrpKindPaths);
    for (int16_t k = 0; k < kIniKindCount; ++k) IniPutKindPath(file, gIniKindPath[k], k);
    take(IniGrpPrint);
    IniPutPrint(file);
    take(IniGrpTransfer);
    IniPutTransfer(file);
    take(IniGrpInstrument);
    IniPutInstrument(file);
    take(IniGrpScreen);
    IniPutScreen(file);
    take(IniGrpWaveform);
    take(IniGrpWindow);
    IniPutWindowOpts(file);
    take(IniGrpMeasPerson);
    IniPutMeasPersons(file);
    take(IniGrpAutoSave);
    IniPutAutoSave(file, gIniAutoSave.path, gIniAutoSave.name, gIniAutoSave.type, gIniAutoSave.on);
    // The single flush comes after the last group, and its outcome is the result of the whole
    // save.
    return PrfFlush(file, err);
}

// ---- regional settings -----------------------------------------------------------

namespace {
// The result is one char long in either case: the given default for an empty setting, otherwise
// the first char of the setting.
std::string OrDefault(const std::string& v, const char* def) { return v.empty() ? def : v.substr(0, 1); }
}  // namespace

// The regional separators are for text shown to the user. The number readers and writers above do
// not use them, so a settings file reads the same after the region is changed.
std::string IniDecimalSep() { return OrDefault(LocDecimalSep(), "."); }
std::string IniThousandSep() { return OrDefault(LocThousandSep(), ","); }
std::string IniListSep() { return OrDefault(LocListSep(), ";"); }
std::string IniTimeSep() { return OrDefault(LocTimeSep(), ":"); }
std::string IniDefaultPrinter() { return TrimBlanks(LocDefaultPrinter()); }
std::string IniShortDate(double date) { return LocShortDate(date); }
std::string IniLongTime(double date) { return LocLongTime(date); }
