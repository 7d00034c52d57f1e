// The measurement standard record of node 92 for datasets from before
// version 12, which kept the C/N and CSO settings elsewhere.
#include "datasets/dsupg9to13.h"
#include "datasets/dsupgshared.h"
#include "frame/captions.h"

namespace {

constexpr uint8_t kModeCn = 10;
constexpr uint8_t kModeCso = 249;
constexpr int32_t kTextUser = 15914;

// Name, empty description, the fixed date and the measurement type.
DsUpgRec StdHead(const std::string& name, uint8_t measType) {
    DsUpgRec r;
    r.Text(name, 16, 0).Zeros(33).Text("19950101000000", 14, 0).Byte(measType);
    return r;
}

ByteBuf CnStandard(uint8_t txType, uint8_t cnSel) {
    static const char* const kNames[] = {"DIGITAL Tx", "ANALOG TV", "CW Tx"};
    const std::string name = txType < 3 ? kNames[txType] : "";
    // The first setting block follows the transmitter type unless the user
    // picked his own values.
    uint8_t a = 1, b = 4, c = 10, e = 1, g = 1;
    double v = 9600000.0;
    if (cnSel == 0 && txType == 1) {
        a = 0, b = 5, c = 9, v = 8000000.0, e = 2, g = 0;
    } else if (cnSel == 0 && txType == 2) {
        a = 1, b = 4, c = 8, v = 8000000.0, e = 2, g = 0;
    }
    DsUpgRec r = StdHead(name, kModeCn);
    r.Bytes({a, b, 1, c, 1}).Dbl(0.1).Byte(1).Dbl(v).Byte(e).Dbl(8000000.0).Byte(22).Byte(0).Byte(g).Dbl(0.0);
    r.Bytes({1, 4, 1, 10, 1}).Dbl(0.1).Byte(1).Dbl(9600000.0).Byte(1).Dbl(8000000.0).Dbl(8000000.0);
    r.Byte(1).Dbl(0.0).Dbl(0.0);
    return r.b;
}

ByteBuf CsoStandard() {
    DsUpgRec r = StdHead(LangStr(kTextUser), kModeCso);
    r.Bytes({0, 5, 1, 10, 1}).Dbl(0.1).Byte(1).Dbl(9600000.0).Byte(2).Dbl(8000000.0).Byte(22).Bytes({0, 0});
    r.Dbl(0.0).Bytes({0, 5, 0, 0, 1}).Dbl(0.1).Byte(1).Dbl(9600000.0).Bytes({4, 1}).Dbl(0.0);
    r.Bytes({0, 0, 5, 0, 0, 1}).Dbl(0.1).Byte(1).Dbl(9600000.0).Bytes({4, 1}).Dbl(0.0).Byte(0);
    return r.b;
}

}  // namespace

void DsUpgradeTvRecs(const DsHeaderRec&, ByteBuf& nodes, uint8_t& cnSel) {
    const uint8_t mode = DsUpgNodeByte(nodes, 25, 0);
    if (mode == kModeCn) {
        const ByteBuf n65 = DsUpgNodeGet(nodes, 65);
        DsUpgNodePut(nodes, 92, CnStandard(DsUpgByte(n65, 0), cnSel));
        DsUpgNodePut(nodes, 28, DsUpgFieldPut(n65, 0, GnlBufFromByte(0)));
    } else if (mode == kModeCso) {
        DsUpgNodePut(nodes, 92, CsoStandard());
    } else {
        DsUpgNodePut(nodes, 92, DsUpgNodeGet(nodes, 70));
    }
}
