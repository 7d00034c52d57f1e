/*
 * Applies the input rules of the velocity box and the numeric grid cells, and works out how the
 * grid is split into groups. The texts are edited in place: false means a message was shown, true
 * that the text may stay, possibly limited or converted. The absolute flag decides whether a
 * velocity is in metres per second or in percent of kLightSpeed.
 */
#include "editors/edrules.h"

#include <cmath>

#include "editors/edflow.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/format.h"
#include "frame/gnl.h"
#include "frame/msg.h"

namespace {

constexpr double kLightSpeed = 3e8;

// Drops a remark in parentheses, so that a text with one after the number can still be parsed.
std::string CutAtParen(const std::string& text) {
    const size_t p = text.find('(');
    return p == std::string::npos ? text : text.substr(0, p);
}

}  // namespace

void EditorGridShape(int rowLimit, int& groups, int& rowsPerGroup) {
    groups = rowLimit <= 40 ? 2 : 3;
    // Halves round to the even number under the default rounding mode: 40 rows in 2 groups give 41
    // / 2 = 20.5, so 20 per group.
    rowsPerGroup = int(std::nearbyint(double(rowLimit + 1) / groups));
}

// The exponent is split off, so only the mantissa is reformatted and counted for padding: "3E8"
// becomes "3E8", five blanks of padding, one more blank and the label.
std::string EdFormatExp(const std::string& number, const std::string& label) {
    const size_t e = number.find('E');
    const std::string mantissa = e == std::string::npos ? number : number.substr(0, e);
    const std::string exponent = e == std::string::npos ? "" : number.substr(e);
    const std::string m = StrGeneralNum(EdVal(mantissa));
    const int pad = 6 - int(m.size());
    return m + exponent + std::string(pad > 0 ? pad : 0, ' ') + " " + label;
}

std::vector<std::string> EditorVelocityPresets(bool absolute) {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) {
        // Labels and numbers alternate in the text ids: preset 1 takes label 19244 and number
        // 19243, or 19252 for percent.
        const std::string label = LangStr(19242 + 2 * i);
        out.push_back(absolute ? EdFormatExp(LangStr(19241 + 2 * i), label)
                               : EdFormatExp(LangStr(19250 + 2 * i), label));
    }
    return out;
}

bool EditorVelocityLeave(std::string& text, bool absolute) {
    if (text.empty()) return true;
    const std::string t = CutAtParen(text);
    double v = 0;
    if (!EdParseNum(t, v)) {
        MsgShow(14210);
        return false;
    }
    // Values out of range are limited without a message: 150 percent becomes 100.
    v = absolute ? GnlClampDbl(v, 500000, kLightSpeed) : GnlClampDbl(v, 1, 100);
    text = EdNumText(v);
    return true;
}

// refill becomes false only when the number already suits the chosen unit and the text is left
// alone. Text that cannot be parsed is cleared here, whereas EditorVelocityLeave keeps it.
bool EditorVelocitySwitch(std::string& text, bool absolute, bool& refill) {
    refill = true;
    if (text.empty()) return true;
    double v = 0;
    if (!EdParseNum(CutAtParen(text), v)) {
        MsgShow(14210);
        text.clear();
        return false;
    }
    // The size of the number tells its unit: up to 100 is percent, from 500000 on is a speed. 66
    // becomes 198000000, and 150000000 becomes 50.
    if (v <= 100 && absolute)
        v = v / 100 * kLightSpeed;
    else if (v >= 500000 && !absolute)
        v = v / kLightSpeed * 100;
    else {
        refill = false;
        return true;
    }
    text = EdNumText(v);
    return true;
}

bool EditorCellLeave(std::string& text, const EdColumnTable& table, int position) {
    if (text.empty()) return true;
    double v = 0;
    if (!EdParseNum(text, v)) {
        MsgShow(14210);
        return false;
    }
    // A position outside the table has no limits to apply; the number is then only rewritten in
    // the editors' notation.
    if (position >= 0 && position < int(table.size())) EdColClamp(table, int16_t(position), v);
    text = EdNumText(v);
    return true;
}
