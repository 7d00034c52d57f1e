/*
 * Turns the text of an import file into numbers, serial dates and words. Number texts are first
 * rewritten from the locale's separators to a plain point form and parsed strictly, then rounded
 * and range-checked for the integer results; failure is thrown as CsvImportError, so callers need
 * no return check. Dates and times take the softer path: a bool tells the caller whether any known
 * form matched. The functions keep no state between calls, and the locale's separators and formats
 * are asked for on each one.
 */
#include "export/csvimpval.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <charconv>
#include <cmath>
#include <limits>

#include "decode/units.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/gnl.h"
#include "platform/locale.h"

namespace {

// The text with the locale's grouping separators dropped and its decimal
// separator as "."; blanks around are allowed, nothing else may follow.
double LocNumber(const std::string& text) {
    const LocSettingsRec loc = LocCurrent();
    // One character of each separator counts. An empty decimal separator falls back to the point;
    // an empty grouping separator switches the skipping off.
    const char dec = loc.decimalSep.empty() ? '.' : loc.decimalSep[0];
    const char grp = loc.thousandSep.empty() ? '\0' : loc.thousandSep[0];
    std::string t;
    const size_t b = text.find_first_not_of(' ');
    const size_t e = text.find_last_not_of(' ');
    if (b == std::string::npos) throw CsvImportError();
    for (size_t i = b; i <= e; ++i) {
        const char c = text[i];
        // The decimal test comes before the grouping test, so a character set as both acts as
        // decimal. With "," as decimal and "." as grouping, "1.234,5" becomes "1234.5".
        if (c == dec) t.push_back('.');
        else if (grp != '\0' && c == grp) continue;
        else t.push_back(c);
    }
    size_t s = 0;
    // std::from_chars reads a leading minus but no plus, so one plus is stepped over here.
    if (!t.empty() && t[0] == '+') s = 1;
    if (s < t.size() && t[s] == '+') throw CsvImportError();
    double v = 0;
    const auto r = std::from_chars(t.data() + s, t.data() + t.size(), v);
    // The parse must use up the whole text, so "12 dB" throws. The finite test is needed as
    // from_chars also accepts "inf" and "nan".
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) throw CsvImportError();
    return v;
}

// Rounds first and checks the range afterwards: for a byte 255.4 gives 255, while 255.5 becomes
// 256 and throws. The negated comparison also catches NaN, which would make the cast undefined.
template <typename T>
T RoundTo(double v) {
    const double r = std::nearbyint(v);  // the default rounding mode: halves to even
    if (!(r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max())))
        throw CsvImportError();
    return static_cast<T>(r);
}

// Day 0 is 30 December 1899, so 1 January 1900 is 2, and 06:00 adds 0.25. An invalid date or time
// adds nothing, which lets one function serve date, time and both.
double ToSerial(const QDate& d, const QTime& t) {
    double serial = 0;
    if (d.isValid()) serial = double(QDate(1899, 12, 30).daysTo(d));
    if (t.isValid()) serial += t.msecsSinceStartOfDay() / 86400000.0;
    return serial;
}

}  // namespace

int16_t CsvLocInt16(const std::string& text) { return RoundTo<int16_t>(LocNumber(text)); }
int32_t CsvLocInt32(const std::string& text) { return RoundTo<int32_t>(LocNumber(text)); }
uint8_t CsvLocByte(const std::string& text) { return RoundTo<uint8_t>(LocNumber(text)); }
double CsvLocReal(const std::string& text) { return LocNumber(text); }
int32_t CsvRoundInt32(double v) { return RoundTo<int32_t>(v); }
int16_t CsvRoundInt16(double v) { return RoundTo<int16_t>(v); }

bool CsvDateFromText(const std::string& text, double& serial) {
    const LocSettingsRec loc = LocCurrent();
    const QString t = QString::fromLatin1(text.c_str()).trimmed();
    const QString df = QString::fromStdString(loc.shortDateFormat);
    const QString tf = QString::fromStdString(loc.longTimeFormat);
    // The export writes month and day names in the system's language; a
    // date of the C locale reads too.
    for (const QLocale& ql : {QLocale::system(), QLocale::c()}) {
        // Date, time and the combined form are tried in turn for each locale, and the first match
        // wins. Without a match serial keeps the caller's value.
        if (const QDate d = ql.toDate(t, df); d.isValid()) {
            serial = ToSerial(d, QTime());
            return true;
        }
        if (const QTime tm = ql.toTime(t, tf); tm.isValid()) {
            serial = ToSerial(QDate(), tm);
            return true;
        }
        if (const QDateTime dt = ql.toDateTime(t, df + " " + tf); dt.isValid()) {
            serial = ToSerial(dt.date(), dt.time());
            return true;
        }
    }
    return false;
}

// Adjacent spaces give empty words: "a  b" yields "a", "" and "b". An empty text yields one empty
// word, so the result has at least one entry and word 0 can be read without a size check.
std::vector<std::string> CsvWords(const std::string& text) {
    std::vector<std::string> words;
    size_t p = 0;
    for (;;) {
        const size_t q = text.find(' ', p);
        words.push_back(text.substr(p, q == std::string::npos ? std::string::npos : q - p));
        if (q == std::string::npos) break;
        p = q + 1;
    }
    return words;
}

std::string CsvWord(const std::string& text, size_t n) {
    const std::vector<std::string> w = CsvWords(text);
    if (n >= w.size()) throw CsvImportError();
    return w[n];
}
