// General utilities: size limits of a window, F1 and Shift+F1 everywhere,
// folder browser, moving files to the trash, command status texts, tolerant
// comparisons at a decimal resolution, and small numeric, text-check and
// control helpers.
#pragma once

#include <cstdint>
#include <string>

class QPoint;
class QString;
class QWidget;
class QCheckBox;
class QObject;

// ---- size limits of one window -------------------------------------------

// The one window whose size is limited, and its tracking limits in pixels; the
// dialog sets all five before GnlSubclass.
extern QWidget* gSubclassHwnd;
extern int32_t gMinTrackX, gMinTrackY, gMaxTrackX, gMaxTrackY;
// Applies the limits to gSubclassHwnd (window must be it) and keeps its old
// limits; GnlUnsubclass puts them back.
void GnlSubclass(QWidget* window);
void GnlUnsubclass(QWidget* window);

// ---- F1 and Shift+F1 -------------------------------------------------------

extern bool gShiftDown;
// Services of the menus that the keyboard filter uses; the menu module sets them.
struct GnlKbdServices {
    void (*whatsThis)() = nullptr;        // enter What's This help
    int (*openMenuPos)() = nullptr;       // 1 or 2 while a menu of the main window is open
    int32_t (*helpIdOfItem)() = nullptr;  // help id of the highlighted item, 0 none
    void (*showContext)(int32_t id) = nullptr;  // show help for a context id
    bool (*showFocusContext)() = nullptr;  // the focused control's topic; false when it has none
};
extern GnlKbdServices gGnlKbd;
// Key handling of the program's thread: key is the key code (16 Shift,
// 112 F1), down/repeat as the key flags say. Returns true when the key was
// consumed.
bool GnlKeyboardHook(int key, bool down, bool repeat);
// A caption without its accelerator marks ("&Help" -> "Help", "&&" -> "&").
QString GnlStripAccel(const QString& caption);
// The What's This text of a control: its own, else its status help text
// (FrmSetStatusHelp), without accelerator marks; "" when it has neither or
// when the text only repeats the control's caption.
QString GnlWhatsThisText(const QWidget* widget);
// Shows a What's This popup; tests replace it.
extern void (*gGnlWhatsThisShow)(const QPoint& at, const QString& text, QWidget* control);
// Installs / removes the application-wide event filter that feeds
// GnlKeyboardHook (the program's keyboard hook), shows the help topic of the
// focused control on F1 and the What's This text of a clicked control.
QObject* GnlInstallKeyboardHook();
void GnlRemoveKeyboardHook(QObject* hook);

// ---- folders, files, system -----------------------------------------------

// Folder chosen in the folder browser, "" on cancel (title Windows-1252,
// folders as file system paths).
std::string GnlBrowseFolder(QWidget* owner, const std::string& title, const std::string& start);
// Moves the file to the trash; true on success.
bool GnlRecycle(const std::string& path);
bool GnlIsMetric();
// False: the system is not of the Windows NT family, whose menus needed a
// leading blank in their item texts.
bool GnlIsWinNT();
// Frees a global memory block (an orvgen element array) when the handle is
// not 0, and sets it to 0.
void GnlGlobalFree(int32_t& handle);

// ---- command status texts ---------------------------------------------------

// Language id and text of the message for a command status code; -1 takes
// the id of the last serial event from gGnlSerialEventMsgId. Text "" for id 0.
void GnlErrText(int32_t code, int32_t& id, std::string& text);
// The link module supplies the message id of the last serial event (0 none).
extern int32_t (*gGnlSerialEventMsgId)();

// ---- tolerant comparisons at resolution 10^e --------------------------------

bool GnlDblEq(double a, double b, int16_t e);
bool GnlDblGE(double a, double b, int16_t e);
bool GnlDblGT(double a, double b, int16_t e);
bool GnlDblLE(double a, double b, int16_t e);
bool GnlDblLT(double a, double b, int16_t e);
bool GnlDblInRange(double x, double low, double high, int16_t e);

// ---- minimum, maximum, clamp ----------------------------------------------

double GnlMaxDbl(double a, double b);
double GnlMinDbl(double a, double b);
double GnlClampDbl(double x, double low, double high);
int16_t GnlMaxInt(int16_t a, int16_t b);
int16_t GnlMinInt(int16_t a, int16_t b);
int16_t GnlClampInt(int16_t x, int16_t low, int16_t high);
bool GnlIntInRange(int16_t x, int16_t low, int16_t high);
int32_t GnlMaxLng(int32_t a, int32_t b);
int32_t GnlMinLng(int32_t a, int32_t b);
int32_t GnlClampLng(int32_t x, int32_t low, int32_t high);
bool GnlLngInRange(int32_t x, int32_t low, int32_t high);
float GnlMaxSng(float a, float b);
float GnlMinSng(float a, float b);

// ---- numbers, sizes, units ---------------------------------------------------

int16_t GnlCeilInt(double x);
int16_t GnlEngExponent(double x);
// 1500 with 1 digit gives "1k5".
std::string GnlPrefixPointText(int32_t value, int16_t digits);
int32_t GnlScaleDown(int32_t n, int32_t num, int32_t den);
int32_t GnlFitRatio(int32_t width, int32_t height, int32_t unitWidth, int32_t unitHeight);
struct GnlRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
int32_t GnlRectWidth(const GnlRect& r);
int32_t GnlRectHeight(const GnlRect& r);
float GnlInchToMm(float x);
float GnlMmToInch(float x);
double GnlMToFt(double x);
double GnlFtToM(double x);

// ---- text and control checks -------------------------------------------------

bool GnlIsNumText(const std::string& text);
bool GnlIsHexText(const std::string& text);
bool GnlIsDigitKey(int16_t& key);
bool GnlIsChecked(const QCheckBox* box);
void GnlSetChecked(QCheckBox* box, int32_t flag);
