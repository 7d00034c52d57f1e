// Curves, trace blocks and sample arrays for the extraction, conversion,
// arithmetic and marker tests.
#pragma once

#include <cstdint>
#include <vector>

#include "orvwav.h"

namespace wvt {

constexpr int32_t kInvalid = 0x7FFFFFFF;
constexpr int32_t kNoValue = static_cast<int32_t>(0x80000001u);
constexpr int32_t kBeyond = static_cast<int32_t>(0x80000002u);
constexpr double kCountsPerDb = 58054.90123374351;

// Samples of a level in dB (truncated toward zero).
int32_t Db(double db);

// A curve record that frees its arrays: 301 points from x = 0 in steps of 1,
// level scale in dBm with a reference of 0 dBm on every header.
struct Curve {
    WvCurveImg rec{};
    explicit Curve(int32_t points = 301, double xStart = 0.0, double xStep = 1.0);
    ~Curve();
    Curve(const Curve&) = delete;
    Curve& operator=(const Curve&) = delete;

    WvCurveSlotRec& Slot(int kind, int slot) { return rec.Slots[kind][slot]; }
    void Set(int kind, int slot, const std::vector<int32_t>& samples,
             const std::vector<int32_t>& positions = {});
    std::vector<int32_t> Get(int kind, int slot) const;
};

// Element array holding the values; the caller frees it.
GenElems Array(const std::vector<int32_t>& values);
std::vector<int32_t> Read(GenElems handle, int32_t count);

// A global-memory block holding the bytes, as the program hands over a
// received trace block; freed by the destructor.
struct Block {
    GenElems handle = 0;
    explicit Block(const std::vector<uint8_t>& bytes);
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
};

// Joins hand-written pieces of a trace block.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts);

// Settings with a level scale: reference -12.3 dBm, offsets 0.
WvSettingsImg Settings();

}  // namespace wvt
