// The text form of the five kinds, written.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "decode/analyzer_texts.h"
#include "decode/units.h"
#include "files/edfile.h"
#include "files/mdlfile.h"
#include "files/mdlstd.h"
#include "frame/captions.h"
#include "frame/msg.h"
#include "platform/files.h"

namespace {

constexpr int16_t kAnswerNo = 7;
constexpr double kLightSpeed = 3e8;

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string StdValueText(const InstrFileRec& rec, const MdlStdLine& l) {
    if (l.val == MdlStdVal::Number) return MdlNumText(rec.*l.numField);
    const uint8_t v = rec.*l.byteField;
    switch (l.val) {
        case MdlStdVal::MeasType: return MdlMeasTypeText(v);
        case MdlStdVal::Switch: return MdlOnOffText(v);
        case MdlStdVal::Rbw: return MdlNumText(StgRbwHz(v, 0, 0));
        case MdlStdVal::Vbw: return MdlNumText(StgVbwHz(v));
        case MdlStdVal::Detector: return StgDetectorText(v, rec.MeasType, false);
        case MdlStdVal::Unit: return StgUnitText(v);
        case MdlStdVal::FreqMode: return MdlFreqModeText(v);
        case MdlStdVal::RefMode: return MdlRefModeText(v);
        default: return "";
    }
}

std::string FileText(const InstrFileRec& rec, int16_t kind) {
    std::string t;
    auto line = [&t](const std::string& a, const std::string& b) { t += a + "," + b + "\r\n"; };
    line(LangStr(kTxtKindNameKey + kind), rec.Name);
    if (!rec.Description.empty()) line(LangStr(19229), rec.Description);
    switch (kind) {
        case kFileCable:
            line(LangStr(19230), MdlNumText(rec.Velocity > 100 ? rec.Velocity : rec.Velocity / 100 * kLightSpeed));
            break;
        case kFileLimit:
            line(LangStr(19271), StgUnitText(rec.XUnit));
            line(LangStr(19272), MdlXScaleText(rec.XScaling));
            line(LangStr(19273), StgUnitText(rec.YUnit));
            break;
        case kFileTransducer:
            line(LangStr(19231), StgUnitText(rec.YUnit));
            break;
        case kFileStandard: {
            const uint8_t bit = MdlStdTypeBit(rec.MeasType);
            for (const MdlStdLine& l : MdlStdLines())
                if (l.types & bit) line(LangStr(l.keyId), StdValueText(rec, l));
            break;
        }
        default:
            break;
    }
    if (kind == kFileChannels) {
        const int n = std::clamp<int>(rec.Count, 0, kInstrFileRowsMax);
        for (int i = 0; i < n; ++i) {
            const InstrChannelRec& c = rec.Channels[i];
            t += std::to_string(i + 1) + "," + c.Band + "," + std::to_string(c.FirstChannel) + "," +
                 MdlNumText(c.FirstFreq) + "," + std::to_string(c.ChannelCount) + "," + MdlNumText(c.Spacing) +
                 "\r\n";
        }
    } else if (kind != kFileStandard) {
        const int n = std::clamp<int>(rec.Count, 0, kInstrFilePointsMax);
        for (int i = 0; i < n; ++i)
            t += std::to_string(i + 1) + "," + MdlNumText(rec.X[i]) + "," + MdlNumText(rec.Y[i]) + "\r\n";
    }
    return t;
}

}  // namespace

std::string MdlNumText(double value) {
    if (value == 0 || !std::isfinite(value)) return " 0";
    // 15 significant digits, then the shortest form of those digits (the
    // "%.14e" form, which to_chars gives without the C library's printf).
    char buf[40];
    *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 14).ptr = '\0';
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    const int exp = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string t;
    if (exp >= 15 || exp < -4) {
        t = digits.substr(0, 1);
        if (digits.size() > 1) t += "." + digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        t += e;
    } else if (exp < 0) {
        t = "." + std::string(size_t(-exp - 1), '0') + digits;
    } else {
        const size_t whole = size_t(exp) + 1;
        if (digits.size() <= whole)
            t = digits + std::string(whole - digits.size(), '0');
        else
            t = digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return (value < 0 ? "-" : " ") + t;
}

bool MdlWrite(const std::string& path, const InstrFileRec& rec, bool overwrite, bool* written) {
    if (written) *written = false;
    const int16_t kind = gFileKind;
    if (kind < 0 || kind >= kFileKindCount) return false;
    if (!overwrite && FileExists(path) && MsgAskYesNoDefNo1Arg(13700, EdFileTitle(path)) == kAnswerNo) return true;
    if (kind == kFileCable) {
        const int n = std::clamp<int>(rec.Count, 0, kInstrFilePointsMax);
        for (int i = 0; i < n; ++i)
            if (!EdColInRange(gEdXCols, gEdXCols.empty() ? 0 : gEdXCols[0].UnitCode, rec.X[i])) return false;
    }
    // Through a temporary file: a failed write leaves the old file as it was.
    if (!FsWriteFileSafe(path, FileText(rec, kind))) return false;
    if (written) *written = true;
    return true;
}
