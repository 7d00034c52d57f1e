// What the benchmarks of the program's windows share: the application on
// the offscreen display, a private temporary folder of the bench, removed
// when the bench ends, and the program's main window with its folders there.
#pragma once

#include <string>

// The application named name, made at the first call only.
void BenchApp(const char* name);
// The bench's folder, tag_<pid> in the temporary folder, made at the first
// call only and removed when the bench ends.
const std::string& BenchFolder(const std::string& tag);
// The application, the program's folders in the bench's folder and the main
// window with a fresh window registry and pools, made at the first call
// only; the bench's folder.
const std::string& BenchProgram(const char* name, const std::string& tag);
