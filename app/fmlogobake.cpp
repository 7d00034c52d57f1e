// Build tool, not part of the program: draws the splash picture and writes it
// as a C++ source of packed pixels, which the program is compiled with.
//
//   orvlogobake OUT.cpp
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/fmlogodraw.h"
#include "frame/version.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvlogobake OUT.cpp\n");
        return 2;
    }
    // Fonts need the GUI, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage picture = FmLogoDraw(kProjProductName, kProjVersionText);
    // Runs of equal pixels: the picture is mostly a gradient from top to
    // bottom, so most rows are one run.
    std::vector<std::pair<uint32_t, uint32_t>> runs;  // count, pixel
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (!runs.empty() && runs.back().second == row[x])
                ++runs.back().first;
            else
                runs.emplace_back(1, row[x]);
        }
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by the build (app/fmlogobake.cpp); do not edit.\n");
    std::fprintf(out, "#include \"app/fmlogobaked.h\"\n\n");
    std::fprintf(out, "extern const std::size_t kFmLogoBakedRuns = %zu;\n", runs.size());
    std::fprintf(out, "extern const uint32_t kFmLogoBaked[] = {");
    for (std::size_t i = 0; i < runs.size(); ++i)
        std::fprintf(out, "%s%u,0x%08x,", i % 6 == 0 ? "\n" : "", runs[i].first, runs[i].second);
    std::fprintf(out, "\n};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
