#include "windows/ddformats.h"

#include <QMimeData>
#include <algorithm>

#include "app/startup.h"

ByteBuf gDdPayload;

namespace {

std::vector<std::string> gDdFormats;

// Mode names of the sweep formats; the trace windows add theirs.
const char* const kDdModeNames[] = {"ANALYZER"};

}  // namespace

std::string DdFormatName(const std::string& mode) {
    std::string name = ProjProductName() + " 14.2 Sweep " + mode;
    std::replace(name.begin(), name.end(), ' ', '-');
    return "application/x-orvista-" + name;
}

void DdRegisterFormats() {
    gDdFormats.clear();
    for (const char* mode : kDdModeNames) gDdFormats.push_back(DdFormatName(mode));
}

const std::vector<std::string>& DdFormats() { return gDdFormats; }

int16_t DdFindFormat(const QMimeData* data) {
    if (!data) return 0;
    for (size_t i = 0; i < gDdFormats.size(); ++i)
        if (data->hasFormat(QString::fromStdString(gDdFormats[i]))) return static_cast<int16_t>(i + 1);
    return 0;
}

void DdDrop(int16_t) {}
