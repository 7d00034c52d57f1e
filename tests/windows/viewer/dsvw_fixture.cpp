#include "windows/viewer/dsvw_fixture.h"

#include <filesystem>
#include <fstream>

#include "datasets/dsviewer.h"
#include "datasets/hex_fixture.cpp"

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
    WinTest::TearDown();
}

ByteBuf DsVwTest::Fixture(const std::string& name) { return HexFixtureNamed(name + ".hex").bytes; }

std::string DsVwTest::PutFile(const std::string& name, const ByteBuf& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

size_t FindBytes(const ByteBuf& bytes, const ByteBuf& part, size_t from) {
    for (size_t i = from; i + part.size() <= bytes.size(); ++i)
        if (std::equal(part.begin(), part.end(), bytes.begin() + long(i))) return i;
    return std::string::npos;
}

void FixBlockSum(ByteBuf& bytes, size_t at) {
    const size_t len = (size_t(bytes[at + 1]) << 8) | bytes[at + 2];
    uint8_t sum = 0;
    for (size_t k = 0; k < len; ++k) sum = uint8_t(sum + bytes[at + 3 + k]);
    bytes[at + 3 + len] = sum;
}
