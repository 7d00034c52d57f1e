// Reading dataset files against plain POSIX reads of the same bytes: the
// header reader over 1,000 files (as a PC list fills) and the whole reader
// over a 40 KB dataset. Each should stay within twice its plain read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datasets/dsfile.h"
#include "datasets/dsheader.h"

namespace {

constexpr int kFiles = 1000;
constexpr size_t kHeadBytes = 512;  // what the header reader reads of a file

// Record by the layout: id or flag byte, length, data, sum of the data.
void Rec(std::string& out, uint8_t head, size_t n, uint8_t seed) {
    // The length takes two bytes, high byte first, so n must stay below 65536. Rec(f, 10, 8, 1)
    // writes 0A 00 08, the data 1, 8, 15 up to 50, and the sum 204 (CC).
    std::string data(n, '\0');
    unsigned sum = 0;
    // The cast to uint8_t makes bytes above 127 add as positive numbers where char is signed.
    for (size_t i = 0; i < n; ++i) sum += uint8_t(data[i] = char(seed + i * 7));
    out += char(head);
    out += char(n >> 8);
    out += char(n & 0xFF);
    out += data;
    out += char(sum & 0xFF);
}

// A type 1 dataset of about size bytes.
std::string Dataset(const std::string& name, size_t size) {
    std::string f = "'" + name + "',13,2026,12,1,10,0,0,'N',1,0,'13','123456','V08.10',#0";
    Rec(f, 10, 8, 1);
    Rec(f, 0x80 | 84, 2, 0);
    // The 40 bytes reserved exceed the 15 bytes of framing still to come, so the file ends 25
    // short of size: for 2000 and a six-character name, f holds 80 bytes here, rest is 1880 and
    // the file has 1975. The test also keeps the unsigned subtraction from wrapping; a small size
    // gets 16 data bytes.
    const size_t rest = size > f.size() + 40 ? size - f.size() - 40 : 16;
    f += ",#0";
    Rec(f, 0xCA, rest / 2, 3);
    f += ",#0";
    Rec(f, 0xCC, rest - rest / 2, 5);
    f += '\0';
    return f;
}

struct Folder {
    std::string dir;
    std::vector<std::string> paths;
    Folder(int n, size_t size) {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/orvdsbenchXXXXXX";
        dir = mkdtemp(tmpl);
        for (int i = 0; i < n; ++i) {
            // Adding 1000 and dropping the first digit pads to three digits: i = 7 gives "007",
            // thus dataset B0.007 in B0007.zqd.
            const std::string num = std::to_string(1000 + i).substr(1);
            const std::string ds = "B" + std::to_string(i / 1000) + "." + num;
            paths.push_back(dir + "/B" + std::to_string(i / 1000) + num + ".zqd");
            // The temporary stream closes at the end of the statement, so each file is written out
            // before any timing starts.
            std::ofstream(paths.back(), std::ios::binary) << Dataset(ds, size);
        }
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

size_t PlainRead(const std::string& path, char* buf, size_t n) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    size_t got = 0;
    // read may return less than asked, so it repeats until n bytes are in, the file ends or an
    // error occurs; the last two return what was got so far.
    for (ssize_t r; got < n && (r = read(fd, buf + got, n - got)) > 0;) got += size_t(r);
    close(fd);
    return got;
}

void BM_HeaderReader1000Files(benchmark::State& state) {
    Folder folder(kFiles, 2000);
    for (auto _ : state) {
        int ok = 0;
        for (const std::string& p : folder.paths) {
            DsHeaderRec h;
            ok += DsFileReadHeader(p, h);
        }
        // Failed reads could look fast, so a pass counts only when every header was read.
        if (ok != kFiles) state.SkipWithError("a header did not read");
        benchmark::DoNotOptimize(ok);
    }
}

void BM_PlainRead1000Heads(benchmark::State& state) {
    Folder folder(kFiles, 2000);
    std::vector<char> buf(kHeadBytes);
    for (auto _ : state) {
        size_t total = 0;
        for (const std::string& p : folder.paths) total += PlainRead(p, buf.data(), buf.size());
        benchmark::DoNotOptimize(total);
    }
}

void BM_FileRead40K(benchmark::State& state) {
    Folder folder(1, 40 * 1024);
    for (auto _ : state) {
        DsHeaderRec h;
        // Made anew in each pass, so no capacity carries over from the pass before.
        ByteBuf nodes, act, ref, misc;
        if (!DsFileRead(folder.paths[0], h, nodes, act, ref, misc)) state.SkipWithError("the dataset did not read");
        benchmark::DoNotOptimize(misc.data());
    }
}

void BM_PlainRead40K(benchmark::State& state) {
    Folder folder(1, 40 * 1024);
    // Larger than the file, so PlainRead also makes the final read that reports the end.
    std::vector<char> buf(64 * 1024);
    for (auto _ : state) {
        const size_t got = PlainRead(folder.paths[0], buf.data(), buf.size());
        benchmark::DoNotOptimize(got);
    }
}

}  // namespace

BENCHMARK(BM_HeaderReader1000Files)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead1000Heads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileRead40K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRead40K)->Unit(benchmark::kMicrosecond);
