#include "windows/viewer/dsvw_fixture.h"

#include <filesystem>
#include <cstring>
#include <fstream>

#include "datasets/dsviewer.h"
#include "datasets/dsvwopeners.h"
#include "platform/picturebox.h"
#include "windows/trace/wvpools.h"

void DsVwTest::SetUp() {
    WinTest::SetUp();
    gDsVwWinNo = gDsVwPrevWin = 0;
    gDsVwActive = 0;
    gDsVwSource = kDsVwSourceDataset;
    gDsVwItem = -1;
    for (DsMarkerRec& m : gDsVwMarkers) m = DsMarkerRec{};
    gDsVwMarkerCount = 0;
}

void DsVwTest::TearDown() {
    gDsVwActive = 0;
    gTestPcList = nullptr;
    gTestEditorKind = 0;
    gTestEditorName.clear();
    WinTest::TearDown();
    // The results the datasets brought (3GPP code entries among them) are
    // not left for the next test of the process.
    for (WvResultRec& r : gWvResultRecs) {
        // The block is freed while the record still refers to it; the assignment below would drop
        // that reference.
        GenElemsFree(&r.DtvBlock);
        r = WvResultRec{};
    }
}

ByteBuf DsVwTest::Fixture(const std::string& name) { return FixtureBytes(name); }

std::string DsVwTest::PutFile(const std::string& name, const ByteBuf& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}


QTreeWidget* gTestPcList = nullptr;
int16_t gTestEditorKind = 0;
std::string gTestEditorName;

// The program's dialogs stand in empty; the tests give theirs.
QTreeWidget* DsVwPcList() { return gTestPcList; }
int16_t DsVwEditorKind() { return gTestEditorKind; }
std::string DsVwEditorName() { return gTestEditorName; }

uint32_t Px(const PictureBox* box, int x, int y) {
    const QRgb p = box->Image().pixel(x, y);
    // QRgb holds red in bits 16 to 23, so red and blue change places: pure red, 0xFFFF0000, comes
    // back as 0x0000FF.
    return uint32_t(qRed(p)) | uint32_t(qGreen(p)) << 8 | uint32_t(qBlue(p)) << 16;
}
