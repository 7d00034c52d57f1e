// Prints the linker version script of one library from its header's export
// list, so that the file exports those names and nothing else whatever the
// build type (inline library templates included).
#include <cstdio>

#include ORV_MAP_HEADER

#define ORV_MAP_NAME(ret, name, params, args) std::puts("    " #name ";");

int main() {
    std::puts("{\n  global:\n    VbLoad;\n    OrvLibVersion;");
    ORV_MAP_LIST(ORV_MAP_NAME)
    std::puts("  local:\n    *;\n};");
    return 0;
}
