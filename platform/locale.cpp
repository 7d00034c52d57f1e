#include "platform/locale.h"

#include <QDateTime>
#include <QLocale>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <optional>

#include "platform/cp1252.h"

namespace {

std::optional<LocSettingsRec> gOverride;
std::optional<double> gNowOverride;

std::string FirstChar(const QString& s, const char* def) {
    if (s.isEmpty()) return def;
    int b = Cp1252FromUnicode(s.at(0).unicode());
    if (b < 0) return s.at(0).isSpace() ? std::string(1, ' ') : std::string(def);
    return std::string(1, static_cast<char>(b));
}

// The separator that follows the hours in a time format ("h:mm" gives ":").
QString TimeSepOf(const QString& fmt) {
    int h = static_cast<int>(fmt.indexOf(QRegularExpression("[hH]")));
    if (h < 0) return ":";
    for (qsizetype i = h; i < fmt.size(); ++i) {
        QChar c = fmt.at(i);
        if (c == 'h' || c == 'H') continue;
        return QString(c);
    }
    return ":";
}

// Long time format without the time zone, which the program never shows.
QString LongTimeFormatOf(const QLocale& loc) {
    QString f = loc.timeFormat(QLocale::LongFormat);
    f.remove(QChar('t'));
    return f.trimmed();
}

// Serials of 0100-01-01 00:00 and of the end of 9999-12-31: the dates the
// program shows. A serial outside them (or NaN) shows as no date and no time.
constexpr double kFirstShownSerial = -657434.0;
constexpr double kEndShownSerial = 2958466.0;

// The wall-clock date and time a day serial stands for. The serial is local
// time already: no time-zone arithmetic, so a day on which the clocks change
// shows the hours it holds (and no time-zone file is read per call). Date and
// time stay invalid (they format as empty texts) outside the years 100..9999.
void FromDaySerial(double serial, QDate& date, QTime& time) {
    date = QDate();
    time = QTime();
    // The fraction counts forward from the midnight of the whole part: a
    // serial just below the first day's still has that day as its whole part.
    if (!(serial > kFirstShownSerial - 1.0 && serial < kEndShownSerial)) return;
    const double days = std::trunc(serial);
    const double frac = std::fabs(serial - days);
    const qint64 secs = std::llround(frac * 86400.0);
    // The whole day, rounded up to the next midnight within a half second.
    const qint64 whole = static_cast<qint64>(days) + secs / 86400;
    if (whole < qint64(kFirstShownSerial) || whole >= qint64(kEndShownSerial)) return;
    date = QDate(1899, 12, 30).addDays(whole);
    time = QTime(0, 0).addSecs(static_cast<int>(secs % 86400));
}

LocSettingsRec SystemSettings() {
    QLocale loc = QLocale::system();
    LocSettingsRec r;
    r.decimalSep = FirstChar(loc.decimalPoint(), ".");
    r.thousandSep = FirstChar(loc.groupSeparator(), ",");
    // The list separator of the regional settings: ";" where the comma is the
    // decimal separator, else ",".
    r.listSep.assign(1, r.decimalSep == "," ? ';' : ',');
    r.timeSep = FirstChar(TimeSepOf(loc.timeFormat(QLocale::ShortFormat)), ":");
    r.shortDateFormat = loc.dateFormat(QLocale::ShortFormat).toStdString();
    r.longTimeFormat = LongTimeFormatOf(loc).toStdString();
    r.metric = loc.measurementSystem() == QLocale::MetricSystem;
    return r;
}

}  // namespace

LocSettingsRec LocCurrent() {
    if (gOverride) return *gOverride;
    // Read once: the separators are asked for at every number formatted.
    static const LocSettingsRec sys = SystemSettings();
    return sys;
}

std::string LocDecimalSep() { return LocCurrent().decimalSep; }
std::string LocThousandSep() { return LocCurrent().thousandSep; }
std::string LocListSep() { return LocCurrent().listSep; }
std::string LocTimeSep() { return LocCurrent().timeSep; }
bool LocIsMetric() { return LocCurrent().metric; }
std::string LocDefaultPrinter() {
    if (gOverride) return gOverride->defaultPrinter;
    return Cp1252FromQ(QPrinterInfo::defaultPrinterName());
}

std::string LocShortDate(double daySerial) {
    LocSettingsRec r = LocCurrent();
    QLocale loc = gOverride ? QLocale::c() : QLocale::system();
    QDate date;
    QTime time;
    FromDaySerial(daySerial, date, time);
    return Cp1252FromQ(loc.toString(date, QString::fromStdString(r.shortDateFormat)));
}

std::string LocLongTime(double daySerial) {
    LocSettingsRec r = LocCurrent();
    QLocale loc = gOverride ? QLocale::c() : QLocale::system();
    QDate date;
    QTime time;
    FromDaySerial(daySerial, date, time);
    return Cp1252FromQ(loc.toString(time, QString::fromStdString(r.longTimeFormat)));
}

double LocNowSerial() {
    if (gNowOverride) return *gNowOverride;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
    return static_cast<double>(days) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

void LocSetOverride(const LocSettingsRec& rec) { gOverride = rec; }
void LocClearOverride() { gOverride.reset(); }
void LocSetNow(double serial) { gNowOverride = serial; }
void LocClearNow() { gNowOverride.reset(); }
