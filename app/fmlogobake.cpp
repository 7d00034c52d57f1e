// Build tool, not part of the program: draws the splash picture and writes it
// as a C++ source of packed pixels, which the program is compiled with.
//
//   orvlogobake OUT.cpp
#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>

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
    const QByteArray bits(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    const QByteArray packed = qCompress(bits, 9);
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by the build (app/fmlogobake.cpp); do not edit.\n");
    std::fprintf(out, "#include \"app/fmlogobaked.h\"\n\n");
    std::fprintf(out, "extern const std::size_t kFmLogoBakedSize = %lld;\n", static_cast<long long>(packed.size()));
    std::fprintf(out, "extern const unsigned char kFmLogoBaked[] = {");
    for (qsizetype i = 0; i < packed.size(); ++i)
        std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n" : "", static_cast<unsigned char>(packed[i]));
    std::fprintf(out, "\n};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
