// The node functions of the upgrade steps and the index by id that spares
// them a walk of the list from its start for every node they read or write.
#include <algorithm>
#include <cstring>

#include "datasets/dsupgshared.h"
#include "link/dataobj.h"

namespace {

constexpr int32_t kMaxNodeData = 0xFFFF;
constexpr int32_t kIds = kInstrNodeIdMask + 1;

// What one walk of the bound list from its start to the node marked last
// (or its end, or a record that does not fit) finds: where the first node
// of each id begins, which node is marked last, where the walk ended and
// whether it ended at a broken record. Exactly what InstrNodeFind and
// InstrNodeSet would find by walking.
struct NodeIndex {
    const ByteBuf* list = nullptr;   // the bound list, nullptr none
    const uint8_t* data = nullptr;   // where its bytes were after our last change
    size_t size = 0;
    bool valid = false;
    int32_t at[kIds];                // offset of the first node of an id, -1 none
    int32_t lastNode = -1;           // offset of the node marked last, -1 none
    int32_t end = 0;                 // just behind the last record walked
    bool broken = false;             // a record ran past the end of the list
};

thread_local NodeIndex gIndex;

int32_t RecLen(const uint8_t* b, int32_t o) {
    return (int32_t(b[o + 1]) << 8) | b[o + 2];
}

void Build(NodeIndex& x, const ByteBuf& list) {
    std::fill(std::begin(x.at), std::end(x.at), -1);
    x.lastNode = -1;
    x.broken = false;
    const int32_t size = int32_t(list.size());
    const uint8_t* b = list.data();
    int32_t o = InstrNodeFirst(list);
    x.end = o;
    while (o < size) {
        if (o + kInstrNodeHdrLen > size) {
            x.broken = true;
            break;
        }
        const int32_t next = o + RecLen(b, o) + kInstrNodeOverhead;
        if (next > size) {
            x.broken = true;
            break;
        }
        x.end = next;
        const uint8_t idByte = b[o];
        int32_t& first = x.at[idByte & kInstrNodeIdMask];
        if (first < 0) first = o;
        if (idByte & kInstrNodeLastBit) {
            x.lastNode = o;
            break;
        }
        o = next;
    }
    x.data = list.data();
    x.size = list.size();
    x.valid = true;
}

// The index of list when it is the bound one, brought up to date; nullptr
// for any other list.
NodeIndex* IndexOf(const ByteBuf& list) {
    NodeIndex& x = gIndex;
    if (x.list != &list) return nullptr;
    if (!x.valid || x.data != list.data() || x.size != list.size()) Build(x, list);
    return &x;
}

// Offset of node id and its data length, or -1.
int32_t Find(const ByteBuf& list, int32_t id, int32_t& len) {
    len = 0;
    const NodeIndex* x = IndexOf(list);
    if (!x) return InstrNodeFind(list, id, len);
    if (id < 0 || id >= kIds || x->at[id] < 0) return -1;
    len = RecLen(list.data(), x->at[id]);
    return x->at[id];
}

// The data bytes of node id and their number; nullptr when absent.
const uint8_t* View(const ByteBuf& nodes, int32_t id, int32_t& len) {
    const int32_t o = Find(nodes, id, len);
    return o < 0 ? nullptr : nodes.data() + o + kInstrNodeHdrLen;
}

void Put(ByteBuf& nodes, int32_t id, const uint8_t* data, size_t len);

uint64_t Big(const uint8_t* p, int width) {
    uint64_t v = 0;
    for (int i = 0; i < width; ++i) v = v << 8 | p[i];
    return v;
}

// The width bytes at `at` of node id as a big-endian number; 0 when the node
// is absent or the field runs past its end.
uint64_t Field(const ByteBuf& nodes, int32_t id, int32_t at, int width) {
    int32_t len = 0;
    const uint8_t* p = View(nodes, id, len);
    if (!p || at < 0 || int64_t(at) + width > len) return 0;
    return Big(p + at, width);
}

}  // namespace

DsUpgNodeScope::DsUpgNodeScope(ByteBuf& nodes) : outer_(gIndex.list) {
    if (outer_ == &nodes) return;
    gIndex.list = &nodes;
    gIndex.valid = false;
    // Room for the nodes the steps append: the list grows about tenfold.
    nodes.reserve(nodes.size() * 2 + 2048);
}

DsUpgNodeScope::~DsUpgNodeScope() {
    if (gIndex.list == outer_) return;
    gIndex.list = outer_;
    gIndex.valid = false;
}

ByteBuf DsUpgNodeGet(const ByteBuf& nodes, int32_t id) {
    int32_t len = 0;
    const uint8_t* p = View(nodes, id, len);
    return p && len > 0 ? ByteBuf(p, p + len) : ByteBuf{};
}

const uint8_t* DsUpgNodeData(const ByteBuf& nodes, int32_t id, int32_t& len) {
    return View(nodes, id, len);
}

void DsUpgNodePut(ByteBuf& nodes, int32_t id, const ByteBuf& data) {
    Put(nodes, id, data.data(), data.size());
}

void DsUpgNodePut(ByteBuf& nodes, int32_t id, std::initializer_list<uint8_t> data) {
    Put(nodes, id, data.begin(), data.size());
}

namespace {

// data must not lie inside nodes.
void Put(ByteBuf& nodes, int32_t id, const uint8_t* data, size_t len) {
    NodeIndex* x = IndexOf(nodes);
    if (!x) {
        InstrNodeSet(nodes, id, ByteBuf(data, data + len));
        return;
    }
    if (id < 0 || id >= kIds || len > size_t(kMaxNodeData)) return;
    const int32_t newSize = int32_t(len) + kInstrNodeOverhead;
    int32_t at = x->at[id];
    bool last = true;
    if (at >= 0) {
        // In place: the record's room resized, the nodes behind it moved and
        // their offsets with them.
        last = (nodes[size_t(at)] & kInstrNodeLastBit) != 0;
        const int32_t oldSize = RecLen(nodes.data(), at) + kInstrNodeOverhead;
        const int32_t delta = newSize - oldSize;
        if (delta > 0)
            nodes.insert(nodes.begin() + at + oldSize, size_t(delta), uint8_t(0));
        else if (delta < 0)
            nodes.erase(nodes.begin() + at + newSize, nodes.begin() + at + oldSize);
        if (delta != 0) {
            for (int32_t& o : x->at)
                if (o > at) o += delta;
            if (x->lastNode > at) x->lastNode += delta;
            x->end += delta;
        }
    } else {
        // Appended behind the node marked last; what follows it is dropped.
        if (x->broken) return;
        nodes.resize(size_t(x->end));
        if (x->lastNode >= 0) nodes[size_t(x->lastNode)] &= uint8_t(~kInstrNodeLastBit);
        if (x->lastNode == 0) x->valid = false;  // its id byte may now be the "#" of "#0"
        at = x->end;
        nodes.resize(size_t(at + newSize));
        x->at[id] = at;
        x->lastNode = at;
        x->end = at + newSize;
    }
    uint8_t* p = nodes.data() + at;
    p[0] = uint8_t(id | (last ? kInstrNodeLastBit : 0));
    p[1] = uint8_t(len >> 8);
    p[2] = uint8_t(len & 0xFF);
    if (len) std::memcpy(p + kInstrNodeHdrLen, data, len);
    p[kInstrNodeHdrLen + len] = InstrSumBytes(data, len);
    x->data = nodes.data();
    x->size = nodes.size();
    // A record at the very start may have made the list begin with "#0" or
    // stop doing so: where the first node lies is then found anew.
    if (at < 2) x->valid = false;
}

}  // namespace

uint8_t DsUpgNodeByte(const ByteBuf& nodes, int32_t id, int32_t at) {
    return uint8_t(Field(nodes, id, at, 1));
}

int16_t DsUpgNodeInt(const ByteBuf& nodes, int32_t id, int32_t at) {
    return int16_t(uint16_t(Field(nodes, id, at, 2)));
}

int32_t DsUpgNodeLng(const ByteBuf& nodes, int32_t id, int32_t at) {
    return int32_t(uint32_t(Field(nodes, id, at, 4)));
}

double DsUpgNodeDbl(const ByteBuf& nodes, int32_t id, int32_t at) {
    const uint64_t bits = Field(nodes, id, at, 8);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
